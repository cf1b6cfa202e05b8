// The rows of a window's keys: what the keys window lists and what the README's table holds.
#pragma once

#include <span>
#include <string_view>

namespace common {

// One key or pointer action of a window.
struct KeyRow {
    // The keys as the user reads them ("Ctrl+Page Down", "Shift + pointer move").
    std::string_view keys;
    // What they do, in a few words.
    std::string_view action;
    // The key sequence of the window's shortcut in Qt's portable text ("Ctrl+PgDown"), empty
    // where the keys are read by an event handler or are a pointer action.
    std::string_view shortcut = {};
};

// One window's rows under the name the README's table gives that window.
struct WindowKeys {
    std::string_view window;
    std::span<const KeyRow> rows;
};

}  // namespace common
