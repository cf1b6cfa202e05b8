/*
 * Builds the inputs for timing the editor on large level files and times two actions on its
 * window. One function makes a reproducible source text, another supplies services that fail on
 * any dialog. The two timed functions then drive a window made elsewhere and process events before
 * the clock stops, so the work an action queues is part of its figure.
 */
#include "level_source.h"

#include <random>
#include <string>

#include "level_code_writer.h"
#include "undo_commands.h"
#include "window_support.h"

namespace bench {

QByteArray game_source(int levels, std::size_t bytes_per_level, int kept_level,
                       std::string* kept_code) {
    using mazeplot::Kind;
    // The constant seed makes every run draw the same numbers, so figures of different runs
    // compare the same text.
    std::mt19937 random(22);
    const Kind kinds[] = {Kind::Empty, Kind::Apple, Kind::Mine, Kind::Stone};
    std::string text = "; a game of many levels\r\nsegment LEVEL_SEG\r\n";
    const std::string filler =
        "\tmov ax, [bx + si] ; a line of the game's own code, kept as is\r\n";
    for (int n = 1; n <= levels; ++n) {
        mazeplot::LevelGrid grid;
        for (int cell = 1; cell <= mazeplot::kCellCount; ++cell) {
            // A cell is picked one time in five and a picked cell draws Empty one time in four, so
            // about 15% of the cells end up filled. The head cell draws no number at all.
            if (cell != mazeplot::kHeadCell && random() % 5 == 0) {
                grid.place_kind(cell, kinds[random() % 4]);
            }
        }
        // Padding is measured from here, so each level counts its own bytes only. A level ends
        // less than one filler line short of the limit, and one whose code already exceeds it gets
        // no filler.
        const std::size_t start = text.size();
        const std::string code = mazeplot::level_code(grid, "LEVEL_" + std::to_string(n));
        if (n == kept_level && kept_code != nullptr) *kept_code = code;
        text += code;
        while (text.size() - start + filler.size() <= bytes_per_level) text += filler;
    }
    return QByteArray::fromStdString(text);
}

mazeplot::FrmMainServices quiet_services(const QString& last_level) {
    mazeplot::FrmMainServices services;
    services.message = [](const QString& text, common::MessageButtons) {
        fail("unexpected message: " + text.toStdString());
        return QMessageBox::Ok;
    };
    services.file_dialog = [](mazeplot::FileDialogMode, const QString&) {
        fail("unexpected file dialog");
        return QString();
    };
    services.screen_size = [] { return QSize(1024, 768); };
    services.last_level_file = last_level;
    return services;
}

double open_ms(mazeplot::FrmMain& window, const QString& source) {
    return time_ms([&] {
        if (!window.open_level_file(source)) fail("the source did not open");
        QCoreApplication::processEvents();
    });
}

double changed_level_save_ms(mazeplot::FrmMain& window, QWidget& focus, int round) {
    using mazeplot::Kind;
    const int cell = 2 + round;
    const Kind before = window.grid().cell_kind(cell);
    mazeplot::EditorDocument& document = window.document();
    // The new kind always differs from the old one: an Apple becomes a Mine, anything else an
    // Apple. The change is made before the clock starts, so only the save is timed.
    document.push(new mazeplot::PressCommand(
        document,
        mazeplot::GridStep({{cell, before, before == Kind::Apple ? Kind::Mine : Kind::Apple}})));
    const double ms = time_ms([&] {
        QTest::keyClick(&focus, Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::processEvents();
    });
    if (window.document().has_unsaved_work()) fail("Ctrl+S left unsaved work");
    return ms;
}

}  // namespace bench
