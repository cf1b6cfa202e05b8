// The editor's windows, each figure beside a floor that does the same visible work with bare Qt
// widgets (bench/mazeplot_floors.h): a generator run through frmMain and frmOutput, a load
// through frmLoad opened by frmMain's Load button, the window opened with a paste and a load, a
// Shift-move that paints one cell, what a per-character yield of the load costs, typing and
// pasting during a load, and the peak memory after a generate and a load (each side in a
// process of its own). Every timed run checks its result.
//
// usage: bench_mazeplot_windows [generate|load|open|move|yield|typing|memory...]
//        bench_mazeplot_windows --peak-memory floor|mazeplot YIELDS   (the memory figure's child)
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegion>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "bench_stats.h"
#include "bench_timing.h"
#include "field_view.h"
#include "frm_load.h"
#include "frm_main.h"
#include "frm_output.h"
#include "level_code_writer.h"
#include "mazeplot_fixture.h"
#include "mazeplot_floors.h"
#include "mazeplot_windows_support.h"
#include "progress_bar.h"
#include "status_line.h"
#include "window_support.h"

namespace {

using bench::Figure;
using bench::Target;
using mazeplot::Kind;

constexpr int kRuns = 41;
constexpr int kMoveRuns = 301;
constexpr int kBigRuns = 5;
constexpr int kYieldRuns = 5;
constexpr int kMemoryRuns = 9;
constexpr int kBigPasteBytes = 3 << 20;
constexpr int kDigitlessBytes = 256 << 10;
// In the text without digits, the close comes at this yield.
constexpr int kCloseAtYield = 20'000;
// The targets, as ratios to the floors.
constexpr double kWindowRatio = 1.25;
constexpr double kOpenRatio = 1.1;
constexpr double kMoveRatio = 1.25;
constexpr double kMemoryRatio = 1.05;
constexpr double kCloseMs = 50;

using bench::click_ms;
using bench::control;
using bench::fail;
using bench::peak_resident_kib;
using bench::quiet_grid;
using bench::same_field;
using bench::show_and_wait;
using bench::with_load_window;

QString code_text(const mazeplot::LevelGrid& grid, const char* label) {
    return QString::fromStdString(mazeplot::level_code(grid, label));
}

// Closes the output window and lets it go, so that the next run opens a new one.
void close_output(mazeplot::FrmMain& main_window) {
    if (main_window.frmOutput() != nullptr) main_window.frmOutput()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A completed run leaves the whole level code, the progress at its end, Cut enabled and the
// "Please wait!" frame hidden.
void check_generated(const mazeplot::FrmMain& main_window, const QString& expected) {
    const mazeplot::FrmOutput* output = main_window.frmOutput();
    if (output == nullptr || output->text() != expected) {
        fail("a generator run did not leave the whole level code in the output window");
    }
    const auto& progress = control<mazeplot::ProgressBar>(*output, "ProgressBar1");
    if (progress.value() != progress.maximum() ||
        !control<QPushButton>(*output, "cmdCut").isEnabled() ||
        control<QWidget>(*output, "fraPleaseWait").isVisible()) {
        fail("a generator run did not end with the progress full, Cut enabled, the frame hidden");
    }
}

bool generator_figures(mazeplot::FrmMain& main_window) {
    auto& generate = control<QPushButton>(main_window, "cmdGetTheCode");
    const QString expected = code_text(main_window.grid(), "LEVEL_");
    const auto floor_check = [&](const bench::FloorOutput& floor) {
        if (floor.box()->toPlainText() != QString(expected).replace("\r\n", "\n")) {
            fail("the generator's floor did not show the level code");
        }
    };

    Figure fresh{"mazeplot: generator run, 58 yields, output window opened by it", "ms",
                 Target::ratio_at_most(kWindowRatio)};
    bench::interleave(
        kRuns, fresh,
        [&] {
            const double ms = click_ms(generate);
            check_generated(main_window, expected);
            close_output(main_window);
            return ms;
        },
        [&] {
            std::unique_ptr<bench::FloorOutput> floor;
            const double ms = bench::time_ms([&] {
                floor = std::make_unique<bench::FloorOutput>();
                floor->run(expected, mazeplot::kGenerateSteps);
            });
            floor_check(*floor);
            return ms;
        });

    generate.click();
    bench::FloorOutput reused;
    reused.run(expected, 0);
    Figure again{"mazeplot: generator run, 58 yields, output window already open", "ms",
                 Target::report_only()};
    bench::interleave(
        kRuns, again,
        [&] {
            const double ms = click_ms(generate);
            check_generated(main_window, expected);
            return ms;
        },
        [&] {
            const double ms =
                bench::time_ms([&] { reused.run(expected, mazeplot::kGenerateSteps); });
            floor_check(reused);
            return ms;
        });
    close_output(main_window);

    const bool met = bench::print_figure(fresh);
    bench::print_figure(again);
    return met;
}

// The same for the load window's floor, which `inside` closes.
void with_floor_load(bench::FloorMain& floor_main,
                     const std::function<void(bench::FloorLoad&)>& inside) {
    bench::FloorLoad dialog(floor_main);
    QTimer::singleShot(0, &dialog, [&] {
        inside(dialog);
        if (dialog.isVisible()) dialog.close();
    });
    dialog.exec();
}

void wait_exposed(QWidget& window) {
    if (!QTest::qWaitForWindowExposed(&window)) fail("a window was never exposed");
    QCoreApplication::processEvents();
}

// Pastes `text` into a text box through the clipboard, as Ctrl+V does.
double paste_into(QPlainTextEdit& box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    return bench::time_ms([&] { box.paste(); });
}

// The real yield, counted.
std::function<void()> counting_yield(int& count) {
    return [&count] {
        ++count;
        QCoreApplication::processEvents();
    };
}

// A load leaves the field and the label as `loaded` and `label` say, and the window closed.
void check_loaded(mazeplot::FrmMain& main_window, const mazeplot::LevelGrid& loaded,
                  const QString& label) {
    if (!same_field(main_window.grid(), loaded) ||
        control<QLineEdit>(main_window, "txtLEVEL_ID").text() != label) {
        fail("a load did not read the field and the label back");
    }
    if (QApplication::activeModalWidget() != nullptr) fail("a complete load left frmLoad open");
}

// Collects what a widget paints.
class PaintRecorder : public QObject {
  public:
    QRegion painted;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

// Every cell of `grid` that holds something was repainted in `painted`, the view's own pixels.
bool cells_repainted(const mazeplot::FieldView& field, const mazeplot::LevelGrid& grid,
                     const QRegion& painted) {
    for (int cell = 1; cell <= mazeplot::kCellCount; ++cell) {
        if (grid.cell_kind(cell) != Kind::Empty && !painted.contains(field.cell_rect(cell))) {
            return false;
        }
    }
    return true;
}

// What the load figures share: the painted field, its block, and the floor's main window.
struct LoadCase {
    mazeplot::LevelGrid painted = quiet_grid();
    QString label = QStringLiteral("LEVEL_7");
    QString block;
    int yields = 0;  // of one complete load of the block
    bench::FloorMain floor_main;

    LoadCase() {
        bench::paint_mixed_field(painted);
        block = code_text(painted, "LEVEL_7");
        show_and_wait(floor_main);
    }
    void check_floor() const {
        if (floor_main.label_box().text() != label) fail("the load's floor did not set the label");
    }
};

int count_load_yields(mazeplot::FrmMain& main_window, const QString& text) {
    int yields = 0;
    with_load_window(main_window, [&](mazeplot::FrmLoad& frmLoad) {
        paste_into(control<QPlainTextEdit>(frmLoad, "Text1"), text);
        frmLoad.set_yield(counting_yield(yields));
        control<QPushButton>(frmLoad, "cmdLoad").click();
    });
    return yields;
}

// From the click on frmLoad's Load to the repaint after the window closed: the field as loaded
// is on the screen only once the load window's own event loop has ended.
bool load_figure(mazeplot::FrmMain& main_window, LoadCase& load_case) {
    auto* field = main_window.findChild<mazeplot::FieldView*>();
    if (field == nullptr) fail("no field view");
    PaintRecorder recorder;
    field->installEventFilter(&recorder);
    Figure load{"mazeplot: load of a generated block, click on Load to repaint", "ms",
                Target::ratio_at_most(kWindowRatio)};
    bench::interleave(
        kRuns, load,
        [&] {
            bench::Clock::time_point clicked;
            with_load_window(main_window, [&](mazeplot::FrmLoad& frmLoad) {
                wait_exposed(frmLoad);
                paste_into(control<QPlainTextEdit>(frmLoad, "Text1"), load_case.block);
                recorder.painted = QRegion();
                clicked = bench::Clock::now();
                control<QPushButton>(frmLoad, "cmdLoad").click();
            });
            QCoreApplication::processEvents();
            const double ms = bench::ms_between(clicked, bench::Clock::now());
            check_loaded(main_window, load_case.painted, load_case.label);
            if (!cells_repainted(*field, load_case.painted, recorder.painted)) {
                fail("a load ended before the cells it set were repainted");
            }
            return ms;
        },
        [&] {
            bench::Clock::time_point clicked;
            with_floor_load(load_case.floor_main, [&](bench::FloorLoad& dialog) {
                wait_exposed(dialog);
                paste_into(dialog.box(), load_case.block);
                clicked = bench::Clock::now();
                dialog.load(load_case.painted, load_case.label, load_case.yields);
            });
            QCoreApplication::processEvents();
            const double ms = bench::ms_between(clicked, bench::Clock::now());
            load_case.check_floor();
            return ms;
        });
    field->removeEventFilter(&recorder);
    return bench::print_figure(load);
}

// From the click on frmMain's Load through the paste of `text` and the load to the repaint
// after the window closed.
Figure open_paste_load(mazeplot::FrmMain& main_window, LoadCase& load_case, const QString& text,
                       const std::string& name, Target target, int runs) {
    QGuiApplication::clipboard()->setText(text);
    const int yields = count_load_yields(main_window, text);
    Figure figure{name, "ms", target};
    bench::interleave(
        runs, figure,
        [&] {
            const double ms = bench::time_ms([&] {
                with_load_window(main_window, [&](mazeplot::FrmLoad& frmLoad) {
                    control<QPlainTextEdit>(frmLoad, "Text1").paste();
                    control<QPushButton>(frmLoad, "cmdLoad").click();
                });
                QCoreApplication::processEvents();
            });
            check_loaded(main_window, load_case.painted, load_case.label);
            return ms;
        },
        [&] {
            const double ms = bench::time_ms([&] {
                with_floor_load(load_case.floor_main, [&](bench::FloorLoad& dialog) {
                    dialog.box().paste();
                    dialog.load(load_case.painted, load_case.label, yields);
                });
                QCoreApplication::processEvents();
            });
            load_case.check_floor();
            return ms;
        });
    return figure;
}

// A text of at least `bytes`: generated blocks one after the other.
QString blocks_of(const QString& block, int bytes) {
    QString text;
    text.reserve(bytes + block.size());
    while (text.size() < bytes) text += block;
    return text;
}

bool open_figures(mazeplot::FrmMain& main_window, LoadCase& load_case) {
    const Figure small =
        open_paste_load(main_window, load_case, load_case.block,
                        "mazeplot: load window opened, a 3 KB block pasted and loaded",
                        Target::ratio_at_most(kOpenRatio), kRuns);
    const Figure big =
        open_paste_load(main_window, load_case, blocks_of(load_case.block, kBigPasteBytes),
                        "mazeplot: load window opened, 3 MB of blocks pasted, first block loaded",
                        Target::report_only(), kBigRuns);
    const bool met = bench::print_figure(small);
    bench::print_figure(big);
    return met;
}

// The label of text_without_digits(), which the layer passes do not examine.
constexpr qsizetype kProseLabelLength = 8;

// A text that the loader must walk to its end: words and line breaks, no digit.
QString text_without_digits(int bytes) {
    const QString line =
        QStringLiteral("LEVEL_ab\t\tDB\tnothing to read here, no digits at all\r\n");
    QString text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes) text += line;
    return text;
}

struct CloseRun {
    double longest_gap_ms = 0;  // the longest stretch between two yields before the close
    double close_ms = 0;        // from the close queued to the load's end
};

// Loads `text` and at yield kCloseAtYield queues `close` (a click on Close, an Escape key),
// as a user's input arrives during a yield.
CloseRun close_during_load(mazeplot::FrmMain& main_window, const QString& text,
                           const std::function<void(mazeplot::FrmLoad&)>& close) {
    CloseRun run;
    with_load_window(main_window, [&](mazeplot::FrmLoad& frmLoad) {
        paste_into(control<QPlainTextEdit>(frmLoad, "Text1"), text);
        int yields = 0;
        bool closing = false;
        bench::Clock::time_point last_yield;
        bench::Clock::time_point close_queued;
        frmLoad.set_yield([&] {
            const auto now = bench::Clock::now();
            if (yields > 0 && !closing) {
                run.longest_gap_ms =
                    std::max(run.longest_gap_ms, bench::ms_between(last_yield, now));
            }
            if (++yields == kCloseAtYield) {
                closing = true;
                close_queued = bench::Clock::now();
                close(frmLoad);
            }
            QCoreApplication::processEvents();
            last_yield = bench::Clock::now();
        });
        control<QPushButton>(frmLoad, "cmdLoad").click();
        if (!closing) fail("the text without digits ended before the close");
        if (frmLoad.isVisible()) fail("a close during a load left frmLoad open");
        run.close_ms = bench::ms_between(close_queued, bench::Clock::now());
    });
    return run;
}

void queue_close_click(mazeplot::FrmLoad& frmLoad) {
    QMetaObject::invokeMethod(&control<QPushButton>(frmLoad, "cmdClose"), &QPushButton::click,
                              Qt::QueuedConnection);
}

void queue_escape(mazeplot::FrmLoad& frmLoad) {
    QCoreApplication::postEvent(&control<QPlainTextEdit>(frmLoad, "Text1"),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

// What a per-character yield of the load costs against the yield alone, and how fast Close and
// Escape end a long load.
bool yield_figures(mazeplot::FrmMain& main_window, LoadCase& load_case) {
    const QString prose = text_without_digits(kDigitlessBytes);
    Figure step{"mazeplot: load of 256 KB without digits, per character examined", "us",
                Target::report_only()};
    bench::interleave(
        kYieldRuns, step,
        [&] {
            double ms = 0;
            int yields = 0;
            with_load_window(main_window, [&](mazeplot::FrmLoad& frmLoad) {
                wait_exposed(frmLoad);
                paste_into(control<QPlainTextEdit>(frmLoad, "Text1"), prose);
                frmLoad.set_yield(counting_yield(yields));
                ms = click_ms(control<QPushButton>(frmLoad, "cmdLoad"));
            });
            // One yield before the label scan, one for every character after the label.
            if (yields != prose.size() - kProseLabelLength + 1) {
                fail("the load did not examine every character");
            }
            return 1000 * ms / yields;
        },
        [&] {
            double ms = 0;
            const int yields = static_cast<int>(prose.size() - kProseLabelLength) + 1;
            with_floor_load(load_case.floor_main, [&](bench::FloorLoad& dialog) {
                wait_exposed(dialog);
                paste_into(dialog.box(), prose);
                ms = bench::time_ms([&] {
                    dialog.load(load_case.painted, load_case.label, yields);
                    QCoreApplication::processEvents();
                });
            });
            return 1000 * ms / yields;
        });

    Figure gap{"mazeplot: 256 KB without digits: longest stretch between two yields", "ms",
               Target::report_only()};
    Figure close{"mazeplot: 256 KB without digits: Close clicked to load ended", "ms",
                 Target::at_most(kCloseMs)};
    Figure escape{"mazeplot: 256 KB without digits: Escape pressed to load ended", "ms",
                  Target::at_most(kCloseMs)};
    for (int round = 0; round < bench::run_count(kYieldRuns); ++round) {
        const CloseRun by_click = close_during_load(main_window, prose, queue_close_click);
        gap.samples.push_back(by_click.longest_gap_ms);
        close.samples.push_back(by_click.close_ms);
        escape.samples.push_back(close_during_load(main_window, prose, queue_escape).close_ms);
    }
    bench::print_figure(step);
    bench::print_figure(gap);
    bool met = bench::print_figure(close);
    met &= bench::print_figure(escape);
    return met;
}

// Typing and pasting while a load runs: each step after the text changed reads it afresh. A
// 1 MB paste at the end of the text comes at yield 100, then one key per yield for 20 yields.
void typing_figures(mazeplot::FrmMain& main_window, LoadCase& load_case) {
    const QString megabyte = text_without_digits(1 << 20);
    Figure after_paste{"mazeplot: 1 MB pasted during a load: the step after the paste", "ms",
                       Target::report_only()};
    Figure after_key{"mazeplot: 1 MB pasted during a load: longest step after a typed key", "ms",
                     Target::report_only()};
    constexpr int kPasteAt = 100;
    constexpr int kKeys = 20;
    for (int round = 0; round < bench::run_count(kYieldRuns); ++round) {
        with_load_window(main_window, [&](mazeplot::FrmLoad& frmLoad) {
            auto& box = control<QPlainTextEdit>(frmLoad, "Text1");
            paste_into(box, load_case.block);
            QGuiApplication::clipboard()->setText(megabyte);
            int yields = 0;
            double longest_key_step = 0;
            double paste_step = 0;
            bench::Clock::time_point step_started;
            frmLoad.set_yield([&] {
                const double step = bench::ms_between(step_started, bench::Clock::now());
                ++yields;
                if (yields == kPasteAt + 1) paste_step = step;
                if (yields > kPasteAt + 1 && yields <= kPasteAt + kKeys + 1)
                    longest_key_step = std::max(longest_key_step, step);
                if (yields == kPasteAt) {
                    box.moveCursor(QTextCursor::End);
                    box.paste();
                } else if (yields > kPasteAt && yields <= kPasteAt + kKeys) {
                    box.moveCursor(QTextCursor::End);
                    box.insertPlainText(QStringLiteral(";"));
                }
                QCoreApplication::processEvents();
                step_started = bench::Clock::now();
            });
            control<QPushButton>(frmLoad, "cmdLoad").click();
            if (yields <= kPasteAt + kKeys + 1) fail("the load ended before the typing");
            after_paste.samples.push_back(paste_step);
            after_key.samples.push_back(longest_key_step);
        });
        check_loaded(main_window, load_case.painted, load_case.label);
    }
    bench::print_figure(after_paste);
    bench::print_figure(after_key);
}

// The floor of a Shift-move: the floor's field sets the cell's pixel block and repaints it, with
// the status line set in the status label's face and the label sized to it.
class MoveFloor : public QObject {
  public:
    explicit MoveFloor(bench::FloorMain& main) : main_(main) {
        main_.field().installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseMove) return false;
        const auto* move = static_cast<QMouseEvent*>(event);
        if (move->modifiers() != Qt::ShiftModifier) return false;
        const QPoint at = move->position().toPoint() + main_.field().pos();
        const int cell = mazeplot::cell_at(at.x(), at.y());
        if (cell != 0) main_.paint_cell(cell);
        return true;
    }

  private:
    bench::FloorMain& main_;
};

// Whether `label` shows the status line of an empty `cell`, at the size QLabel gives its text.
bool shows_status(const QLabel& label, int cell) {
    const QString text = QString::fromStdString(
        mazeplot::status_line(cell, mazeplot::kind_text(mazeplot::Kind::Empty)));
    return label.text() == text && label.size() == label.QLabel::sizeHint();
}

QPoint cell_centre(int cell) {
    return {mazeplot::cell_left(cell) + 8, mazeplot::cell_top(cell) + 8};
}

// The next cell after `cell` that a Shift-move may paint: a move to where the pointer already
// is never reaches a window, so each side moves on at every run.
void next_cell(int& cell) {
    do ++cell;
    while (cell == mazeplot::kHeadCell);
}

bool shift_move_figure(mazeplot::FrmMain& main_window) {
    main_window.document().replace_levels(std::vector<mazeplot::Level>(1));
    const mazeplot::LevelGrid& grid = main_window.grid();
    QCoreApplication::processEvents();
    auto* field = main_window.findChild<mazeplot::FieldView*>();
    if (field == nullptr) fail("no field view");
    const auto& status = control<QLabel>(main_window, "lblXY");
    PaintRecorder recorder;
    field->installEventFilter(&recorder);
    QWindow* window = main_window.windowHandle();

    bench::FloorMain floor_main;
    floor_main.clear_field();
    MoveFloor move_floor(floor_main);
    PaintRecorder floor_recorder;
    floor_main.field().installEventFilter(&floor_recorder);
    show_and_wait(floor_main);
    QWindow* bare = floor_main.windowHandle();

    Figure move{"mazeplot: one Shift-move that paints a cell, handled and repainted", "ms",
                Target::ratio_at_most(kMoveRatio)};
    int cell = 0;
    int floor_cell = 0;
    bool only_that_cell = true;
    bench::interleave(
        kMoveRuns, move,
        [&] {
            next_cell(cell);
            recorder.painted = QRegion();
            const double ms = bench::time_ms([&] {
                QTest::mouseEvent(QTest::MouseMove, window, Qt::NoButton, Qt::ShiftModifier,
                                  cell_centre(cell));
            });
            if (grid.cell_kind(cell) != Kind::Apple) fail("a Shift-move did not paint its cell");
            if (!shows_status(status, cell)) {
                fail("a Shift-move did not show the cell's status line at its text's size");
            }
            only_that_cell &= recorder.painted == QRegion(field->cell_rect(cell));
            return ms;
        },
        [&] {
            next_cell(floor_cell);
            floor_recorder.painted = QRegion();
            const double ms = bench::time_ms([&] {
                QTest::mouseEvent(QTest::MouseMove, bare, Qt::NoButton, Qt::ShiftModifier,
                                  cell_centre(floor_cell));
            });
            const QRect place(mazeplot::cell_left(floor_cell) - floor_main.field().x(),
                              mazeplot::cell_top(floor_cell) - floor_main.field().y(), 16, 16);
            if (!floor_main.shows(floor_cell, Kind::Apple) ||
                !shows_status(floor_main.status(), floor_cell) ||
                floor_recorder.painted != QRegion(place)) {
                fail("the Shift-move's floor did not paint its cell alone and show its status");
            }
            return ms;
        });
    field->removeEventFilter(&recorder);
    std::printf("mazeplot: each Shift-move repainted %s\n",
                only_that_cell ? "only its own 16 x 16 cell of the field"
                               : "MORE than its own cell of the field");
    return bench::print_figure(move) && only_that_cell;
}

// The child process of the memory figure: the floors (whose load yields `yields` times), or the
// editor, after a generate and a load; prints its peak resident set in KiB.
int peak_memory_child(const std::string& which, int yields) {
    mazeplot::LevelGrid painted = quiet_grid();
    bench::paint_mixed_field(painted);
    const QString code = code_text(painted, "LEVEL_");
    if (which == "floor") {
        bench::FloorMain floor_main;
        show_and_wait(floor_main);
        bench::FloorOutput output;
        output.run(code, mazeplot::kGenerateSteps);
        with_floor_load(floor_main, [&](bench::FloorLoad& dialog) {
            dialog.box().setPlainText(code);
            dialog.load(painted, QStringLiteral("LEVEL_"), yields);
        });
    } else {
        mazeplot::FrmMain main_window;
        show_and_wait(main_window);
        bench::show_mixed_field(main_window);
        control<QPushButton>(main_window, "cmdGetTheCode").click();
        with_load_window(main_window, [&](mazeplot::FrmLoad& frmLoad) {
            control<QPlainTextEdit>(frmLoad, "Text1").setPlainText(code);
            control<QPushButton>(frmLoad, "cmdLoad").click();
        });
        check_loaded(main_window, painted, QStringLiteral("LEVEL_"));
    }
    QCoreApplication::processEvents();
    std::printf("%.0f\n", peak_resident_kib());
    return 0;
}

double child_peak_kib(const char* which, int yields) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {"--peak-memory", which, QString::number(yields)});
    if (!child.waitForFinished(60'000) || child.exitCode() != 0) {
        fail(std::string("the peak memory child for ") + which + " failed");
    }
    return child.readAllStandardOutput().trimmed().toDouble();
}

bool memory_figure(int yields) {
    Figure peak{"mazeplot: peak memory (VmHWM) after a generate and a load", "KiB",
                Target::ratio_at_most(kMemoryRatio)};
    bench::interleave(
        kMemoryRuns, peak, [yields] { return child_peak_kib("mazeplot", yields); },
        [yields] { return child_peak_kib("floor", yields); });
    return bench::print_figure(peak);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "--peak-memory")
        return peak_memory_child(argv[2], std::atoi(argv[3]));

    mazeplot::FrmMain main_window;
    show_and_wait(main_window);
    bench::show_mixed_field(main_window);

    // Sections named on the command line run alone, for profiling one of them.
    QStringList sections = app.arguments().mid(1);
    const auto wanted = [&sections](const char* name) {
        return sections.isEmpty() || sections.contains(QLatin1String(name));
    };
    bench::print_header();
    bool met = true;
    if (wanted("generate")) met &= generator_figures(main_window);
    LoadCase load_case;
    load_case.yields = count_load_yields(main_window, load_case.block);
    check_loaded(main_window, load_case.painted, load_case.label);
    if (wanted("load")) met &= load_figure(main_window, load_case);
    if (wanted("open")) met &= open_figures(main_window, load_case);
    if (wanted("yield")) met &= yield_figures(main_window, load_case);
    if (wanted("typing")) typing_figures(main_window, load_case);
    if (wanted("move")) met &= shift_move_figure(main_window);
    if (wanted("memory")) met &= memory_figure(load_case.yields);
    return met ? 0 : 3;
}
