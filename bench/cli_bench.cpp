// Both command lines as whole processes, each figure beside its floor in interleaved rounds:
// pixdeck --convert of one sprite and mazeplot --code of one level against a Qt Core program
// that reads the same files and exits; pixdeck --tiles of a 4,096 x 4,096 sheet (65,536 tiles),
// and its time per tile against that of a 1,024 x 1,024 sheet, which is 1 when the time is
// linear in the tile count. The first two are also set beside the same floor linked to the Qt
// libraries both programs link (Widgets, Gui), which is what loading those libraries costs.
// Arguments: mazeplot, pixdeck, the floor, the linked floor, optionally the rounds (default 31).

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "level_code_writer.h"
#include "level_grid.h"
#include "mazeplot_fixture.h"
#include "process_runs.h"

namespace {

void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cli bench: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// A sheet of `side` x `side` pixels in the four colours of the table, a different pattern in
// each tile, so that the decoder and the converter see a real sprite sheet.
void write_sheet(const QString& path, int side) {
    const QRgb colours[] = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255)};
    QImage sheet(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int tile = (y / 16) * (side / 16) + x / 16;
            line[x] = colours[((x % 16) * (y % 16) + tile) % 4];
        }
    }
    if (!sheet.save(path, "PNG")) {
        std::fprintf(stderr, "cli bench: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s MAZEPLOT PIXDECK FLOOR LINKED_FLOOR [ROUNDS]\n", argv[0]);
        return 2;
    }
    const std::string mazeplot = argv[1];
    const std::string pixdeck = argv[2];
    const std::string floor = argv[3];
    const std::string linked_floor = argv[4];
    const int rounds = argc > 5 ? std::atoi(argv[5]) : 31;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");

    QTemporaryDir folder;
    const auto in = [&](const char* name) {
        return folder.filePath(QString::fromLatin1(name)).toStdString();
    };
    mazeplot::LevelGrid grid;
    bench::paint_mixed_field(grid);
    write_file(QString::fromStdString(in("level.inc")),
               QByteArray::fromStdString(mazeplot::level_code(grid, "LEVEL_1")));
    write_file(
        QString::fromStdString(in("color_codes.txt")),
        "\"16777215\"\r\n\"0\"\r\n\"0\"\r\n\"1\"\r\n\"255\"\r\n\"2\"\r\n\"16711680\"\r\n\"3\"\r\n");
    write_sheet(QString::fromStdString(in("sprite.png")), 16);
    write_sheet(QString::fromStdString(in("sheet1024.png")), 1024);
    write_sheet(QString::fromStdString(in("sheet4096.png")), 4096);

    bench::print_header();
    bool met = true;
    struct WholeProcess {
        const char* name;
        std::vector<std::string> command;
        std::vector<std::string> inputs;
    };
    const WholeProcess runs[] = {
        {"cli: pixdeck --convert of one sprite",
         {pixdeck, "--convert", in("sprite.png"), "--table", in("color_codes.txt")},
         {in("sprite.png"), in("color_codes.txt")}},
        {"cli: mazeplot --code of one level",
         {mazeplot, "--code", in("level.inc")},
         {in("level.inc")}},
    };
    for (const WholeProcess& run : runs) {
        std::vector<std::string> plain{floor};
        std::vector<std::string> linked{linked_floor};
        plain.insert(plain.end(), run.inputs.begin(), run.inputs.end());
        linked.insert(linked.end(), run.inputs.begin(), run.inputs.end());
        const auto times = bench::interleaved({run.command, plain, linked}, rounds);
        met &= bench::print_figure({std::string(run.name) + ", whole process", "ms",
                                    bench::Target::ratio_at_most(1.5), times[0], times[1]});
        bench::print_figure({std::string(run.name) + ", against the floor linked to Qt Widgets",
                             "ms", bench::Target::report_only(), times[0], times[2]});
    }

    const int sheet_rounds = 5;
    const auto sheets = bench::interleaved(
        {{pixdeck, "--convert", "--tiles", in("sheet4096.png"), "--table", in("color_codes.txt")},
         {pixdeck, "--convert", "--tiles", in("sheet1024.png"), "--table", in("color_codes.txt")}},
        sheet_rounds);
    std::vector<double> seconds;
    std::vector<double> per_tile_large;
    std::vector<double> per_tile_small;
    for (int round = 0; round < sheet_rounds; ++round) {
        seconds.push_back(sheets[0][static_cast<std::size_t>(round)] / 1000);
        per_tile_large.push_back(sheets[0][static_cast<std::size_t>(round)] * 1000 / 65536);
        per_tile_small.push_back(sheets[1][static_cast<std::size_t>(round)] * 1000 / 4096);
    }
    met &= bench::print_figure({"cli: pixdeck --tiles of a 4096 x 4096 sheet (65,536 tiles)", "s",
                                bench::Target::at_most(2.0), seconds});
    met &= bench::print_figure(
        {"cli: --tiles time per tile, 65,536 tiles against 4,096 (linear: 1)", "us",
         bench::Target::ratio_at_most(1.5), per_tile_large, per_tile_small});
    return met ? 0 : 3;
}
