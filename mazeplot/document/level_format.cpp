/*
 * Picks the format for a file from its path and bytes, and itself handles the plain one, a file of
 * one level's code. Reading loads the text into a level, then makes that level's code again to
 * learn whether a save would give back the same bytes. So a change to what level_code writes also
 * changes which files may be replaced without asking.
 */
#include "level_format.h"

#include <array>

#include "level_code_writer.h"
#include "source_format.h"
#include "tiled_map_format.h"

namespace mazeplot {

namespace {

// The view shares the buffer of `text`, which must outlive it and stay unchanged.
std::u16string_view utf16_view(const QString& text) {
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}

}  // namespace

bool Level::has_errors() const {
    for (const Diagnostic& d : diagnostics) {
        if (d.severity == Severity::Error) return true;
    }
    return false;
}

bool LevelCodeFormat::claims(const QString&, const QByteArray&) const { return true; }

LevelsRead LevelCodeFormat::read(const QString&, const QByteArray& bytes, Warnings) const {
    LevelsRead read;
    if (bytes.isEmpty()) {
        // As Load does with an empty box: nothing to read, and nothing that a save may replace.
        return read;
    }
    const QString text = QString::fromUtf8(bytes);
    Level level;
    level.report = load_level_code(level.grid, utf16_view(text));
    level.label = QString::fromStdString(level.report.label);
    // Has to come before the move below, which takes the label and grid. One extra byte after the
    // code is enough to make this false.
    read.writes_back = bytes == QByteArray::fromStdString(level_code(level));
    read.levels.push_back(std::move(level));
    return read;
}

LevelsWritten LevelCodeFormat::write(const QString&, const QByteArray&,
                                     const std::vector<Level>& levels) const {
    LevelsWritten written;
    if (levels.size() != 1) {
        // Lower case and without a full stop, since save_into_changed_file puts it after "Cannot
        // save the level file ...: ".
        written.error =
            QStringLiteral("a level code file holds one level, not %1").arg(levels.size());
        return written;
    }
    written.bytes = QByteArray::fromStdString(level_code(levels.front()));
    return written;
}

const LevelFormat& level_format_for(const QString& path, const QByteArray& bytes) {
    // Static because DocumentFile keeps a pointer to the chosen format long after this call.
    static const LevelCodeFormat level_code_format;
    static const TiledMapFormat tiled_map_format;
    // Formats that read only some files come first; level code reads any.
    static const std::array<const LevelFormat*, 3> formats{&tiled_map_format, &source_format(),
                                                           &level_code_format};
    for (const LevelFormat* format : formats) {
        if (format->claims(path, bytes)) {
            return *format;
        }
    }
    return level_code_format;
}

std::string level_code(const Level& level) {
    return level_code(level.grid, level.label.toStdString());
}

// Different labels can share a name: "A/B" and "A_B" both give "A_B.inc".
QString level_file_name(const QString& label) {
    QString name = label + QLatin1Char('.') + kLevelFileSuffix;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name;
}

}  // namespace mazeplot
