// How the costs of a game's source grow with its levels: --check as a whole process, the editor
// opening it, Ctrl+S of one changed level, and the editor's peak memory after the open beyond an
// empty start, each on sources of 10, 100, 1,000 and 5,000 levels of the same size each. Every
// step from one size to the next is a figure: how many times its cost grew, against at most 1.5
// times the step's ratio of levels (the margin that repeated runs on a loaded machine leave to
// noise; the small sizes are dominated by fixed costs and grow far less). A step that grows
// faster fails the bench (status 3).
//
// Then one level of the 5,000: --code --level LEVEL_4000 against a Qt Core process that reads the
// source, and --update of that level against one that reads both files and saves the source,
// each within 1.5 times its floor (CORE_FLOOR is bench_cli_floor).
//
// usage: bench_level_growth MAZEPLOT CORE_FLOOR
//        bench_level_growth --memory [SOURCE]   (the child that opens SOURCE, or nothing, and
//                                                prints its peak resident KiB)
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "bench_timing.h"
#include "frm_main.h"
#include "level_code_writer.h"
#include "level_source.h"
#include "window_support.h"

namespace {

using bench::fail;
using bench::Figure;
using bench::Target;

constexpr std::array<int, 4> kSizes = {10, 100, 1000, 5000};
// 16.7 MB for 5,000 levels, as a large game's source.
constexpr std::size_t kBytesPerLevel = 3'340;
constexpr double kGrowthMargin = 1.5;
constexpr int kCheckRuns = 7;
constexpr int kOpenRuns = 5;
constexpr int kSaveRuns = 7;
constexpr int kMemoryRuns = 3;
constexpr int kOneLevelRuns = 7;
constexpr int kOneLevel = 4000;
constexpr double kOneLevelRatio = 1.5;

double peak_resident_kib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
    }
    return -1;
}

QString label_of(int level) { return QStringLiteral("LEVEL_%1").arg(level); }

// The child: the editor shown, SOURCE opened in it if given, its peak memory printed.
int memory_child(const QStringList& arguments) {
    mazeplot::FrmMain window(bench::quiet_services(QString()));
    bench::show_and_wait(window);
    if (!arguments.isEmpty()) {
        if (!window.open_level_file(arguments.first())) fail("the source did not open");
        QCoreApplication::processEvents();
    }
    std::printf("%.0f %d\n", peak_resident_kib(), window.document().level_count());
    return 0;
}

// The child's peak resident KiB after opening `source` (none when empty), checked to have read
// `levels` levels.
double child_memory_kib(const QString& self, const QString& source, int levels) {
    QProcess child;
    QStringList arguments{QStringLiteral("--memory")};
    if (!source.isEmpty()) arguments << source;
    child.start(self, arguments);
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        fail("the memory child failed: " + child.readAllStandardError().toStdString());
    }
    const QList<QByteArray> words = child.readAllStandardOutput().simplified().split(' ');
    if (words.size() != 2 || (!source.isEmpty() && words[1].toInt() != levels)) {
        fail("the memory child did not read " + std::to_string(levels) + " levels");
    }
    return words[0].toDouble();
}

struct Costs {
    std::vector<double> check;
    std::vector<double> open;
    std::vector<double> save;
    std::vector<double> memory;  // KiB beyond an empty start
};

std::vector<double> check_runs(const QString& mazeplot, const QString& source, int levels) {
    std::vector<double> runs;
    QByteArray first;
    for (int i = 0; i < bench::run_count(kCheckRuns); ++i) {
        QProcess check;
        runs.push_back(bench::time_ms([&] {
            check.start(mazeplot, {QStringLiteral("--check"), source});
            if (!check.waitForFinished(120000)) fail("--check did not end");
        }));
        // Every level is listed; a source of more levels than one segment holds gets that one
        // error and no other.
        const QByteArray out = check.readAllStandardOutput();
        const QByteArray errors = check.readAllStandardError();
        const bool clean = check.exitCode() == 0 && errors.isEmpty();
        const bool segment =
            check.exitCode() == 1 && errors.count('\n') == 1 && errors.contains("segment");
        if (!(clean || segment) || !out.contains(": " + label_of(levels).toLatin1() + ": ")) {
            fail("--check of " + std::to_string(levels) + " levels said: " + errors.toStdString());
        }
        if (first.isEmpty()) first = out;
        if (out != first) fail("--check printed other lines than in its first run");
    }
    return runs;
}

Costs measure(const QString& mazeplot, const QString& self, const QString& source, int levels,
              double empty_kib) {
    Costs costs;
    costs.check = check_runs(mazeplot, source, levels);

    mazeplot::FrmMain window(bench::quiet_services(source + QStringLiteral(".last-level.inc")));
    bench::show_and_wait(window);
    for (int i = 0; i < bench::run_count(kOpenRuns); ++i) {
        costs.open.push_back(bench::open_ms(window, source));
        if (window.document().level_count() != levels) fail("the editor read another count");
    }
    QWidget& focus = bench::control<QWidget>(window, "optApple");
    for (int i = 0; i < bench::run_count(kSaveRuns); ++i) {
        costs.save.push_back(bench::changed_level_save_ms(window, focus, i));
    }
    for (int i = 0; i < bench::run_count(kMemoryRuns); ++i) {
        costs.memory.push_back(child_memory_kib(self, source, levels) - empty_kib);
    }
    return costs;
}

// The wall time of `program` with `arguments`, its standard output checked by `check` (empty
// when right).
double process_ms(const QString& program, const QStringList& arguments,
                  const std::function<std::string(const QByteArray&)>& check) {
    QProcess process;
    const double ms = bench::time_ms([&] {
        process.start(program, arguments);
        if (!process.waitForFinished(120000)) fail(program.toStdString() + " did not end");
    });
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        fail(program.toStdString() + " failed: " + process.readAllStandardError().toStdString());
    }
    if (const std::string fault = check(process.readAllStandardOutput()); !fault.empty()) {
        fail(program.toStdString() + " " + arguments.first().toStdString() + ": " + fault);
    }
    return ms;
}

void write_or_fail(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        fail("cannot write " + path.toStdString());
    }
}

// One level's commands on the source of 5,000 levels, each against its floor.
bool one_level_figures(const QString& mazeplot, const QString& floor, const QTemporaryDir& folder) {
    std::string kept;
    const QByteArray source_bytes =
        bench::game_source(kSizes.back(), kBytesPerLevel, kOneLevel, &kept);
    const QByteArray code = QByteArray::fromStdString(kept);
    const QString source = folder.filePath(QStringLiteral("one-level.asm"));
    write_or_fail(source, source_bytes);
    const QString label = label_of(kOneLevel);
    const QByteArray read_count = QByteArray::number(source_bytes.size()) + '\n';
    const auto prints = [](QByteArray expected) {
        return [expected](const QByteArray& out) {
            return out == expected ? std::string() : std::string("printed other bytes");
        };
    };
    Figure code_figure{
        "--code --level " + label.toStdString() + " of 5,000 levels, vs. Qt Core reading it", "ms",
        Target::ratio_at_most(kOneLevelRatio)};
    bench::interleave(
        kOneLevelRuns, code_figure,
        [&] {
            return process_ms(mazeplot,
                              {QStringLiteral("--code"), QStringLiteral("--level"), label, source},
                              prints(code));
        },
        [&] { return process_ms(floor, {source}, prints(read_count)); });

    // --update writes the level over with an empty field: the source with that block replaced.
    mazeplot::LevelGrid empty;
    const QByteArray new_code =
        QByteArray::fromStdString(mazeplot::level_code(empty, label.toStdString()));
    const QString from = folder.filePath(QStringLiteral("one-level.inc"));
    write_or_fail(from, new_code);
    const qsizetype at = source_bytes.indexOf(code);
    if (at < 0 || source_bytes.indexOf(code, at + 1) >= 0)
        fail("the level's code is not once in the source");
    const QByteArray updated = QByteArray(source_bytes).replace(at, code.size(), new_code);
    const QString target = folder.filePath(QStringLiteral("one-level-target.asm"));
    const QByteArray both_count = QByteArray::number(source_bytes.size() + new_code.size()) + '\n';
    Figure update_figure{
        "--update of one level of 5,000, vs. Qt Core reading both and saving the source", "ms",
        Target::ratio_at_most(kOneLevelRatio)};
    bench::interleave(
        kOneLevelRuns, update_figure,
        [&] {
            write_or_fail(target, source_bytes);
            const double ms = process_ms(
                mazeplot, {QStringLiteral("--update"), target, QStringLiteral("--from"), from},
                [](const QByteArray&) { return std::string(); });
            QFile written(target);
            if (!written.open(QIODevice::ReadOnly) || written.readAll() != updated)
                fail("--update left the source other than expected");
            return ms;
        },
        [&] {
            write_or_fail(target, source_bytes);
            return process_ms(floor, {QStringLiteral("--save"), target, from}, prints(both_count));
        });
    const bool code_met = bench::print_figure(code_figure);
    return bench::print_figure(update_figure) && code_met;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bench_level_growth"));
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("--memory")) {
        return memory_child(arguments.mid(1));
    }
    if (arguments.size() != 2) fail("usage: bench_level_growth MAZEPLOT CORE_FLOOR");
    const QString mazeplot = arguments.first();
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir folder;
    if (!folder.isValid()) fail("no temporary folder");

    std::vector<double> empty_runs;
    for (int i = 0; i < bench::run_count(kMemoryRuns); ++i) {
        empty_runs.push_back(child_memory_kib(self, QString(), 0));
    }
    const double empty_kib = bench::median(empty_runs);

    std::vector<Costs> costs;
    for (const int levels : kSizes) {
        const QString source = folder.filePath(QStringLiteral("game%1.asm").arg(levels));
        QFile file(source);
        const QByteArray bytes = bench::game_source(levels, kBytesPerLevel);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            fail("cannot write the source");
        }
        file.close();
        costs.push_back(measure(mazeplot, self, source, levels, empty_kib));
    }

    bench::print_header();
    bool met = true;
    for (std::size_t k = 0; k < kSizes.size(); ++k) {
        const std::string size = std::to_string(kSizes[k]) + " levels";
        bench::print_figure(
            {"growth: --check, " + size, "ms", Target::report_only(), costs[k].check});
        bench::print_figure({"growth: open, " + size, "ms", Target::report_only(), costs[k].open});
        bench::print_figure(
            {"growth: Ctrl+S, " + size, "ms", Target::report_only(), costs[k].save});
        bench::print_figure({"growth: memory beyond an empty start, " + size, "KiB",
                             Target::report_only(), costs[k].memory});
    }
    // Each step's growth: its cost over the step below's, at most the margin times the levels'.
    for (std::size_t k = 1; k < kSizes.size(); ++k) {
        const int levels_ratio = kSizes[k] / kSizes[k - 1];
        const Target target = Target::ratio_at_most(kGrowthMargin * levels_ratio);
        const std::string step = std::to_string(kSizes[k - 1]) + " to " +
                                 std::to_string(kSizes[k]) + " levels (x" +
                                 std::to_string(levels_ratio) + ")";
        const auto grows = [&](const std::string& what, const std::vector<double> Costs::*runs,
                               const char* unit) {
            met = bench::print_figure({"growth of " + what + ", " + step, unit, target,
                                       costs[k].*runs, costs[k - 1].*runs}) &&
                  met;
        };
        grows("--check", &Costs::check, "ms");
        grows("open", &Costs::open, "ms");
        grows("Ctrl+S", &Costs::save, "ms");
        grows("memory", &Costs::memory, "KiB");
    }
    met = one_level_figures(mazeplot, arguments[1], folder) && met;
    return met ? 0 : 3;
}
