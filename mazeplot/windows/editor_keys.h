// Every key and pointer action of the editor's windows: the keys window lists them, the
// windows bind their shortcuts from them and the README's keys table holds them.
#pragma once

#include <array>

#include "common/widgets/key_row.h"

namespace mazeplot::keys {

using common::KeyRow;

// Constant tables pair the name of a key or pointer action with a sentence on what it does, and
// some rows add a third text, the key sequence. Rows that are shared or carry a sequence are named
// constants, copied by value into one array per window, so they must be defined above the arrays.
// The load window, for one, passes its array and the F1 row to bind_keys_window.
inline constexpr KeyRow kUndo{
    "Ctrl+Z", "undo the last step; in the Level ID box, first the box's own typing", "Ctrl+Z"};
inline constexpr KeyRow kRedo{"Ctrl+Y", "redo", "Ctrl+Y"};
// A row has room for one key sequence, so the second way to redo is a row of its own.
inline constexpr KeyRow kRedoShifted{"Ctrl+Shift+Z", "redo", "Ctrl+Shift+Z"};
inline constexpr KeyRow kSave{
    "Ctrl+S", "save the level code to the current level file, or ask for one", "Ctrl+S"};
inline constexpr KeyRow kSaveAs{"Ctrl+Shift+S", "save to a file chosen in the save dialog",
                                "Ctrl+Shift+S"};
inline constexpr KeyRow kOpen{"Ctrl+O", "open a level file", "Ctrl+O"};
// The first text is for reading; the last uses Qt's own key name, PgDown, which QKeySequence can
// parse.
inline constexpr KeyRow kNextLevel{"Ctrl+Page Down", "go to the next level of the file",
                                   "Ctrl+PgDown"};
inline constexpr KeyRow kPreviousLevel{"Ctrl+Page Up", "go to the previous level of the file",
                                       "Ctrl+PgUp"};
inline constexpr KeyRow kNewLevel{
    "Ctrl+Shift+N", "add an empty level after this one, with the next free label", "Ctrl+Shift+N"};
inline constexpr KeyRow kKeys{"F1", "show this window's keys", "F1"};
// There is no key sequence here: in the load window click_focused_buttons_on_enter handles the
// key, and Enter in the text box stays a line break.
inline constexpr KeyRow kEnter{"Enter", "click the button that has the focus"};

// The array's length is deduced, so a new row needs no count changed, but each element must be a
// KeyRow.
inline constexpr std::array kFrmMain{
    KeyRow{"Click on a cell", "set the chosen kind there (any button but the right one)"},
    KeyRow{"Right click on a cell", "delete what the cell holds"},
    KeyRow{"Shift + pointer move", "paint every cell the pointer passes over, no button held"},
    kUndo,
    kRedo,
    kRedoShifted,
    kSave,
    kSaveAs,
    kOpen,
    kNextLevel,
    kPreviousLevel,
    kNewLevel,
    KeyRow{"Drop a file", "open it as Ctrl+O does"},
    KeyRow{"Arrow keys",
           "on an option, choose the next or previous one; elsewhere, move as Tab does"},
    kEnter,
    KeyRow{"Click on the home page link", "open the home page in the browser"},
    kKeys,
    KeyRow{"Escape", "end the editor, keeping unsaved levels"},
};

inline constexpr std::array kFrmOutput{
    kEnter,
    kKeys,
    KeyRow{"Escape", "close the window, throwing its text away; during a run, stop it"},
};

// Escape closes the window, whose hideEvent sets stop_loading_; a running load ends after its
// current yield, and cells already placed stay.
inline constexpr std::array kFrmLoad{
    KeyRow{"Drop a file", "put its text into the box at the cursor, as a paste does"},
    kEnter,
    kKeys,
    KeyRow{"Escape", "close the window; during a load, stop it"},
};

// The windows under the names the README's keys table gives them.
inline constexpr std::array kWindows{
    common::WindowKeys{"mazeplot", kFrmMain},
    common::WindowKeys{"The Level Code", kFrmOutput},
    common::WindowKeys{"Load Level Data", kFrmLoad},
};

}  // namespace mazeplot::keys
