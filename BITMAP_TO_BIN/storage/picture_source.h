// Pictures for the converter: decoding picture bytes within a memory bound, the picture the
// clipboard offers, and the 16 x 16 pixels a picture gives over the background.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "db_lines.h"

class QIODevice;
class QMimeData;

namespace pixdeck {

// The most pixels a picture may have to be decoded (a square of about 11,585 pixels): more than
// the toolkit's own allocation limit lets through, so that a large picture still gives its
// top-left corner, and little enough that one decode takes at most 1 GB.
inline constexpr qint64 kMaxPicturePixels = 128LL * 1024 * 1024;

// The longest side of a picture that the command line decodes, and that the window decodes
// whole when its format cannot decode only the part the converter reads.
inline constexpr int kMaxPictureSide = 4096;

// The part of a picture that the converter reads: its top-left 16 x 16 pixels.
inline const QRect kConvertedArea(0, 0, kPictureSize, kPictureSize);

// A decoded picture, or why it could not be decoded (then the image is null).
struct DecodedPicture {
    QImage image;
    QString error;
    // The local file the picture was read from, or empty for picture data; a read of a file has
    // an error that names the file.
    QString file = {};
    // The size of the whole picture, of which image may keep only a part.
    QSize size = {};

    bool ok() const { return error.isEmpty(); }
};

// Decodes the picture on device and keeps the part of it inside keep (all of it for a null
// rectangle). A picture of more than max_pixels is refused before it is decoded; the toolkit's
// allocation limit is raised for this read only, to what max_pixels needs. The top-left part of
// a PNG is decoded from the rows that hold it alone, whatever the size of the picture; a part of
// a picture in a format that can only be decoded whole is refused, as the command line refuses
// it, when a side is over kMaxPictureSide.
DecodedPicture decode_picture(QIODevice& device, QRect keep = {},
                              qint64 max_pixels = kMaxPicturePixels);

// The same for picture bytes held in memory.
DecodedPicture decode_picture(const QByteArray& bytes, QRect keep = {},
                              qint64 max_pixels = kMaxPicturePixels);

// Decodes the picture on device for the window, where a picture larger than 16 x 16 is a sheet of
// tiles: whole when neither side is over kMaxPictureSide, else only its top-left 16 x 16 pixels
// (and so a picture whose header tells no size).
DecodedPicture decode_sheet(QIODevice& device);

// Decodes the picture file at path (PNG, BMP, GIF, JPEG and every other format Qt reads),
// keeping the part inside keep (all of it for a null rectangle). Anything that is not a regular
// file is refused unopened; a picture of more than kMaxPicturePixels, and with max_side above 0
// any picture with a side over max_side, is refused before a pixel is decoded. Every error is a
// message naming the file with its whole path.
DecodedPicture read_picture_file(const QString& path, QRect keep = {}, int max_side = 0);

// As read_picture_file, with "-" standard input, read whole first (bounded as the largest picture
// of max_side): for a command line, never a window, which would wait on a terminal.
DecodedPicture read_picture_input(const QString& path, QRect keep = {}, int max_side = 0);

// The picture file at path as read_picture_file reads it, decoded as decode_sheet decodes.
DecodedPicture read_sheet_file(const QString& path);

// How much of a picture the window takes: the converted area alone, or a sheet (decode_sheet).
enum class PicturePart { Corner, Sheet };

// The top-left 16 x 16 pixels of the picture that mime offers (the clipboard's or a drop's), or
// with PicturePart::Sheet the sheet that decode_sheet keeps of it:
// its encoded picture data where it has some, else its image, else the one local file whose
// address it holds (text/uri-list, as a file manager copies a file), read as read_picture_file
// reads it. A null image without an error when it offers none of these; an error when it holds
// the addresses of several local files.
DecodedPicture clipboard_picture(const QMimeData* mime, PicturePart part = PicturePart::Corner);

// Whether mime offers what clipboard_picture reads: picture data, an image or the address of
// exactly one local file.
bool offers_picture(const QMimeData* mime);

// The 16 x 16 image the converter reads: the background colour (kBackgroundColour), then picture
// drawn unscaled with its top-left pixel at origin's place shifted to (0, 0), alpha composed over
// the background. A null picture leaves the background alone.
QImage compose_picture(const QImage& picture, QPoint origin = {});

// The colour values of the top-left 16 x 16 pixels of image, which is at least that large (alpha
// ignored).
PicturePixels picture_pixels(const QImage& image);

// The pixels the converter reads of picture with origin's place at (0, 0): the colours of
// compose_picture, each pixel of the picture whose alpha is below half marked transparent.
PicturePixels converted_pixels(const QImage& picture, QPoint origin = {});

}  // namespace pixdeck
