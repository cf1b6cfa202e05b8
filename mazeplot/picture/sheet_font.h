// A small pixel font of its own for the labels of a level sheet, so that a sheet comes out the
// same on every machine and needs no font of the system.
#pragma once

namespace mazeplot {

constexpr int kGlyphWidth = 7;
constexpr int kGlyphHeight = 13;

// Whether pixel (x, y) of character `c`'s glyph is set; a character outside printable ASCII
// shows a box.
bool glyph_pixel(char c, int x, int y);

}  // namespace mazeplot
