// A game's source of many levels for the benches of large files, and the editor's services for
// a window that must ask the user nothing.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

#include "frm_main.h"

namespace bench {

// `levels` random fields labelled LEVEL_1 up, each padded with lines of code and comments to
// about `bytes_per_level`, CR LF line ends. The same arguments give the same bytes.
QByteArray game_source(int levels, std::size_t bytes_per_level);

// Services that stop the bench on any message or file dialog; the last level goes to
// `last_level`.
mazeplot::FrmMainServices quiet_services(const QString& last_level);

}  // namespace bench
