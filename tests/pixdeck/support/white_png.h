// A PNG made for the picture tests without ever holding the decoded picture in memory.
#pragma once

#include <QByteArray>
#include <vector>

namespace pixdeck::testing {

// An RGB PNG of width x height, white but for a red pixel at (1, 0), a blue one at (0, 15) and,
// when it is wide enough, a blue one at (20, 0) outside the converted area.
QByteArray white_png(int width, int height);

// A picture as a PNG holds it: its rows of pixels packed as the colour type and depth say, with
// its palette and transparency chunks when it has them.
struct PngPicture {
    int width = 0;
    int height = 0;
    int colour_type = 2;
    int depth = 8;
    bool interlaced = false;
    std::vector<QByteArray> rows;  // each row of the whole picture, packed, unfiltered
    QByteArray palette;            // the PLTE chunk's data, when not empty
    QByteArray transparency;       // the tRNS chunk's data, when not empty
};

// The PNG of `picture`: every filter type in turn from row to row, the data in IDAT chunks of a
// few hundred bytes, and the seven passes of Adam7 when it is interlaced.
QByteArray encoded_png(const PngPicture& picture);

}  // namespace pixdeck::testing
