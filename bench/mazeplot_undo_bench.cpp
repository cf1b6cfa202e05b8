// Undo, redo and the end of the editor, each figure beside its floor measured in the same run:
// Ctrl+Z and Ctrl+Y of a load that changed every cell, from the key press to the end of the
// repaint it causes, against the same cells written through place_kind and repainted with no
// undo stack; and the end of the program on Escape with last-level.inc written, against the
// end of a program that has nothing unsaved, both to the windows gone and to the process's end.
//
// usage: bench_mazeplot_undo [undo|end...]
//        bench_mazeplot_undo --end-child changed|unchanged LAST_LEVEL   (the end figure's child)
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "bench_timing.h"
#include "frm_main.h"
#include "level_code_writer.h"
#include "level_file.h"
#include "undo_commands.h"
#include "window_support.h"

namespace {

using bench::fail;
using bench::Figure;
using bench::show_and_wait;
using bench::Target;
using mazeplot::Kind;

constexpr int kRuns = 41;
constexpr int kEndRuns = 41;
constexpr double kUndoRatio = 1.2;

mazeplot::FrmMainServices quiet_services(const QString& last_level) {
    mazeplot::FrmMainServices services;
    services.message = [](const QString& text, common::MessageButtons) {
        fail("unexpected message: " + text.toStdString());
        return QMessageBox::Ok;
    };
    services.screen_size = [] { return QSize(1024, 768); };
    services.last_level_file = last_level;
    return services;
}

std::vector<Kind> kinds_of(const mazeplot::LevelGrid& grid) {
    std::vector<Kind> kinds(mazeplot::kElementCount, Kind::Empty);
    for (int cell = 1; cell <= mazeplot::kCellCount; ++cell) kinds[cell] = grid.cell_kind(cell);
    return kinds;
}

// Two fields that differ in every cell but the head: the one before the load and the loaded one.
void fill(mazeplot::LevelGrid& grid, bool loaded) {
    const Kind before[] = {Kind::Apple, Kind::Mine, Kind::Stone};
    const Kind after[] = {Kind::Mine, Kind::Stone, Kind::Apple};
    for (int cell = 1; cell <= mazeplot::kCellCount; ++cell) {
        if (cell != mazeplot::kHeadCell) grid.place_kind(cell, (loaded ? after : before)[cell % 3]);
    }
}

// A key to the focused control and the repaint that follows.
double key_ms(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return bench::time_ms([&] {
        QTest::keyClick(&target, key, modifiers);
        QCoreApplication::processEvents();
    });
}

// The floor: the same cells written through place_kind and repainted, with no undo stack.
// The same writes as one step applied by the editor document, outside its undo stack.
double place_ms(mazeplot::EditorDocument& document, const std::vector<Kind>& kinds) {
    std::vector<mazeplot::CellChange> changes;
    for (int cell = 1; cell <= mazeplot::kCellCount; ++cell) {
        if (cell != mazeplot::kHeadCell) {
            changes.push_back({cell, document.grid().cell_kind(cell), kinds[cell]});
        }
    }
    const mazeplot::GridStep step(std::move(changes));
    return bench::time_ms([&] {
        document.apply(step, true);
        QCoreApplication::processEvents();
    });
}

bool undo_figures(const QTemporaryDir& dir) {
    mazeplot::FrmMain main_window(quiet_services(dir.filePath("unused.inc")));
    show_and_wait(main_window);
    main_window.activateWindow();
    if (!QTest::qWaitForWindowActive(&main_window)) fail("the main window never became active");
    std::vector<mazeplot::Level> start(1);
    fill(start.front().grid, false);
    main_window.document().replace_levels(std::move(start));
    const mazeplot::LevelGrid& grid = main_window.grid();
    const std::vector<Kind> before = kinds_of(grid);

    mazeplot::LevelGrid loaded;
    fill(loaded, true);
    const std::vector<Kind> after = kinds_of(loaded);
    const QString file = dir.filePath("whole-field.inc");
    if (!mazeplot::write_level_file(file, mazeplot::level_code(loaded, "LEVEL_")).isEmpty() ||
        !main_window.open_level_file(file) || kinds_of(grid) != after) {
        fail("the whole-field level file did not load");
    }
    QCoreApplication::processEvents();
    QWidget& focus = *main_window.focusWidget();
    const auto expect = [&](const std::vector<Kind>& kinds, const char* what) {
        if (kinds_of(grid) != kinds) fail(std::string("the field is wrong after ") + what);
    };

    Figure undo{"mazeplot: Ctrl+Z of a whole-field load (1,160 cells), key to repaint", "ms",
                Target::ratio_at_most(kUndoRatio)};
    bench::interleave(
        kRuns, undo,
        [&] {
            const double ms = key_ms(focus, Qt::Key_Z, Qt::ControlModifier);
            expect(before, "Ctrl+Z");
            key_ms(focus, Qt::Key_Y, Qt::ControlModifier);
            expect(after, "Ctrl+Y");
            return ms;
        },
        [&] {
            const double ms = place_ms(main_window.document(), before);
            expect(before, "the floor's writes");
            place_ms(main_window.document(), after);
            expect(after, "the floor's writes");
            return ms;
        });
    Figure redo{"mazeplot: Ctrl+Y of a whole-field load (1,160 cells), key to repaint", "ms",
                Target::ratio_at_most(kUndoRatio)};
    bench::interleave(
        kRuns, redo,
        [&] {
            key_ms(focus, Qt::Key_Z, Qt::ControlModifier);
            expect(before, "Ctrl+Z");
            const double ms = key_ms(focus, Qt::Key_Y, Qt::ControlModifier);
            expect(after, "Ctrl+Y");
            return ms;
        },
        [&] {
            place_ms(main_window.document(), before);
            expect(before, "the floor's writes");
            const double ms = place_ms(main_window.document(), after);
            expect(after, "the floor's writes");
            return ms;
        });
    const bool met = bench::print_figure(undo);
    return bench::print_figure(redo) && met;
}

long long now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               bench::Clock::now().time_since_epoch())
        .count();
}

// Notes the moment the main window is hidden: the end as the user sees it.
class HideClock : public QObject {
  public:
    long long hidden_ns = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && hidden_ns == 0) hidden_ns = now_ns();
        return QObject::eventFilter(watched, event);
    }
};

// The child of the end figures: the editor's main window shown, with one cell changed or not,
// then Escape; prints the steady clock at the press and when the window was hidden, in
// nanoseconds, and ends as the program ends.
int end_child(const QString& last_level, bool changed) {
    mazeplot::FrmMain main_window(quiet_services(last_level));
    show_and_wait(main_window);
    if (changed) {
        mazeplot::EditorDocument& document = main_window.document();
        document.push(new mazeplot::PressCommand(
            document, mazeplot::GridStep({{5, main_window.grid().cell_kind(5), Kind::Apple}})));
    }
    HideClock hide_clock;
    main_window.installEventFilter(&hide_clock);
    long long escape_ns = 0;
    QTimer::singleShot(0, &main_window, [&] {
        escape_ns = now_ns();
        QTest::keyClick(&main_window, Qt::Key_Escape);
    });
    const int code = QApplication::exec();
    std::printf("%lld %lld\n", escape_ns, hide_clock.hidden_ns);
    std::fflush(stdout);
    return code;
}

struct EndRun {
    double hidden_ms = 0;  // Escape to the main window hidden
    double exit_ms = 0;    // Escape to the end of the process
};

EndRun end_once(const QString& last_level, bool changed) {
    QFile::remove(last_level);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {"--end-child", changed ? "changed" : "unchanged", last_level});
    if (!child.waitForFinished(60'000) || child.exitCode() != 0) fail("the end child failed");
    const long long ended_ns = now_ns();
    const QList<QByteArray> times = child.readAllStandardOutput().trimmed().split(' ');
    if (times.size() != 2 || times[1].toLongLong() == 0) fail("the end child printed no times");
    if (QFile::exists(last_level) != changed) {
        fail(changed ? "an end with a change wrote no last-level.inc"
                     : "an end without a change wrote last-level.inc");
    }
    const long long escape_ns = times[0].toLongLong();
    return {static_cast<double>(times[1].toLongLong() - escape_ns) / 1e6,
            static_cast<double>(ended_ns - escape_ns) / 1e6};
}

bool end_figures(const QTemporaryDir& dir) {
    const QString last_level = dir.filePath("data/last-level.inc");
    Figure hidden{"mazeplot: end on Escape to the windows gone, last-level.inc vs. nothing unsaved",
                  "ms", Target::ratio_at_most(1.1)};
    Figure exited{"mazeplot: end on Escape to process exit, last-level.inc vs. nothing unsaved",
                  "ms", Target::report_only()};
    for (int round = 0; round < bench::run_count(kEndRuns); ++round) {
        for (const bool changed : {round % 2 == 0, round % 2 != 0}) {
            const EndRun run = end_once(last_level, changed);
            (changed ? hidden.samples : hidden.floor_samples).push_back(run.hidden_ms);
            (changed ? exited.samples : exited.floor_samples).push_back(run.exit_ms);
        }
    }
    const bool met = bench::print_figure(hidden);
    bench::print_figure(exited);
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "--end-child") {
        return end_child(QString::fromLocal8Bit(argv[3]), std::string(argv[2]) == "changed");
    }
    const QTemporaryDir dir;
    if (!dir.isValid()) fail("no temporary folder");

    const QStringList sections = app.arguments().mid(1);
    const auto wanted = [&sections](const char* name) {
        return sections.isEmpty() || sections.contains(QLatin1String(name));
    };
    bench::print_header();
    bool met = true;
    if (wanted("undo")) met &= undo_figures(dir);
    if (wanted("end")) met &= end_figures(dir);
    return met ? 0 : 3;
}
