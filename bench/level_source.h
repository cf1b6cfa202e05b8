// A game's source of many levels for the benches of large files, and the editor's services for
// a window that must ask the user nothing.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <string>

#include "frm_main.h"

namespace bench {

// `levels` random fields labelled LEVEL_1 up, each padded with lines of code and comments to
// about `bytes_per_level`, CR LF line ends. The same arguments give the same bytes.
// With `kept_level` > 0 the code of that level goes to `kept_code`.
QByteArray game_source(int levels, std::size_t bytes_per_level, int kept_level = 0,
                       std::string* kept_code = nullptr);

// Services that stop the bench on any message or file dialog; the last level goes to
// `last_level`.
mazeplot::FrmMainServices quiet_services(const QString& last_level);

// Milliseconds of opening `source` in `window` with the repaint that follows; stops the bench when
// it does not open.
double open_ms(mazeplot::FrmMain& window, const QString& source);

// Milliseconds of Ctrl+S, pressed on `focus`, after one cell of the shown level is changed
// through the undo stack (cell 2 + `round`, so each round saves a new change); stops the bench
// when the save leaves unsaved work.
double changed_level_save_ms(mazeplot::FrmMain& window, QWidget& focus, int round);

}  // namespace bench
