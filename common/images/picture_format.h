// The format a picture output is written in, chosen from its name, and the picture encoded so.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace common {

// The image format to write `path` in: PNG for "-", else the one its suffix names in lower case;
// empty when no image writer can write that format.
QByteArray picture_format(const QString& path);

// Whether a picture can be written to `path`: picture_format finds a format for it.
bool can_write_picture(const QString& path);

// A picture encoded for an output: its bytes, and the image writer's cause when it failed.
struct EncodedPicture {
    QByteArray bytes;
    QString error;
};

// `picture` encoded in memory in the picture_format of `path`.
EncodedPicture encode_picture(const QString& path, const QImage& picture);

}  // namespace common
