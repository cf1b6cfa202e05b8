// The editor's windows, offscreen, each figure beside a floor that does the same visible work
// with bare Qt widgets: a generator run through frmMain and frmOutput, a load through frmLoad
// opened by frmMain's Load button, a Shift-move that paints one cell, a 1 MB paste, and the
// peak memory after a generate and a load (each in a process of its own).
//
// usage: bench_mazeplot_windows [generate|load|megabyte|move|memory...]
//        bench_mazeplot_windows --peak-memory floor|mazeplot   (the memory figure's child)
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegion>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "bench_stats.h"
#include "bench_timing.h"
#include "field_view.h"
#include "frm_load.h"
#include "frm_main.h"
#include "frm_output.h"
#include "level_code_writer.h"
#include "progress_bar.h"
#include "mazeplot_fixture.h"
#include "window_support.h"

namespace {

using bench::Figure;
using bench::Target;
using mazeplot::Kind;

constexpr int kRuns = 41;
constexpr int kMoveRuns = 301;
constexpr int kPasteRuns = 5;
constexpr int kMemoryRuns = 9;
constexpr int kPasteBytes = 1 << 20;
// In the 1 MB text without digits, the close comes at this yield.
constexpr int kCloseAtYield = 20'000;

using bench::click_ms;
using bench::control;
using bench::fail;
using bench::show_and_wait;

QString code_text(const mazeplot::LevelGrid& grid, const char* label) {
    return QString::fromStdString(mazeplot::level_code(grid, label));
}

bool same_field(const mazeplot::LevelGrid& a, const mazeplot::LevelGrid& b) {
    for (int cell = 1; cell <= mazeplot::kCellCount; ++cell) {
        if (a.cell_kind(cell) != b.cell_kind(cell)) return false;
    }
    return true;
}

// Closes the output window and lets it go, so that the next run opens a new one.
void close_output(mazeplot::FrmMain& main_window) {
    if (main_window.frmOutput() != nullptr) main_window.frmOutput()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The floors' text box: of the same kind, size and settings as the editor's two text boxes.
QPlainTextEdit* bare_text_box(QWidget* parent, QRect place) {
    auto* box = new QPlainTextEdit(parent);
    box->setGeometry(place);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

// A window of the output window's size with a text box and a progress bar: shown, 58 yields
// each with a progress step, and the whole text set once.
double floor_generate(const QString& text) {
    QWidget window;
    window.resize(519, 307);
    auto* box = bare_text_box(&window, QRect(1, 3, 515, 265));
    auto* progress = new QProgressBar(&window);
    progress->setGeometry(132, 133, 246, 22);
    progress->setTextVisible(false);
    return bench::time_ms([&] {
        progress->setRange(0, mazeplot::kGenerateSteps);
        window.show();
        for (int step = 1; step <= mazeplot::kGenerateSteps; ++step) {
            QCoreApplication::processEvents();
            progress->setValue(step);
        }
        box->setPlainText(text);
        QCoreApplication::processEvents();
    });
}

bool generator_figures(mazeplot::FrmMain& main_window) {
    auto& generate = control<QPushButton>(main_window, "cmdGetTheCode");
    const QString expected = code_text(main_window.grid(), "LEVEL_");

    generate.click();
    const mazeplot::FrmOutput* output = main_window.frmOutput();
    if (output == nullptr || output->text() != expected ||
        control<mazeplot::ProgressBar>(*output, "ProgressBar1").value() != 58 ||
        !control<QPushButton>(*output, "cmdCut").isEnabled()) {
        fail("a generator run did not leave the whole level code in the output window");
    }
    close_output(main_window);

    Figure fresh{"mazeplot: generator run, 58 yields, output window opened by it", "ms",
                 Target::at_most(5)};
    bench::interleave(
        kRuns, fresh,
        [&] {
            const double ms = click_ms(generate);
            close_output(main_window);
            return ms;
        },
        [&] { return floor_generate(expected); });

    generate.click();
    Figure again{"mazeplot: generator run, 58 yields, output window already open", "ms",
                 Target::report_only()};
    bench::interleave(
        kRuns, again, [&] { return click_ms(generate); }, [&] { return floor_generate(expected); });
    close_output(main_window);

    const bool met = bench::print_figure(fresh);
    bench::print_figure(again);
    return met;
}

// Opens frmLoad with frmMain's Load button and, once it is shown, runs `inside` with it; returns
// when the load window has closed.
void with_load_window(mazeplot::FrmMain& main_window,
                      const std::function<void(mazeplot::FrmLoad&)>& inside) {
    bool ran = false;
    QTimer::singleShot(0, &main_window, [&] {
        auto* frmLoad = qobject_cast<mazeplot::FrmLoad*>(QApplication::activeModalWidget());
        if (frmLoad == nullptr) fail("the Load button showed no modal frmLoad");
        if (!QTest::qWaitForWindowExposed(frmLoad)) fail("frmLoad was never exposed");
        ran = true;
        inside(*frmLoad);
        if (frmLoad->isVisible()) frmLoad->close();
    });
    control<QPushButton>(main_window, "cmdLoad").click();
    if (!ran) fail("frmLoad closed before it could be driven");
}

// Pastes `text` into frmLoad's text box through the clipboard, as Ctrl+V does.
double paste_into(QPlainTextEdit& box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    return bench::time_ms([&] { box.paste(); });
}

// The load window's visible work without the reading: a dialog with the text and a progress
// bar whose range is the text's length, `yields` yields each with a progress step.
double floor_load(const QString& text, int yields) {
    QDialog dialog;
    dialog.resize(519, 297);
    auto* box = bare_text_box(&dialog, QRect(3, 1, 515, 265));
    box->setPlainText(text);
    auto* progress = new QProgressBar(&dialog);
    progress->setGeometry(131, 130, 246, 22);
    progress->setTextVisible(false);
    show_and_wait(dialog);
    return bench::time_ms([&] {
        progress->setRange(0, static_cast<int>(text.size()));
        progress->setValue(0);
        for (int step = 1; step <= yields; ++step) {
            progress->setValue(step);
            QCoreApplication::processEvents();
        }
    });
}

// The real yield, counted.
std::function<void()> counting_yield(int& count) {
    return [&count] {
        ++count;
        QCoreApplication::processEvents();
    };
}

struct LoadRun {
    double ms = 0;
    int yields = 0;
};

// One complete load of `text` through frmMain's Load button; with `count_yields`, through a
// yield that counts itself.
LoadRun load_once(mazeplot::FrmMain& main_window, const QString& text, bool count_yields) {
    LoadRun run;
    with_load_window(main_window, [&](mazeplot::FrmLoad& frmLoad) {
        paste_into(control<QPlainTextEdit>(frmLoad, "Text1"), text);
        if (count_yields) frmLoad.set_yield(counting_yield(run.yields));
        auto& load = control<QPushButton>(frmLoad, "cmdLoad");
        run.ms = click_ms(load);
        if (frmLoad.isVisible()) fail("a complete load left frmLoad open");
    });
    return run;
}

bool load_figures(mazeplot::FrmMain& main_window) {
    mazeplot::LevelGrid painted([] { return mazeplot::Tool::None; }, [](std::string_view) {});
    bench::paint_mixed_field(painted);
    const QString block = code_text(painted, "LEVEL_7");
    auto& label = control<QLineEdit>(main_window, "txtLEVEL_ID");

    const int yields = load_once(main_window, block, true).yields;
    if (!same_field(main_window.grid(), painted) || label.text() != "LEVEL_7") {
        fail("a load did not read the field and the label back");
    }
    std::printf(
        "mazeplot: one complete load of a generated block (%lld characters) yields %d "
        "times\n",
        static_cast<long long>(block.size()), yields);

    Figure load{"mazeplot: complete load of a generated block through frmLoad", "ms",
                Target::at_most(50)};
    bench::interleave(
        kRuns, load,
        [&] {
            const double ms = load_once(main_window, block, false).ms;
            if (!same_field(main_window.grid(), painted)) fail("a load lost cells");
            return ms;
        },
        [&] { return floor_load(block, yields); });
    return bench::print_figure(load);
}

// A text of at least 1 MB: generated blocks one after the other.
QString megabyte_of_blocks(const QString& block) {
    QString text;
    text.reserve(kPasteBytes + block.size());
    while (text.size() < kPasteBytes) text += block;
    return text;
}

// A text of 1 MB that the loader must walk to its end: words and line breaks, no digit.
QString megabyte_without_digits() {
    const QString line =
        QStringLiteral("LEVEL_ab\t\tDB\tnothing to read here, no digits at all\r\n");
    QString text;
    text.reserve(kPasteBytes + line.size());
    while (text.size() < kPasteBytes) text += line;
    return text;
}

double floor_paste(const QString& text) {
    QDialog dialog;
    dialog.resize(519, 297);
    auto* box = bare_text_box(&dialog, QRect(3, 1, 515, 265));
    show_and_wait(dialog);
    return paste_into(*box, text);
}

struct CloseRun {
    double longest_gap_ms = 0;  // the longest stretch between two yields before the close
    double close_ms = 0;        // from the close click queued to the load's end
};

// Loads the digitless megabyte and queues a click on Close at yield kCloseAtYield, as a user's
// click arrives during a yield.
CloseRun close_during_megabyte(mazeplot::FrmMain& main_window, const QString& text) {
    CloseRun run;
    with_load_window(main_window, [&](mazeplot::FrmLoad& frmLoad) {
        paste_into(control<QPlainTextEdit>(frmLoad, "Text1"), text);
        auto& close = control<QPushButton>(frmLoad, "cmdClose");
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
            last_yield = now;
            if (++yields == kCloseAtYield) {
                closing = true;
                close_queued = bench::Clock::now();
                QMetaObject::invokeMethod(&close, &QPushButton::click, Qt::QueuedConnection);
            }
            QCoreApplication::processEvents();
        });
        control<QPushButton>(frmLoad, "cmdLoad").click();
        if (!closing) fail("the digitless megabyte ended before the close");
        if (frmLoad.isVisible()) fail("a close during a load left frmLoad open");
        run.close_ms = bench::ms_between(close_queued, bench::Clock::now());
    });
    return run;
}

void megabyte_figures(mazeplot::FrmMain& main_window) {
    mazeplot::LevelGrid painted([] { return mazeplot::Tool::None; }, [](std::string_view) {});
    bench::paint_mixed_field(painted);
    const QString blocks = megabyte_of_blocks(code_text(painted, "LEVEL_7"));
    const QString prose = megabyte_without_digits();

    Figure paste{"mazeplot: 1 MB pasted into frmLoad's text box (busy that long)", "ms",
                 Target::report_only()};
    Figure load{"mazeplot: load of a 1 MB paste of blocks (first block read)", "ms",
                Target::report_only()};
    int yields = 0;
    for (int round = 0; round < bench::run_count(kPasteRuns); ++round) {
        with_load_window(main_window, [&](mazeplot::FrmLoad& frmLoad) {
            paste.samples.push_back(paste_into(control<QPlainTextEdit>(frmLoad, "Text1"), blocks));
            yields = 0;
            frmLoad.set_yield(counting_yield(yields));
            auto& button = control<QPushButton>(frmLoad, "cmdLoad");
            load.samples.push_back(click_ms(button));
        });
        if (!same_field(main_window.grid(), painted)) fail("the 1 MB paste did not load its block");
        paste.floor_samples.push_back(floor_paste(blocks));
        load.floor_samples.push_back(floor_load(blocks, yields));
    }

    Figure gap{"mazeplot: 1 MB without digits: longest stretch between two yields", "ms",
               Target::report_only()};
    Figure close{"mazeplot: 1 MB without digits: Close clicked to load ended", "ms",
                 Target::report_only()};
    for (int round = 0; round < bench::run_count(kPasteRuns); ++round) {
        const CloseRun run = close_during_megabyte(main_window, prose);
        gap.samples.push_back(run.longest_gap_ms);
        close.samples.push_back(run.close_ms);
    }
    bench::print_figure(paste);
    bench::print_figure(load);
    bench::print_figure(gap);
    bench::print_figure(close);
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

// A bare field: a surface of the field's size that repaints the 16 x 16 square under a moving
// pointer with a picture.
class BareField : public QWidget {
  public:
    explicit BareField(QWidget* parent) : QWidget(parent), picture_(16, 16) {
        picture_.fill(QColor(0, 0, 128));
        setMouseTracking(true);
        setGeometry(0, 16, mazeplot::kColumns * 16, mazeplot::kRows * 16);
    }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        if (event->modifiers() == Qt::ShiftModifier)
            update(at.x() / 16 * 16, at.y() / 16 * 16, 16, 16);
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QRect area = event->rect();
        painter.drawPixmap(area.topLeft(), picture_);
    }

  private:
    QPixmap picture_;
};

bool shift_move_figure(mazeplot::FrmMain& main_window) {
    mazeplot::LevelGrid& grid = main_window.grid();
    grid.clear_the_map();
    QCoreApplication::processEvents();
    auto* field = main_window.findChild<mazeplot::FieldView*>();
    if (field == nullptr) fail("no field view");
    PaintRecorder recorder;
    field->installEventFilter(&recorder);
    QWindow* window = main_window.windowHandle();

    QWidget bare_window;
    bare_window.resize(780, 546);
    auto* bare_field = new BareField(&bare_window);
    show_and_wait(bare_window);
    QWindow* bare = bare_window.windowHandle();

    Figure move{"mazeplot: one Shift-move that paints a cell, handled and repainted", "ms",
                Target::at_most(0.2)};
    int cell = 0;
    bool only_that_cell = true;
    bench::interleave(
        kMoveRuns, move,
        [&] {
            do ++cell;
            while (cell == mazeplot::kHeadCell);
            const QPoint centre(mazeplot::cell_left(cell) + 8, mazeplot::cell_top(cell) + 8);
            recorder.painted = QRegion();
            const double ms = bench::time_ms([&] {
                QTest::mouseEvent(QTest::MouseMove, window, Qt::NoButton, Qt::ShiftModifier,
                                  centre);
            });
            if (grid.cell_kind(cell) != Kind::Apple) fail("a Shift-move did not paint its cell");
            only_that_cell &= recorder.painted == QRegion(field->cell_rect(cell));
            return ms;
        },
        [&] {
            const QPoint centre(mazeplot::cell_left(cell) + 8, mazeplot::cell_top(cell) + 8);
            return bench::time_ms([&] {
                QTest::mouseEvent(QTest::MouseMove, bare, Qt::NoButton, Qt::ShiftModifier, centre);
            });
        });
    field->removeEventFilter(&recorder);
    bare_field->deleteLater();
    std::printf("mazeplot: each Shift-move repainted %s\n",
                only_that_cell ? "only its own 16 x 16 cell of the field"
                               : "MORE than its own cell of the field");
    return bench::print_figure(move) && only_that_cell;
}

double peak_resident_kib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6);
    }
    return -1;
}

// The child process of the memory figure: the bare window, or the editor after a generate and
// a load; prints its peak resident set in KiB.
int peak_memory_child(const std::string& which) {
    if (which == "floor") {
        QMainWindow window;
        auto* button = new QPushButton("Button", &window);
        button->setGeometry(661, 46, 113, 25);
        window.resize(780, 546);
        show_and_wait(window);
    } else {
        mazeplot::FrmMain main_window;
        show_and_wait(main_window);
        bench::paint_mixed_field(main_window.grid());
        control<QPushButton>(main_window, "cmdGetTheCode").click();
        const QString code = main_window.frmOutput()->text();
        load_once(main_window, code, false);
        QCoreApplication::processEvents();
    }
    std::printf("%.0f\n", peak_resident_kib());
    return 0;
}

double child_peak_kib(const char* which) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--peak-memory", which});
    if (!child.waitForFinished(60'000) || child.exitCode() != 0) {
        fail(std::string("the peak memory child for ") + which + " failed");
    }
    return child.readAllStandardOutput().trimmed().toDouble();
}

bool memory_figure() {
    Figure peak{"mazeplot: peak memory (VmHWM) after a generate and a load", "KiB",
                Target::ratio_at_most(1.3)};
    bench::interleave(
        kMemoryRuns, peak, [] { return child_peak_kib("mazeplot"); },
        [] { return child_peak_kib("floor"); });
    return bench::print_figure(peak);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--peak-memory") return peak_memory_child(argv[2]);

    mazeplot::FrmMain main_window;
    show_and_wait(main_window);
    bench::paint_mixed_field(main_window.grid());

    // Sections named on the command line run alone, for profiling one of them.
    QStringList sections = app.arguments().mid(1);
    const auto wanted = [&sections](const char* name) {
        return sections.isEmpty() || sections.contains(QLatin1String(name));
    };
    bench::print_header();
    bool met = true;
    if (wanted("generate")) met &= generator_figures(main_window);
    if (wanted("load")) met &= load_figures(main_window);
    if (wanted("megabyte")) megabyte_figures(main_window);
    if (wanted("move")) met &= shift_move_figure(main_window);
    if (wanted("memory")) met &= memory_figure();
    return met ? 0 : 3;
}
