// What a picture output's name asks for, told with Qt Core alone: a command line checks its
// usage before it loads Qt Gui to draw.
#pragma once

#include <QString>

namespace common {

// How the name of a picture output stands to the formats that can be written.
enum class PictureName {
    // "-" (PNG) or a suffix that Qt Gui writes without a plugin: bmp, pbm, pgm, png, ppm, xbm, xpm.
    Written,
    // A suffix that an installed image format plugin names, which may or may not write it: only
    // the plugin, loaded with Qt Gui, can tell.
    Plugin,
    // A suffix no writer takes.
    Refused,
};

// How `path` stands, its suffix taken in lower case as the picture encoder takes it; the
// plugins are looked up in the image format folders of the application's library paths, from
// their metadata, without loading them.
PictureName picture_name(const QString& path);

}  // namespace common
