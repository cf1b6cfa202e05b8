// pixdeck --reverse: DB lines as --convert and --tiles write them, or a sprite or a sheet picked
// out of a game's source by its label, read back into a picture to check by eye.
#pragma once

#include <QString>
#include <string>

namespace pixdeck {

// What --reverse reads and writes.
struct ReverseRequest {
    QString input;
    QString table;
    QString output;
    // The sprite labelled so, else the sheet labelled LABEL_0, LABEL_1, ...; empty: the whole file.
    std::string label;
    // Every tile, as a sheet; without it the text must hold one tile.
    bool tiles = false;
    // The tiles a row of the sheet; 0: where their comment lines put them, else a sheet
    // kSheetColumns tiles wide.
    int columns = 0;
};

// Reads the DB lines and writes the picture they stand for, every pixel the colour of the first
// table row whose text it holds; a sheet's places that no tile fills are the background colour.
// Returns the exit code, after a message naming the file and the line at fault.
int reverse_db_lines(const ReverseRequest& request);

}  // namespace pixdeck
