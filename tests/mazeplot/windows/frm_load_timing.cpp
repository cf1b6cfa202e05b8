// Times the load window through its controls and prints the figures: a whole load of generated
// level code, a 1 MB paste, a load that walks 1 MB of text with a close in the middle of it,
// and a 1 MB paste and typing while a load runs. Not a test: nothing here passes or fails.
// usage: frm_load_timing [REPEATS]
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "frm_load.h"
#include "level_code_writer.h"
#include "level_grid.h"
#include "progress_bar.h"
#include "test_fields.h"
#include "window_test_env.h"

using namespace mazeplot;

namespace {

// Counts the yields of a load and the longest time between two of them; `on_yield` may act.
struct Probe {
    QElapsedTimer clock;
    qint64 last_ns = 0;
    qint64 longest_gap_ns = 0;
    int longest_gap_before = 0;  // the yield that ended the longest gap
    qint64 first_yield_ns = 0;
    int yields = 0;
    std::function<void(int)> on_yield;

    void start() {
        yields = 0;
        longest_gap_ns = 0;
        longest_gap_before = 0;
        clock.start();
        last_ns = 0;
    }
    void yield() {
        const qint64 now = clock.nsecsElapsed();
        if (yields == 0) {
            first_yield_ns = now;
        } else {
            if (now - last_ns > longest_gap_ns) {
                longest_gap_ns = now - last_ns;
                longest_gap_before = yields + 1;
            }
        }
        ++yields;
        if (on_yield) {
            on_yield(yields);
        }
        QCoreApplication::processEvents();
        last_ns = clock.nsecsElapsed();
    }
};

struct Window {
    LevelGrid grid = testing::quiet_grid();
    QLineEdit level_id{"LEVEL_"};
    FrmLoad frmLoad{grid, level_id};
    Probe probe;

    Window() {
        frmLoad.set_yield([this] { probe.yield(); });
    }
    QPlainTextEdit& text1() { return *frmLoad.findChild<QPlainTextEdit*>("Text1"); }
    QPushButton& button(const char* name) { return *frmLoad.findChild<QPushButton*>(name); }
    void open() {
        frmLoad.show();
        QCoreApplication::processEvents();
    }
    // Clicks Load and returns the load's duration in nanoseconds.
    qint64 load() {
        probe.start();
        button("cmdLoad").click();
        return probe.clock.nsecsElapsed();
    }
};

double ms(qint64 ns) { return static_cast<double>(ns) / 1e6; }
double us(qint64 ns) { return static_cast<double>(ns) / 1e3; }

QString generated_block() {
    LevelGrid grid = testing::quiet_grid();
    std::mt19937 random(7);
    testing::fill_randomly(grid, random);
    return QString::fromStdString(level_code(grid, "LEVEL_"));
}

// About 1 MB of comment lines with no "0" or "1": a load walks every character of it.
QString megabyte_without_digits() {
    const QString line = "; no digits here, only text that the loader passes over\r\n";
    QString text;
    while (text.size() < 1'000'000) {
        text += line;
    }
    return text;
}

// Whole loads of the same text: their times and the longest gap between two yields of any.
struct Runs {
    std::vector<qint64> times;
    int yields = 0;
    qint64 longest_gap_ns = 0;
    int longest_gap_before = 0;

    void add(const Probe& probe, qint64 time_ns) {
        times.push_back(time_ns);
        yields = probe.yields;
        if (probe.longest_gap_ns > longest_gap_ns) {
            longest_gap_ns = probe.longest_gap_ns;
            longest_gap_before = probe.longest_gap_before;
        }
    }
    void print(const char* what) {
        if (times.empty()) {
            std::printf("%s: no load ran\n", what);
            return;
        }
        std::sort(times.begin(), times.end());
        const qint64 median = times[times.size() / 2];
        std::printf(
            "%s, %zu runs:\n"
            "  median %.2f ms, fastest %.2f ms, slowest %.2f ms; %d yields, %.2f us per yield; "
            "longest gap between two yields %.1f us, before yield %d\n",
            what, times.size(), ms(median), ms(times.front()), ms(times.back()), yields,
            us(median) / yields, us(longest_gap_ns), longest_gap_before);
    }
};

void whole_block(int repeats) {
    Runs runs;
    for (int i = 0; i < repeats; ++i) {
        Window w;
        w.open();
        w.text1().setPlainText(generated_block());
        const qint64 time = w.load();
        runs.add(w.probe, time);
    }
    runs.print("whole load of generated level code (3,332 characters) in the load window alone");
}

// The same load opened by the main window's Load button, with the field view repainting the
// cells that change.
void whole_block_from_the_main_window(int repeats) {
    testing::Editor editor;
    const QString code = generated_block();
    Runs runs;
    Probe probe;
    for (int i = 0; i < repeats; ++i) {
        QTimer::singleShot(0, [&] {
            auto* frmLoad = qobject_cast<FrmLoad*>(QApplication::activeModalWidget());
            if (frmLoad == nullptr) {
                return;
            }
            frmLoad->set_yield([&] { probe.yield(); });
            frmLoad->findChild<QPlainTextEdit*>("Text1")->setPlainText(code);
            probe.start();
            frmLoad->findChild<QPushButton*>("cmdLoad")->click();
            runs.add(probe, probe.clock.nsecsElapsed());
        });
        editor.control<QPushButton>("cmdLoad")->click();
    }
    runs.print("the same load opened by frmMain's Load button, the field view repainting");
}

void megabyte_paste_and_load() {
    Window w;
    w.open();
    const QString big = megabyte_without_digits() + generated_block();
    QGuiApplication::clipboard()->setText(big);
    QElapsedTimer paste;
    paste.start();
    w.text1().setFocus();
    w.text1().paste();
    QCoreApplication::processEvents();
    const qint64 paste_ns = paste.nsecsElapsed();

    // A real Escape press queued like one from the keyboard half-way through the text.
    const int close_at = 500'000;
    qint64 close_posted_ns = 0;
    int yields_after_close = -1;
    w.probe.on_yield = [&](int yield) {
        if (yield == close_at) {
            close_posted_ns = w.probe.clock.nsecsElapsed();
            QCoreApplication::postEvent(
                &w.text1(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        } else if (yield > close_at && yields_after_close < 0) {
            yields_after_close = yield - close_at;
        }
    };
    const qint64 load_ns = w.load();
    if (yields_after_close < 0) {
        yields_after_close = 0;
    }
    std::printf(
        "1 MB paste into Text1 by paste(), as Ctrl+V does: %.1f ms\n"
        "load over it (bar Max %d: the text's length with CR LF line breaks), Escape queued at "
        "character %d:\n"
        "  first yield after %.1f ms (field cleared, text read); %d yields in %.1f ms, "
        "%.2f us per yield, longest gap between two yields %.1f us, before yield %d\n"
        "  load ended %.1f us after the Escape was queued, with %d yields after it; "
        "window %s, stop_loading %s\n",
        ms(paste_ns), w.frmLoad.findChild<ProgressBar*>("ProgressBar1")->maximum(), close_at,
        ms(w.probe.first_yield_ns), w.probe.yields, ms(load_ns), us(load_ns) / w.probe.yields,
        us(w.probe.longest_gap_ns), w.probe.longest_gap_before, us(load_ns - close_posted_ns),
        yields_after_close, w.frmLoad.isVisible() ? "open" : "closed",
        w.frmLoad.stop_loading() ? "set" : "clear");
}

void megabyte_paste_during_a_load() {
    Window w;
    w.open();
    w.text1().setPlainText(generated_block());
    QGuiApplication::clipboard()->setText(megabyte_without_digits());
    qint64 paste_ns = 0;
    qint64 after_paste_step_ns = 0;
    qint64 longest_typing_step_ns = 0;
    qint64 step_started = 0;
    w.probe.on_yield = [&](int yield) {
        const qint64 now = w.probe.clock.nsecsElapsed();
        if (yield == 101) {
            // The step right after the paste reads the new text once.
            after_paste_step_ns = now - step_started;
        } else if (yield > 101 && yield <= 121) {
            longest_typing_step_ns = std::max(longest_typing_step_ns, now - step_started);
        }
        if (yield == 100) {
            QElapsedTimer paste;
            paste.start();
            w.text1().moveCursor(QTextCursor::End);
            w.text1().paste();
            paste_ns = paste.nsecsElapsed();
        } else if (yield > 100 && yield < 121) {
            // One key typed per step, each followed by a step that reads the 1 MB text again.
            w.text1().moveCursor(QTextCursor::End);
            w.text1().insertPlainText(";");
        }
        step_started = w.probe.clock.nsecsElapsed();
    };
    const qint64 load_ns = w.load();
    std::printf(
        "1 MB pasted at the end of the text during a load of generated level code:\n"
        "  the paste itself %.1f ms; the step after it %.1f ms; the longest step after a typed "
        "key %.2f ms; whole load %.1f ms, %d yields, window %s\n",
        ms(paste_ns), ms(after_paste_step_ns), ms(longest_typing_step_ns), ms(load_ns),
        w.probe.yields, w.frmLoad.isVisible() ? "open" : "closed");
}

}  // namespace

int main(int argc, char** argv) {
    testing::prepare_window_test_environment();
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    whole_block(repeats);
    whole_block_from_the_main_window(repeats);
    megabyte_paste_and_load();
    megabyte_paste_during_a_load();
    return 0;
}
