// Reading the command line's input files: the largest picture it decodes, and DB line texts,
// each a regular file of bounded size.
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

// The bytes of a text file, or the message naming the file and the fault.
struct TextFile {
    QByteArray bytes;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Reads the regular file at `path`, of at most kMaxTextFileBytes.
TextFile read_text_file(const QString& path);

}  // namespace pixdeck
