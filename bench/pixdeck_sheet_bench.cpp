// pixdeck's sheet commands as whole processes on a 4,096 x 4,096 sheet of 4,096 colours:
// --colours --tiles (the census an author builds a table from) and --tiles (the DB lines of its
// 65,536 tiles), each against the same command on a 1,024 x 1,024 sheet: the time per pixel of
// the large sheet over that of the small one is 1 when the time is linear in the pixels.
// Arguments: pixdeck, optionally the rounds (default 5).
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "process_runs.h"

namespace {

constexpr int kColours = 4096;

// The colour of entry n of the sheets' palette: spread over the whole colour cube.
QRgb palette_colour(int n) {
    const unsigned value = static_cast<unsigned>(n) * 4093u & 0xFFFFFFu;
    return qRgb(static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                static_cast<int>(value >> 16 & 0xFF));
}

// A sheet of `side` x `side` pixels, each tile its own pattern of the palette's colours.
void write_sheet(const QString& path, int side) {
    QImage sheet(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        for (int x = 0; x < side; ++x) line[x] = palette_colour((x * 7 + y * 13) % kColours);
    }
    if (!sheet.save(path, "PNG")) {
        std::fprintf(stderr, "pixdeck sheet bench: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// A table with a row for every colour of the palette.
void write_table(const QString& path) {
    QByteArray table;
    for (int n = 0; n < kColours; ++n) {
        const QRgb colour = palette_colour(n);
        const int code = qRed(colour) + 256 * qGreen(colour) + 65536 * qBlue(colour);
        table +=
            "\"" + QByteArray::number(code) + "\"\r\n\"" + QByteArray::number(n % 256) + "\"\r\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(table) != table.size()) {
        std::fprintf(stderr, "pixdeck sheet bench: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PIXDECK [ROUNDS]\n", argv[0]);
        return 2;
    }
    const std::string pixdeck = argv[1];
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");

    QTemporaryDir folder;
    const auto in = [&](const char* name) {
        return folder.filePath(QString::fromLatin1(name)).toStdString();
    };
    write_table(QString::fromStdString(in("codes.txt")));
    write_sheet(QString::fromStdString(in("sheet1024.png")), 1024);
    write_sheet(QString::fromStdString(in("sheet4096.png")), 4096);

    bench::print_header();
    bool met = true;
    struct Command {
        const char* name;
        const char* mode;
    };
    for (const Command command :
         {Command{"--colours --tiles", "--colours"}, Command{"--tiles", "--convert"}}) {
        const auto times = bench::interleaved(
            {{pixdeck, command.mode, "--tiles", in("sheet4096.png"), "--table", in("codes.txt")},
             {pixdeck, command.mode, "--tiles", in("sheet1024.png"), "--table", in("codes.txt")}},
            rounds);
        std::vector<double> seconds;
        std::vector<double> per_pixel_large;
        std::vector<double> per_pixel_small;
        for (int round = 0; round < rounds; ++round) {
            const auto r = static_cast<std::size_t>(round);
            seconds.push_back(times[0][r] / 1000);
            per_pixel_large.push_back(times[0][r] * 1e6 / (4096.0 * 4096.0));
            per_pixel_small.push_back(times[1][r] * 1e6 / (1024.0 * 1024.0));
        }
        const std::string name = std::string("cli: pixdeck ") + command.name;
        met &= bench::print_figure({name + " of a 4096 x 4096 sheet of 4,096 colours", "s",
                                    bench::Target::at_most(1.5), seconds});
        met &= bench::print_figure(
            {name + ", ns per pixel of the 4096 sheet against the 1024 sheet", "ns",
             bench::Target::ratio_at_most(1.5), per_pixel_large, per_pixel_small});
    }
    return met ? 0 : 3;
}
