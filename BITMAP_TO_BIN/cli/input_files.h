// Reading the command line's input files: pictures, refused when larger than the converter
// decodes before any pixel is decoded, and DB line texts, each a regular file of bounded size.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include "picture_source.h"

namespace pixdeck {

// The longest side of a picture that the command line decodes.
inline constexpr int kMaxPictureSide = 4096;
// The largest DB line text that is read: far more than any sprite needs.
inline constexpr qint64 kMaxTextFileBytes = 16LL * 1024 * 1024;

// Decodes the picture file at `path` (PNG, BMP, GIF, JPEG and every other format Qt reads),
// keeping the part inside `keep` (all of it for a null rectangle). Anything that is not a
// regular file, and any picture with a side over kMaxPictureSide, is refused with a message
// naming the file.
DecodedPicture read_picture_file(const QString& path, QRect keep = {});

// The bytes of a text file, or the message naming the file and the fault.
struct TextFile {
    QByteArray bytes;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Reads the regular file at `path`, of at most kMaxTextFileBytes.
TextFile read_text_file(const QString& path);

}  // namespace pixdeck
