// What each module saves or costs: the same program built with the part in its module and with
// it linked in, run as whole processes in interleaved rounds on the same inputs, each pair's
// outputs checked byte for byte first:
// - mazeplot --code and --check, whose pictures (Qt Gui) the module keeps out of the process;
// - mazeplot --render, which opens the module;
// - pixdeck --convert, whose window (Qt Widgets) the module keeps out of the process.
// The window start-up with and without pixdeck's module is the start-up timer's
// (tools/bench.sh runs it with both).
//
// usage: bench_modules MAZEPLOT MAZEPLOT_PICTURES_LINKED PIXDECK PIXDECK_WINDOW_LINKED
//                      LEVEL_FILE SPRITE TABLE [ROUNDS]
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "process_runs.h"

namespace {

using Command = std::vector<std::string>;

// Standard output of `command` run once, and the bytes of the file `output` it wrote (when
// named); ends the bench when the command fails.
QByteArray result_of(const Command& command, const QString& output) {
    QProcess run;
    QStringList arguments;
    for (std::size_t i = 1; i < command.size(); ++i)
        arguments << QString::fromStdString(command[i]);
    run.start(QString::fromStdString(command[0]), arguments);
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit ||
        run.exitCode() != 0) {
        std::fprintf(stderr, "bench: %s failed: %s\n", command[0].c_str(),
                     run.readAllStandardError().constData());
        std::exit(1);
    }
    QByteArray result = run.readAllStandardOutput();
    if (!output.isEmpty()) {
        QFile file(output);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "bench: %s wrote no %s\n", command[0].c_str(), qPrintable(output));
            std::exit(1);
        }
        result += file.readAll();
        file.close();
        QFile::remove(output);
    }
    return result;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 8) {
        std::fprintf(stderr,
                     "usage: bench_modules MAZEPLOT MAZEPLOT_PICTURES_LINKED PIXDECK "
                     "PIXDECK_WINDOW_LINKED LEVEL_FILE SPRITE TABLE [ROUNDS]\n");
        return 2;
    }
    const std::string mazeplot = argv[1], mazeplot_linked = argv[2], pixdeck = argv[3],
                      pixdeck_linked = argv[4], level = argv[5], sprite = argv[6], table = argv[7];
    const int rounds = argc > 8 ? std::atoi(argv[8]) : 51;
    const QTemporaryDir folder;
    const std::string picture = folder.filePath(QStringLiteral("level.png")).toStdString();

    struct Pair {
        const char* name;
        Command in_module;
        Command linked;
        std::string output;
    };
    const std::vector<Pair> pairs = {
        {"mazeplot --code", {mazeplot, "--code", level}, {mazeplot_linked, "--code", level}, {}},
        {"mazeplot --check", {mazeplot, "--check", level}, {mazeplot_linked, "--check", level}, {}},
        {"mazeplot --render",
         {mazeplot, "--render", level, "-o", picture},
         {mazeplot_linked, "--render", level, "-o", picture},
         picture},
        {"pixdeck --convert",
         {pixdeck, "--convert", sprite, "--table", table},
         {pixdeck_linked, "--convert", sprite, "--table", table},
         {}},
    };
    bench::print_header();
    bool met = true;
    for (const Pair& pair : pairs) {
        const QString output = QString::fromStdString(pair.output);
        if (result_of(pair.in_module, output) != result_of(pair.linked, output)) {
            std::fprintf(stderr, "bench: %s wrote other output with its part linked in\n",
                         pair.name);
            return 1;
        }
        const auto times = bench::interleaved({pair.in_module, pair.linked}, rounds);
        met = bench::print_figure(
                  {std::string("modules: ") + pair.name + ", its module vs. the part linked in",
                   "ms", bench::Target::report_only(), times[0], times[1]}) &&
              met;
    }
    return met ? 0 : 3;
}
