// The kinds of file that hold levels: how each reads a file's bytes into levels and writes the
// levels back into those bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "level_blocks.h"
#include "level_code_reader.h"
#include "level_grid.h"

namespace mazeplot {

// Where a level stands in its file: its first line (1-based) and how many lines it takes.
// A count of 0 means the level is the whole file.
struct LineRange {
    int first = 1;
    int count = 0;

    friend bool operator==(const LineRange&, const LineRange&) = default;
};

// One level of a document: its field, its label and where it stands in its file.
struct Level {
    LevelGrid grid;
    QString label = QStringLiteral("LEVEL_");
    LineRange lines;
    // What reading the level's code saw: the digits of each layer and whether the label ran to
    // the loader's limit, for warnings about a short text or an odd label.
    LoadReport report;
    // Where the label starts on its line (1-based), and what reading the level found: errors
    // and warnings at their lines and columns in the file.
    int label_column = 1;
    std::vector<Diagnostic> diagnostics;
    // The name nasm gives the label, and the branches of conditions the level stands in.
    LabelScope scope;
    // Set by the document just before a save into the file the level was read from: the level
    // is as that file holds it, so a format may keep its bytes without reading them again.
    bool as_read = false;

    // Whether a finding is an error: the level then holds what Load reads of its text.
    bool has_errors() const;
};

// What a format read from a file.
struct LevelsRead {
    // The file's levels in file order; none for a file that holds no level yet (an empty one).
    std::vector<Level> levels;
    // Whether write() gives back every byte of the file that is no level data as it stands, so
    // that a save may replace the file without asking.
    bool writes_back = false;
    // Why the file holds no levels this format reads, saying what and where; empty when read.
    QString error;
    // The findings past the ones the levels keep, only counted.
    FindingCount findings_left_out;
};

// What a format wrote: the file's new bytes, or why they cannot be written.
struct LevelsWritten {
    QByteArray bytes;
    QString error;
    // Where each level given stands in the new bytes, for a format of line ranges; empty when
    // the format does not say (the document then reads the bytes again).
    std::vector<LineRange> lines;
};

// A kind of level file. A format provides three things and nothing else:
//  - claims(): whether it reads the file, from its path and its bytes (a suffix, a first line);
//  - read(): the file's bytes into its levels, each with its field, its label and its line
//    range in the file, or a message that says what is wrong and where;
//  - write(): the file's new bytes, with each level written back where read() found it and
//    every other byte (the game's source around it, a map's other layers, the line ends) as
//    it was; given no bytes, a new file of these levels.
// The document reads the file (a regular file, bounded in size), picks the format, keeps the
// bytes read for write(), saves through the one atomic save and tells when the file changed
// on disk. A format writes no file itself; it reads only the files that a map names beside it
// (its tilesets).
class LevelFormat {
  public:
    virtual ~LevelFormat() = default;

    // Whether this format reads the file at `path` that holds `bytes`.
    virtual bool claims(const QString& path, const QByteArray& bytes) const = 0;
    // The levels that `bytes`, read from `path`, hold, with their errors, and with their
    // warnings unless they are Skipped.
    virtual LevelsRead read(const QString& path, const QByteArray& bytes,
                            Warnings warnings = Warnings::Found) const = 0;
    // `bytes` (what the file held when it was read or last written, empty for a new file) with
    // `levels` written back in place, for the file at `path` (whose folder may hold files the
    // format reads beside it, as a map's tileset).
    virtual LevelsWritten write(const QString& path, const QByteArray& bytes,
                                const std::vector<Level>& levels) const = 0;
};

// A file of one level's code, read as the load window reads a paste and written as "Generate
// the Code" writes it. It claims every file; a file that holds more than the code written for
// its level (a second level, other text, other line ends) is not written back.
class LevelCodeFormat : public LevelFormat {
  public:
    bool claims(const QString& path, const QByteArray& bytes) const override;
    LevelsRead read(const QString& path, const QByteArray& bytes,
                    Warnings warnings = Warnings::Found) const override;
    LevelsWritten write(const QString& path, const QByteArray& bytes,
                        const std::vector<Level>& levels) const override;
};

// The format that reads the file: the first of the known formats that claims it, level code
// when none other does.
const LevelFormat& level_format_for(const QString& path, const QByteArray& bytes);

// The level code of one level, as "Generate the Code" writes it.
std::string level_code(const Level& level);

// The suffix of level files, without its dot.
inline const QString kLevelFileSuffix = QStringLiteral("inc");
// The file name a level is saved under by default: its label and ".inc", a "/" in the label
// (which would name a folder) made "_".
QString level_file_name(const QString& label);

}  // namespace mazeplot
