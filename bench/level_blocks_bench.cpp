// A game's source of 1,000 levels in 10 MB: --check of it as a whole process, the editor
// opening it, one Ctrl+Page Down from the key press to the end of its repaint, and Ctrl+S of
// one changed level written back in place. Each figure is printed against its target.
//
// usage: bench_level_blocks MAZEPLOT
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "bench_timing.h"
#include "frm_main.h"
#include "level_source.h"
#include "window_support.h"

namespace {

using bench::fail;
using bench::Figure;
using bench::Target;

constexpr int kLevels = 1000;
// Divided by kLevels this gives each level 10,000 bytes, the size passed to game_source.
constexpr std::size_t kSourceBytes = 10'000'000;
constexpr int kCheckRuns = 7;
constexpr int kOpenRuns = 5;
constexpr int kMoveRuns = 41;
constexpr int kSaveRuns = 11;

// --check of the source as a whole process.
Figure check_figure(const QString& mazeplot, const QString& source) {
    std::vector<double> runs;
    for (int i = 0; i < bench::run_count(kCheckRuns); ++i) {
        QProcess check;
        // Standard output is thrown away, so the listing is not piped back to this process during
        // the timed run; standard error stays piped because the test below reads it.
        check.setStandardOutputFile(QProcess::nullDevice());
        runs.push_back(bench::time_ms([&] {
            check.start(mazeplot, {QStringLiteral("--check"), source});
            // Waiting inside the timed call makes a run cover the process from its start to its
            // exit, up to 60 seconds.
            if (!check.waitForFinished(60000)) fail("--check did not end");
        }));
        // 1,000 levels are more than one segment holds: that one error and no other.
        const QByteArray errors = check.readAllStandardError();
        // Exit status 1 is the expected result here: a run with status 0, a second error line or
        // an error that does not mention the segment is rejected, so its time does not count as a
        // good run.
        if (check.exitCode() != 1 || errors.count('\n') != 1 || !errors.contains("segment")) {
            fail("--check said otherwise than the one segment error: " + errors.toStdString());
        }
    }
    return {"--check of a 10 MB source with 1,000 levels", "ms", Target::at_most(500), runs};
}

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication is constructed, since that is when Qt picks its platform plugin; a
    // platform already named in the environment is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bench_level_blocks"));
    if (argc != 2) fail("usage: bench_level_blocks MAZEPLOT");
    QTemporaryDir folder;
    if (!folder.isValid()) fail("no temporary folder");
    const QString source = folder.filePath(QStringLiteral("game.asm"));
    {
        // The inner block destroys the QFile at its end, which flushes and closes it before the
        // --check process and the editor read the source.
        QFile file(source);
        const QByteArray bytes = bench::game_source(kLevels, kSourceBytes / kLevels);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            fail("cannot write the source");
        }
    }

    std::vector<Figure> figures;
    figures.push_back(check_figure(QString::fromLocal8Bit(argv[1]), source));

    mazeplot::FrmMain window(
        bench::quiet_services(folder.filePath(QStringLiteral("last-level.inc"))));
    bench::show_and_wait(window);
    std::vector<double> opens;
    for (int i = 0; i < bench::run_count(kOpenRuns); ++i) {
        // Each run opens the same source in the same window, and the last one leaves it loaded for
        // the moves and saves below.
        opens.push_back(bench::open_ms(window, source));
    }
    if (window.document().level_count() != kLevels) fail("the editor did not read 1,000 levels");
    figures.push_back({"open a 10 MB source of 1,000 levels", "ms", Target::report_only(), opens});

    QWidget& focus = bench::control<QWidget>(window, "optApple");
    std::vector<double> moves;
    for (int i = 0; i < bench::run_count(kMoveRuns); ++i) {
        const int before = window.document().current_level();
        moves.push_back(bench::time_ms([&] {
            QTest::keyClick(&focus, Qt::Key_PageDown, Qt::ControlModifier);
            // Repaints that the key press only schedules are delivered here, so this call has to
            // stay inside the timed part.
            QCoreApplication::processEvents();
        }));
        if (window.document().current_level() != before + 1) fail("Ctrl+Page Down did not move");
    }
    figures.push_back(
        {"Ctrl+Page Down to the repaint, 1,000 levels", "ms", Target::at_most(16), moves});

    std::vector<double> saves;
    for (int i = 0; i < bench::run_count(kSaveRuns); ++i) {
        // The saves come last because they rewrite the source that the earlier figures read.
        saves.push_back(bench::changed_level_save_ms(window, focus, i));
    }
    figures.push_back({"Ctrl+S of one changed level in it", "ms", Target::at_most(50), saves});

    bench::print_header();
    bool met = true;
    // print_figure stands left of &&, so a missed target does not keep the later figures from
    // being printed.
    for (const Figure& figure : figures) met = bench::print_figure(figure) && met;
    return met ? 0 : 3;
}
