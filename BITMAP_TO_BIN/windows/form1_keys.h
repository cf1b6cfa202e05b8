// Every key and pointer action of the converter's windows: the keys window lists them, the
// windows bind their shortcuts from them and the README's keys table holds them.
#pragma once

#include <array>

#include "common/widgets/key_row.h"

namespace pixdeck::keys {

using common::KeyRow;

inline constexpr KeyRow kOpen{"Ctrl+O", "open a picture file", "Ctrl+O"};
inline constexpr KeyRow kAddMissing{
    "Ctrl+Shift+A", "add a row for every colour of the picture that the table lacks",
    "Ctrl+Shift+A"};
inline constexpr KeyRow kClose{"Ctrl+Q", "close the window as its close box does, saving the table",
                               "Ctrl+Q"};
inline constexpr KeyRow kKeys{"F1", "show this window's keys", "F1"};
inline constexpr KeyRow kZoom{"Ctrl++", "open the zoom window", "Ctrl++"};
inline constexpr KeyRow kZoomEqual{"Ctrl+=", "open the zoom window", "Ctrl+="};
inline constexpr KeyRow kNextTile{"Page Down", "show the next tile of a sheet", "PgDown"};
inline constexpr KeyRow kPreviousTile{"Page Up", "show the previous tile of a sheet", "PgUp"};
inline constexpr KeyRow kCloseZoom{"Escape", "close the zoom window", "Esc"};

inline constexpr std::array kForm1{
    KeyRow{"Click on the picture", "take the pixel's colour code and colour (any button)"},
    KeyRow{"Drop a picture", "take it, as Get image from Clipboard does"},
    KeyRow{"Pointer over a row", "show its colour as #RRGGBB"},
    kOpen,
    kZoom,
    kZoomEqual,
    kNextTile,
    kPreviousTile,
    kAddMissing,
    KeyRow{"Enter in Replace with", "add the row, as Add does (once, even when held)"},
    KeyRow{"Enter", "click the button that has the focus"},
    KeyRow{"Shift+Enter in the code box", "start a new line, as Enter does"},
    kKeys,
    kClose,
};

inline constexpr std::array kFrmZoom{
    KeyRow{"Click on a pixel", "a click on that pixel of the picture area"},
    KeyRow{"Pointer over a pixel", "name the pixel, its colour and the value the table gives it"},
    kNextTile,
    kPreviousTile,
    kKeys,
    kCloseZoom,
};

// The windows under the names the README's keys table gives them.
inline constexpr std::array kWindows{
    common::WindowKeys{"pixdeck", kForm1},
    common::WindowKeys{"Zoom", kFrmZoom},
};

}  // namespace pixdeck::keys
