// The editor under hostile input, each case in a child process of its own so that its peak
// memory is its own and a crash is reported, not suffered: 10 MB of digits without a line break
// pasted into the load window and loaded (and a load of it ended by Close and by Escape), and
// 10,000 clicks on Load, or on Generate the Code, delivered during the yields of a run; a 16 MB
// level file of one line dropped on the load window against the same text pasted; a 16 MB file
// of one-line level blocks read into levels, as the editor opens it and --check reads it. Every
// run checks its result; the floors are the bare windows of bench/mazeplot_floors.h doing the
// same visible work once.
//
// usage: //        bench_mazeplot_hostile [digits|nested|drop|blocks...]
//        bench_mazeplot_hostile --child digits|load|generate|drop|blocks real|floor   (one case)
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_stats.h"
#include "bench_timing.h"
#include "frm_load.h"
#include "frm_main.h"
#include "frm_output.h"
#include "level_code_reader.h"
#include "level_code_writer.h"
#include "level_document.h"
#include "mazeplot_fixture.h"
#include "mazeplot_floors.h"
#include "mazeplot_windows_support.h"
#include "window_support.h"

namespace {

using bench::Figure;
using bench::Target;

constexpr int kRounds = 3;
constexpr int kDigitCount = 10'000'000;
constexpr int kNestedClicks = 10'000;
// Close or Escape comes at this yield of the load of the digits.
constexpr int kCloseAtYield = 1'000;
// A load of the digits still running after this is ended with a close, so that the bench ends.
constexpr double kLoadBudgetMs = 20'000;
// A case whose child runs longer than this in all is ended from a thread of its own and
// reported as not finished: one yield of a load can take longer than the budget above.
constexpr int kChildSeconds = 90;
constexpr double kCloseMs = 50;

using bench::control;
using bench::fail;
using bench::peak_resident_kib;
using bench::quiet_grid;
using bench::same_field;
using bench::show_and_wait;
using bench::with_load_window;

double paste_ms(QPlainTextEdit& box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    return bench::time_ms([&] {
        box.paste();
        QCoreApplication::processEvents();
    });
}

QString ten_million_digits() {
    const QString pattern = QStringLiteral("0123456789");
    QString text;
    text.reserve(kDigitCount);
    while (text.size() < kDigitCount) text += pattern;
    return text;
}

struct DigitsRun {
    double paste_ms = 0;
    double load_ms = 0;
    double close_ms = 0;
    double escape_ms = 0;
    bool stopped = false;  // the load ran past its budget
};

// Loads the pasted digits; `at_yield` runs at yield kCloseAtYield. Returns the moment it ran
// (or the click, when `at_yield` is empty), once the load has ended.
bench::Clock::time_point load_digits(mazeplot::FrmLoad& frmLoad,
                                     const std::function<void()>& at_yield, bool& stopped) {
    int yields = 0;
    bench::Clock::time_point from = bench::Clock::now();
    frmLoad.set_yield([&] {
        if (++yields == kCloseAtYield && at_yield) {
            from = bench::Clock::now();
            at_yield();
        }
        if (bench::ms_between(from, bench::Clock::now()) > kLoadBudgetMs && !stopped) {
            stopped = true;
            frmLoad.close();
        }
        QCoreApplication::processEvents();
    });
    control<QPushButton>(frmLoad, "cmdLoad").click();
    QCoreApplication::processEvents();
    return from;
}

double ms_since(bench::Clock::time_point from) {
    return bench::ms_between(from, bench::Clock::now());
}

DigitsRun digits_child_real(const QString& digits) {
    DigitsRun run;
    mazeplot::LevelGrid expected = quiet_grid();
    const std::u16string text(reinterpret_cast<const char16_t*>(digits.utf16()),
                              static_cast<std::size_t>(digits.size()));
    mazeplot::load_level_code(expected, text);

    mazeplot::FrmMain main_window;
    show_and_wait(main_window);
    // The load's figure runs to the field's repaint once the load window's loop has ended.
    bench::Clock::time_point clicked;
    with_load_window(
        main_window,
        [&](mazeplot::FrmLoad& frmLoad) {
            run.paste_ms = paste_ms(control<QPlainTextEdit>(frmLoad, "Text1"), digits);
            clicked = load_digits(frmLoad, {}, run.stopped);
        },
        true);
    QCoreApplication::processEvents();
    run.load_ms = ms_since(clicked);
    if (!run.stopped && !same_field(main_window.grid(), expected)) {
        fail("the load of the digits did not set the field they give");
    }
    with_load_window(
        main_window,
        [&](mazeplot::FrmLoad& frmLoad) {
            control<QPlainTextEdit>(frmLoad, "Text1").paste();
            auto& close = control<QPushButton>(frmLoad, "cmdClose");
            const auto closed = load_digits(
                frmLoad,
                [&] {
                    QMetaObject::invokeMethod(&close, &QPushButton::click, Qt::QueuedConnection);
                },
                run.stopped);
            run.close_ms = ms_since(closed);
        },
        true);
    with_load_window(
        main_window,
        [&](mazeplot::FrmLoad& frmLoad) {
            auto& box = control<QPlainTextEdit>(frmLoad, "Text1");
            box.paste();
            const auto escaped = load_digits(
                frmLoad,
                [&] {
                    QCoreApplication::postEvent(
                        &box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                },
                run.stopped);
            run.escape_ms = ms_since(escaped);
        },
        true);
    return run;
}

DigitsRun digits_child_floor(const QString& digits) {
    DigitsRun run;
    mazeplot::LevelGrid expected = quiet_grid();
    const std::u16string text(reinterpret_cast<const char16_t*>(digits.utf16()),
                              static_cast<std::size_t>(digits.size()));
    const mazeplot::LoadReport report = mazeplot::load_level_code(expected, text);
    bench::FloorMain floor_main;
    show_and_wait(floor_main);
    // Made and let go as the editor's load window is, the letting go inside the figure.
    auto dialog = std::make_unique<bench::FloorLoad>(floor_main);
    bench::Clock::time_point clicked;
    QTimer::singleShot(0, dialog.get(), [&] {
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            fail("the floor's dialog was never exposed");
        run.paste_ms = paste_ms(dialog->box(), digits);
        // One yield before the label scan, one per character the two layer passes examine.
        const int yields = 1 + static_cast<int>(report.stop - mazeplot::read_level_id(text).stop);
        clicked = bench::Clock::now();
        dialog->load(expected, QString(), yields);
    });
    dialog->exec();
    dialog.reset();
    QCoreApplication::processEvents();
    run.load_ms = ms_since(clicked);
    return run;
}

int digits_child(const std::string& side) {
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::seconds(kChildSeconds));
        std::printf("unfinished\n");
        std::fflush(stdout);
        std::_Exit(0);
    }).detach();
    const QString digits = ten_million_digits();
    const DigitsRun run = side == "floor" ? digits_child_floor(digits) : digits_child_real(digits);
    std::printf("%.3f %.3f %.3f %.3f %d %.0f\n", run.paste_ms, run.load_ms, run.close_ms,
                run.escape_ms, run.stopped ? 1 : 0, peak_resident_kib());
    return 0;
}

// 10,000 clicks on a button, one queued at each yield as a user's click arrives, until they are
// all in; then the run that stands must be complete.
int nested_child(const std::string& what, const std::string& side) {
    // The generator's yield, replaced below for the clicks on "Generate the Code".
    std::function<void()> generator_yield = [] { QCoreApplication::processEvents(); };
    mazeplot::FrmMainServices services;
    services.yield = [&generator_yield] { generator_yield(); };
    mazeplot::FrmMain main_window(std::move(services));
    show_and_wait(main_window);
    mazeplot::LevelGrid painted = quiet_grid();
    bench::paint_mixed_field(painted);
    const QString block = QString::fromStdString(mazeplot::level_code(painted, "LEVEL_9"));
    const int clicks = side == "floor" ? 0 : kNestedClicks;
    int queued = 0;
    double ms = 0;
    if (what == "load") {
        with_load_window(
            main_window,
            [&](mazeplot::FrmLoad& frmLoad) {
                auto& load = control<QPushButton>(frmLoad, "cmdLoad");
                control<QPlainTextEdit>(frmLoad, "Text1").setPlainText(block);
                frmLoad.set_yield([&] {
                    if (queued < clicks) {
                        ++queued;
                        QMetaObject::invokeMethod(&load, &QPushButton::click, Qt::QueuedConnection);
                    }
                    QCoreApplication::processEvents();
                });
                ms = bench::time_ms([&] {
                    load.click();
                    QCoreApplication::processEvents();
                });
            },
            true);
        if (!same_field(main_window.grid(), painted) ||
            control<QLineEdit>(main_window, "txtLEVEL_ID").text() != "LEVEL_9") {
            fail("after the clicks on Load the field is not the one loaded");
        }
    } else {
        bench::show_mixed_field(main_window);
        const QString expected = QString::fromStdString(mazeplot::level_code(painted, "LEVEL_"));
        auto& generate = control<QPushButton>(main_window, "cmdGetTheCode");
        generator_yield = [&] {
            if (queued < clicks) {
                ++queued;
                QMetaObject::invokeMethod(&generate, &QPushButton::click, Qt::QueuedConnection);
            }
            QCoreApplication::processEvents();
        };
        ms = bench::time_ms([&] {
            generate.click();
            QCoreApplication::processEvents();
        });
        const mazeplot::FrmOutput* output = main_window.frmOutput();
        if (output == nullptr || output->text() != expected ||
            control<QPushButton>(*output, "cmdCut").isEnabled() == false) {
            fail("after the clicks on Generate the Code the output is not the whole level code");
        }
    }
    if (queued != clicks) fail("the run ended before every click was in");
    std::printf("%.3f %.0f\n", ms, peak_resident_kib());
    return 0;
}

// Runs one case in a child process; its printed numbers, or none when it failed or crashed.
std::vector<double> run_child(const QStringList& arguments, std::string& failure) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{"--child"} + arguments);
    if (!child.waitForFinished((kChildSeconds + 30) * 1000)) {
        child.kill();
        child.waitForFinished();
        failure = "did not end in time";
        return {};
    }
    if (child.exitStatus() == QProcess::CrashExit) {
        failure = "crashed";
        return {};
    }
    if (child.exitCode() != 0) {
        failure = "failed with status " + std::to_string(child.exitCode());
        return {};
    }
    const QByteArray printed = child.readAllStandardOutput().simplified();
    if (printed == "unfinished") {
        failure = "did not finish within " + std::to_string(kChildSeconds) + " s";
        return {};
    }
    std::vector<double> numbers;
    for (const QByteArray& word : printed.split(' ')) {
        numbers.push_back(word.toDouble());
    }
    return numbers;
}

void report_failure(const std::string& what, const std::string& failure) {
    std::printf("mazeplot: %s: the child process %s\n", what.c_str(), failure.c_str());
}

// The largest level file the editor reads, as one line.
constexpr int kDropBytes = 16 * 1024 * 1024;

// Writes `bytes` as the file `name` in `dir`; its path.
QString write_file(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString file = dir.filePath(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        fail("cannot write the 16 MB file");
    }
    return file;
}

// The 16 MB line dropped on the load window as a file ("real") or pasted there ("floor"), from
// the drop or the paste to the end of the events it sets off. Prints the time and the peak.
int drop_child(const std::string& side) {
    const QByteArray line(kDropBytes, '0');
    QTemporaryDir dir;
    const QString file = write_file(dir, QStringLiteral("one-line.inc"), line);
    mazeplot::FrmMain main_window;
    show_and_wait(main_window);
    double ms = 0;
    qsizetype inserted = 0;
    with_load_window(
        main_window,
        [&](mazeplot::FrmLoad& frmLoad) {
            auto& box = control<QPlainTextEdit>(frmLoad, "Text1");
            if (side == "floor") {
                ms = paste_ms(box, QString::fromLatin1(line));
            } else {
                QMimeData mime;
                mime.setUrls({QUrl::fromLocalFile(file)});
                const QPoint where = box.viewport()->rect().center();
                QDragEnterEvent enter(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(box.viewport(), &enter);
                QDropEvent drop(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
                ms = bench::time_ms([&] {
                    QCoreApplication::sendEvent(box.viewport(), &drop);
                    QCoreApplication::processEvents();
                });
            }
            inserted = box.document()->characterCount() - 1;
        },
        true);
    if (inserted != kDropBytes) {
        fail("the " + side + " case put " + std::to_string(inserted) +
             " characters into the text box, not the file's");
    }
    std::printf("%.3f %.0f\n", ms, peak_resident_kib());
    return 0;
}

bool drop_figures() {
    Figure time{"mazeplot: 16 MB one-line file dropped on frmLoad (floor: pasted)", "ms",
                Target::ratio_at_most(1.25)};
    Figure memory{"mazeplot: 16 MB one-line file dropped: peak memory (floor: pasted)", "KiB",
                  Target::ratio_at_most(1.25)};
    for (int round = 0; round < bench::run_count(kRounds); ++round) {
        std::string failure;
        const std::vector<double> real = run_child({"drop", "real"}, failure);
        if (real.size() != 2) {
            report_failure("16 MB file dropped", failure);
            return false;
        }
        const std::vector<double> floor = run_child({"drop", "floor"}, failure);
        if (floor.size() != 2) {
            report_failure("16 MB pasted", failure);
            return false;
        }
        time.samples.push_back(real[0]);
        time.floor_samples.push_back(floor[0]);
        memory.samples.push_back(real[1]);
        memory.floor_samples.push_back(floor[1]);
    }
    bool met = bench::print_figure(time);
    met &= bench::print_figure(memory);
    return met;
}

// 16 MB of "A DB 1,1,1,1,1" lines, each a level block cut short after its first row, read into
// levels as the editor opens a file and --check reads it. Prints the time and the peak.
int blocks_child() {
    const QByteArray line = "A DB 1,1,1,1,1\n";
    QByteArray text;
    while (text.size() + line.size() <= kDropBytes) text += line;
    QTemporaryDir dir;
    const QString file = write_file(dir, QStringLiteral("one-line-levels.inc"), text);
    mazeplot::OpenedFile opened;
    const double ms = bench::time_ms([&] { opened = mazeplot::LevelDocument::read_file(file); });
    if (!opened.ok() || opened.levels.size() != mazeplot::kFindingsKept ||
        opened.findings_left_out.errors == 0) {
        fail("the 16 MB of one-line blocks did not read as the first levels and a count");
    }
    std::printf("%.3f %.0f\n", ms, peak_resident_kib());
    return 0;
}

bool blocks_figures() {
    Figure time{"mazeplot: 16 MB of one-line level blocks read into levels", "ms",
                Target::report_only()};
    Figure memory{"mazeplot: 16 MB of one-line level blocks read: peak memory (VmHWM)", "KiB",
                  Target::report_only()};
    for (int round = 0; round < bench::run_count(kRounds); ++round) {
        std::string failure;
        const std::vector<double> real = run_child({"blocks", "real"}, failure);
        if (real.size() != 2) {
            report_failure("16 MB of one-line level blocks", failure);
            return false;
        }
        time.samples.push_back(real[0]);
        memory.samples.push_back(real[1]);
    }
    bench::print_figure(time);
    bench::print_figure(memory);
    return true;
}

bool digits_figures() {
    Figure paste{"mazeplot: 10 MB of digits pasted into frmLoad's text box", "ms",
                 Target::report_only()};
    Figure load{"mazeplot: 10 MB of digits loaded, click on Load to repaint", "ms",
                Target::report_only()};
    Figure memory{"mazeplot: 10 MB of digits: peak memory (VmHWM)", "KiB", Target::report_only()};
    Figure close{"mazeplot: 10 MB of digits: Close clicked during the load to its end", "ms",
                 Target::at_most(kCloseMs)};
    Figure escape{"mazeplot: 10 MB of digits: Escape pressed during the load to its end", "ms",
                  Target::at_most(kCloseMs)};
    bool stopped = false;
    for (int round = 0; round < bench::run_count(kRounds); ++round) {
        std::string failure;
        const std::vector<double> real = run_child({"digits", "real"}, failure);
        if (real.size() != 6) {
            report_failure("10 MB of digits", failure);
            return false;
        }
        const std::vector<double> floor = run_child({"digits", "floor"}, failure);
        if (floor.size() != 6) {
            report_failure("10 MB of digits, the floor", failure);
            return false;
        }
        paste.samples.push_back(real[0]);
        paste.floor_samples.push_back(floor[0]);
        load.samples.push_back(real[1]);
        load.floor_samples.push_back(floor[1]);
        close.samples.push_back(real[2]);
        escape.samples.push_back(real[3]);
        stopped |= real[4] != 0;
        memory.samples.push_back(real[5]);
        memory.floor_samples.push_back(floor[5]);
    }
    if (stopped) {
        std::printf("mazeplot: a load of the 10 MB of digits ran past %.0f s and was closed\n",
                    kLoadBudgetMs / 1000);
    }
    bench::print_figure(paste);
    bench::print_figure(load);
    bench::print_figure(memory);
    bool met = bench::print_figure(close);
    met &= bench::print_figure(escape);
    return met && !stopped;
}

bool nested_figures(const char* what, const std::string& button) {
    Figure time{"mazeplot: 10,000 clicks on " + button + " during the yields of a run", "ms",
                Target::report_only()};
    Figure memory{"mazeplot: 10,000 clicks on " + button + ": peak memory (VmHWM)", "KiB",
                  Target::report_only()};
    for (int round = 0; round < bench::run_count(kRounds); ++round) {
        std::string failure;
        const std::vector<double> real = run_child({what, "real"}, failure);
        if (real.size() != 2) {
            report_failure("10,000 clicks on " + button, failure);
            return false;
        }
        const std::vector<double> floor = run_child({what, "floor"}, failure);
        if (floor.size() != 2) {
            report_failure("one run without clicks", failure);
            return false;
        }
        time.samples.push_back(real[0]);
        time.floor_samples.push_back(floor[0]);
        memory.samples.push_back(real[1]);
        memory.floor_samples.push_back(floor[1]);
    }
    std::printf("mazeplot: the floor of the clicks is one run without them, in the same windows\n");
    bench::print_figure(time);
    bench::print_figure(memory);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "--child") {
        const std::string what = argv[2];
        if (what == "digits") return digits_child(argv[3]);
        if (what == "drop") return drop_child(argv[3]);
        if (what == "blocks") return blocks_child();
        return nested_child(what, argv[3]);
    }
    QStringList sections = app.arguments().mid(1);
    const auto wanted = [&sections](const char* name) {
        return sections.isEmpty() || sections.contains(QLatin1String(name));
    };
    bench::print_header();
    bool met = true;
    if (wanted("nested")) {
        met &= nested_figures("load", "Load");
        met &= nested_figures("generate", "Generate the Code");
    }
    if (wanted("digits")) met &= digits_figures();
    if (wanted("drop")) met &= drop_figures();
    if (wanted("blocks")) met &= blocks_figures();
    return met ? 0 : 3;
}
