// A PNG made for the picture tests without ever holding the decoded picture in memory.
#pragma once

#include <QByteArray>

namespace pixdeck::testing {

// An RGB PNG of width x height, white but for a red pixel at (1, 0), a blue one at (0, 15) and,
// when it is wide enough, a blue one at (20, 0) outside the converted area.
QByteArray white_png(int width, int height);

}  // namespace pixdeck::testing
