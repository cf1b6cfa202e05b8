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

// When `path` is written as PNG, which Qt Gui writes itself, sets every image format plugin
// aside for the rest of the process, so that encoding it opens none: Qt's writer otherwise
// loads each plugin (and the libraries it needs) to ask whether it writes the format. For a
// command line whose picture output is the last picture it touches, called before it touches
// any (plugins already looked up stay).
void set_plugins_aside_for(const QString& path);

}  // namespace common
