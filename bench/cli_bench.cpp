// Both command lines as whole processes, each figure beside its floor in interleaved rounds (the
// order turning each round), every run's output compared with the bytes or pixels expected:
// - the text commands (mazeplot --code, --check, --update) against a Qt Core program that reads
//   the same files;
// - the picture input and DB-line commands (pixdeck --convert, --colours, --reverse) against a
//   Qt Gui program that decodes the same picture, or writes the same 16 x 16 PNG;
// - the picture output (mazeplot --render) against a Qt Gui program that draws the same 1,160
//   tiles and writes a pixel-identical PNG;
// - the peers our users know, on the same level as the Tiled map that mazeplot --tmx writes:
//   mazeplot --code against `tiled --export-map csv` and mazeplot --render against
//   `tmxrasterizer`;
// - pixdeck --tiles of a 4,096 x 4,096 sheet, and its time per tile against a 1,024 x 1,024
//   sheet (1 when the time is linear in the tiles).
// A command that this build does not have yet is named and passed by.
//
// usage: bench_cli MAZEPLOT PIXDECK CORE_FLOOR LINKED_FLOOR PICTURE_FLOOR [ROUNDS]
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "cell_text.h"
#include "colour.h"
#include "colour_table.h"
#include "db_lines.h"
#include "field_geometry.h"
#include "image_list.h"
#include "level_code_writer.h"
#include "level_grid.h"
#include "level_sheet.h"
#include "mazeplot_fixture.h"
#include "sheet_font.h"

extern char** environ;

namespace {

using bench::Target;

constexpr double kTextRatio = 1.2;
constexpr double kTextconvRatio = 1.5;
constexpr double kPictureInputRatio = 1.25;
constexpr double kPictureOutputRatio = 1.1;
constexpr double kTiledCsvRatio = 0.2;
constexpr double kRasterizerRatio = 0.75;

// The tileset's order of the five cell pictures, as a Tiled map of a level holds them.
constexpr mazeplot::Kind kTileKinds[] = {mazeplot::Kind::Empty, mazeplot::Kind::Stone,
                                         mazeplot::Kind::Head, mazeplot::Kind::Apple,
                                         mazeplot::Kind::Mine};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "cli bench: %s\n", what.c_str());
    std::exit(1);
}

QByteArray read_bytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

ino_t inode_of(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) fail("cannot stat " + path);
    return status.st_ino;
}

void write_bytes(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        fail("cannot write " + path);
    }
}

void write_png(const std::string& path, const QImage& image) {
    if (!image.save(QString::fromStdString(path), "PNG")) fail("cannot write " + path);
}

// Whether the PNG at `path` holds exactly the pixels of `expected`, alpha included.
bool png_holds(const std::string& path, const QImage& expected) {
    const QByteArray bytes = read_bytes(path);
    const QImage image = QImage::fromData(bytes, "PNG");
    return !image.isNull() && image.convertToFormat(QImage::Format_ARGB32) ==
                                  expected.convertToFormat(QImage::Format_ARGB32);
}

// One process to run: its arguments, the environment it adds, what to do before each run
// (untimed), and the check of its output after each run: empty when it is right.
struct Command {
    std::string name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    std::function<void()> prepare;
    std::function<std::string(const QByteArray& out)> check;
};

class Runner {
  public:
    explicit Runner(std::string folder) : folder_(std::move(folder)) {}

    // The wall time of one run in milliseconds; a run that fails or gives the wrong output ends
    // the bench with what it printed.
    double run(const Command& command) const {
        if (command.prepare) command.prepare();
        const std::string out = folder_ + "/stdout";
        const std::string err = folder_ + "/stderr";
        std::vector<char*> arguments;
        for (const std::string& argument : command.arguments)
            arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        std::vector<std::string> environment_text = command.environment;
        for (char** entry = environ; *entry != nullptr; ++entry) environment_text.push_back(*entry);
        std::vector<char*> environment;
        for (std::string& entry : environment_text) environment.push_back(entry.data());
        environment.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(),
                                        environment.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) fail("cannot start " + command.arguments[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        const auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            fail(command.name + " failed:\n" + read_bytes(err).toStdString());
        }
        if (command.check) {
            const std::string fault = command.check(read_bytes(out));
            if (!fault.empty()) fail(command.name + ": " + fault);
        }
        return std::chrono::duration<double, std::milli>(end - start).count();
    }

    // `rounds` runs of each command, the order turning every round so that drift in the
    // machine's load falls on all alike; after one untimed round that warms the caches.
    std::vector<std::vector<double>> interleaved(const std::vector<Command>& commands,
                                                 int rounds) const {
        for (const Command& command : commands) run(command);
        std::vector<std::vector<double>> times(commands.size());
        for (int round = 0; round < rounds; ++round) {
            for (std::size_t k = 0; k < commands.size(); ++k) {
                const std::size_t c = round % 2 == 0 ? k : commands.size() - 1 - k;
                times[c].push_back(run(commands[c]));
            }
        }
        return times;
    }

  private:
    std::string folder_;
};

// The output is `expected`, byte for byte.
std::function<std::string(const QByteArray&)> output_is(QByteArray expected) {
    return [expected](const QByteArray& out) -> std::string {
        if (out == expected) return {};
        return "printed " + std::to_string(out.size()) + " bytes that are not the " +
               std::to_string(expected.size()) + " expected";
    };
}

// The output is that of the first run, which `first_is_right` judges.
std::function<std::string(const QByteArray&)> output_as_first(
    std::function<std::string(const QByteArray&)> first_is_right) {
    auto first = std::make_shared<std::optional<QByteArray>>();
    return [first, first_is_right](const QByteArray& out) -> std::string {
        if (!*first) {
            if (std::string fault = first_is_right(out); !fault.empty()) return fault;
            *first = out;
            return {};
        }
        return out == **first ? std::string() : "printed other bytes than in its first run";
    };
}

// The PNG at `path` holds `expected`'s pixels.
std::function<std::string(const QByteArray&)> png_is(std::string path, QImage expected) {
    return [path, expected](const QByteArray&) -> std::string {
        return png_holds(path, expected) ? std::string()
                                         : "wrote a picture other than the level's pixels";
    };
}

// What a floor prints: the bytes it read, and for pictures the pixels decoded.
std::function<std::string(const QByteArray&)> floor_read(std::vector<std::string> files,
                                                         qint64 pixels = -1) {
    return [files, pixels](const QByteArray& out) {
        qint64 bytes = 0;
        for (const std::string& file : files) bytes += read_bytes(file).size();
        QByteArray expected = QByteArray::number(bytes);
        if (pixels >= 0) expected += ' ' + QByteArray::number(pixels);
        return output_is(expected + '\n')(out);
    };
}

// Whether `program --help` names `option`: a command this build has.
bool has_option(const Runner& runner, const std::string& program, const std::string& option) {
    bool named = false;
    runner.run({program + " --help", {program, "--help"}, {}, {}, [&](const QByteArray& out) {
                    named = out.contains(QByteArray::fromStdString(option + " "));
                    return std::string();
                }});
    return named;
}

// A sheet of `side` x `side` pixels in the four colours of the table, a different pattern in
// each tile, so that the decoder and the converter see a real sprite sheet.
QImage sheet_picture(int side) {
    const QRgb colours[] = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255)};
    QImage sheet(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int tile = (y / 16) * (side / 16) + x / 16;
            line[x] = colours[((x % 16) * (y % 16) + tile) % 4];
        }
    }
    return sheet;
}

pixdeck::PicturePixels sprite_pixels(const QImage& picture) {
    pixdeck::PicturePixels pixels;
    for (int y = 0; y < pixdeck::kPictureSize; ++y) {
        for (int x = 0; x < pixdeck::kPictureSize; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            pixels.set(x, y, pixdeck::colour_value(qRed(pixel), qGreen(pixel), qBlue(pixel)));
        }
    }
    return pixels;
}

int tile_of(mazeplot::Kind kind) {
    for (int tile = 0; tile < 5; ++tile) {
        if (kTileKinds[tile] == kind) return tile;
    }
    fail("a kind without a tile");
}

// Tiled's CSV of the map: each row's tile numbers, from 0, joined by commas.
std::string csv_fault(const QByteArray& out, const QByteArray& cells) {
    const QList<QByteArray> rows = out.trimmed().split('\n');
    if (rows.size() != mazeplot::kRows) return "printed no 29 rows of tiles";
    for (int row = 0; row < mazeplot::kRows; ++row) {
        const QList<QByteArray> tiles = rows[row].trimmed().split(',');
        if (tiles.size() != mazeplot::kColumns) return "printed a row without 40 tiles";
        for (int column = 0; column < mazeplot::kColumns; ++column) {
            if (tiles[column].toInt() != cells[row * mazeplot::kColumns + column]) {
                return "printed another tile than the level's";
            }
        }
    }
    return {};
}

struct Figures {
    bool met = true;
    // Prints the figure of `times[0]` against `times[1]`.
    void ratio(const std::string& name, const std::vector<std::vector<double>>& times,
               std::size_t against, Target target) {
        met &= bench::print_figure({name, "ms", target, times[0], times[against]});
    }
    // Prints, not judged, the command `times[0]` and its Qt floor `times[floor]` each against
    // the C program `times[physical]` that makes the same reads and writes: what Qt costs.
    void physical(const std::string& what, const std::vector<std::vector<double>>& times,
                  std::size_t floor, std::size_t physical) {
        bench::print_figure({"cli: " + what + ", vs. C making its reads and writes", "ms",
                             Target::report_only(), times[0], times[physical]});
        bench::print_figure(
            {"cli: Qt floor of " + what + ", vs. C making the same reads and writes", "ms",
             Target::report_only(), times[floor], times[physical]});
    }
};

// The bytes of `image` as a PNG: what the physical floor of a picture command writes.
std::string png_size(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        fail("cannot make a PNG");
    return std::to_string(bytes.size());
}

// The physical floor's run that writes `bytes` bytes to `out` after reading `inputs`; its check
// is the bytes it read and the size of what it wrote.
Command physical_out(const std::string& physical, const std::string& out, const std::string& bytes,
                     const std::vector<std::string>& inputs) {
    std::vector<std::string> arguments{physical, "--out", out, bytes};
    arguments.insert(arguments.end(), inputs.begin(), inputs.end());
    return {"the physical floor",
            arguments,
            {},
            {},
            [read = floor_read(inputs), out, bytes](const QByteArray& printed) {
                if (std::string fault = read(printed); !fault.empty()) return fault;
                return std::to_string(read_bytes(out).size()) == bytes
                           ? std::string()
                           : std::string("wrote another count of bytes");
            }};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 8) {
        std::fprintf(stderr,
                     "usage: %s MAZEPLOT PIXDECK CORE_FLOOR LINKED_FLOOR PICTURE_FLOOR ROUNDS "
                     "PHYSICAL_FLOOR\n",
                     argv[0]);
        return 2;
    }
    const std::string mazeplot = argv[1];
    const std::string pixdeck = argv[2];
    const std::string floor = argv[3];
    const std::string linked_floor = argv[4];
    const std::string picture_floor = argv[5];
    const int rounds = std::atoi(argv[6]);
    const std::string physical = argv[7];
    // The command lines need no display; the peers are told to use none.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");

    QTemporaryDir folder;
    if (!folder.isValid()) fail("no temporary folder");
    const auto in = [&](const char* name) {
        return folder.filePath(QString::fromLatin1(name)).toStdString();
    };
    QDir(folder.path()).mkpath(QStringLiteral("home"));
    const std::vector<std::string> peer_environment{"QT_QPA_PLATFORM=offscreen",
                                                    "HOME=" + in("home")};
    const Runner runner(folder.path().toStdString());

    // The level, its code, its cells, its picture, and the same level as a Tiled map.
    mazeplot::LevelGrid grid;
    bench::paint_mixed_field(grid);
    const QByteArray code = QByteArray::fromStdString(mazeplot::level_code(grid, "LEVEL_1"));
    write_bytes(in("level.inc"), code);
    QByteArray cells;
    for (int cell = 1; cell <= mazeplot::kCellCount; ++cell) {
        cells += static_cast<char>(tile_of(grid.cell_kind(cell)));
    }
    write_bytes(in("cells.bin"), cells);
    const mazeplot::ImageList pictures;
    QImage tiles(5 * 16, 16, QImage::Format_RGB32);
    for (int tile = 0; tile < 5; ++tile) {
        const QImage& picture = pictures.picture(kTileKinds[tile]);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) tiles.setPixel(tile * 16 + x, y, picture.pixel(x, y));
        }
    }
    QImage field(mazeplot::kColumns * 16, mazeplot::kRows * 16, QImage::Format_RGB32);
    for (int cell = 0; cell < mazeplot::kCellCount; ++cell) {
        const int tile = cells[cell];
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                field.setPixel(cell % mazeplot::kColumns * 16 + x,
                               cell / mazeplot::kColumns * 16 + y, tiles.pixel(tile * 16 + x, y));
            }
        }
    }
    // The same level as a Tiled map, as mazeplot --tmx writes it, its tileset's picture beside it.
    const bool has_tmx = has_option(runner, mazeplot, "--tmx");
    if (has_tmx) {
        runner.run({"mazeplot --tmx",
                    {mazeplot, "--tmx", in("level.inc"), "-o", in("level.tmx")},
                    {},
                    {},
                    png_is(in("mazeplot-cells.png"), tiles)});
    } else {
        write_png(in("mazeplot-cells.png"), tiles);
    }

    // The sprite, the table that holds its colours, its DB lines and its pixels as words.
    const QByteArray table_text =
        "\"16777215\"\r\n\"0\"\r\n\"0\"\r\n\"1\"\r\n\"255\"\r\n\"2\"\r\n\"16711680\"\r\n\"3\"\r\n";
    write_bytes(in("color_codes.txt"), table_text);
    const QImage sprite = sheet_picture(16);
    write_png(in("sprite.png"), sprite);
    const pixdeck::DbResult lines = pixdeck::for_tests::make_db_lines(
        sprite_pixels(sprite),
        pixdeck::ColourTable({{"16777215", "0"}, {"0", "1"}, {"255", "2"}, {"16711680", "3"}}));
    if (lines.missing || !lines.refusal.empty()) fail("the sprite's colours are not in the table");
    const QByteArray sprite_lines = QByteArray::fromStdString(lines.text);
    write_bytes(in("sprite.inc"), sprite_lines);
    QByteArray sprite_words;
    for (int y = 0; y < 16; ++y) {
        sprite_words.append(reinterpret_cast<const char*>(sprite.constScanLine(y)), 16 * 4);
    }
    write_bytes(in("sprite.raw"), sprite_words);
    write_png(in("sheet1024.png"), sheet_picture(1024));
    write_png(in("sheet4096.png"), sheet_picture(4096));

    bench::print_header();
    Figures figures;
    const auto level_files = std::vector<std::string>{in("level.inc")};
    const auto read_floor = [&](const std::vector<std::string>& files) {
        std::vector<std::string> arguments{floor};
        arguments.insert(arguments.end(), files.begin(), files.end());
        return Command{"the Qt Core floor", arguments, {}, {}, floor_read(files)};
    };
    const auto physical_read = [&](const std::vector<std::string>& files) {
        Command command = read_floor(files);
        command.name = "the physical floor";
        command.arguments[0] = physical;
        return command;
    };
    const auto linked_read_floor = [&](const std::vector<std::string>& files) {
        Command command = read_floor(files);
        command.name = "the Qt Core floor linked to Qt Widgets";
        command.arguments[0] = linked_floor;
        return command;
    };

    // The text commands.
    const Command code_command{
        "mazeplot --code", {mazeplot, "--code", in("level.inc")}, {}, {}, output_is(code)};
    {
        // The physical floor reads the file and prints its bytes, as many as the code's.
        const Command echo{
            "the physical floor", {physical, "--echo", in("level.inc")}, {}, {}, output_is(code)};
        const auto times = runner.interleaved(
            {code_command, read_floor(level_files), linked_read_floor(level_files), echo}, rounds);
        figures.ratio("cli: mazeplot --code, one level, vs. Qt Core reading it", times, 1,
                      Target::ratio_at_most(kTextRatio));
        figures.ratio("cli: mazeplot --code, one level, vs. the same linked to Qt Widgets", times,
                      2, Target::report_only());
        figures.physical("mazeplot --code, one level", times, 1, 3);
    }
    {
        int apples = 0;
        for (int cell = 1; cell <= mazeplot::kCellCount; ++cell) {
            apples += grid.cell_kind(cell) == mazeplot::Kind::Apple;
        }
        const QByteArray apple_count = QByteArray::number(apples) + " apple";
        const Command check{"mazeplot --check",
                            {mazeplot, "--check", in("level.inc")},
                            {},
                            {},
                            output_as_first([apple_count](const QByteArray& out) {
                                return out.contains("LEVEL_1") && out.contains(apple_count)
                                           ? std::string()
                                           : "printed no line with the label and the apples";
                            })};
        const auto times = runner.interleaved(
            {check, read_floor(level_files), physical_read(level_files)}, rounds);
        figures.ratio("cli: mazeplot --check, one level, vs. Qt Core reading it", times, 1,
                      Target::ratio_at_most(kTextRatio));
        figures.physical("mazeplot --check, one level", times, 1, 2);
    }
    if (has_option(runner, mazeplot, "--text")) {
        // The textconv git runs on each side of a diff, against --check of the same file.
        const QByteArray first_row = QByteArray::fromStdString(
            mazeplot::field_text(grid.cells()).substr(0, mazeplot::kColumns + 1));
        const Command text{"mazeplot --text",
                           {mazeplot, "--text", in("level.inc")},
                           {},
                           {},
                           [first_row](const QByteArray& out) {
                               return out.startsWith("LEVEL_1 (") && out.contains(first_row)
                                          ? std::string()
                                          : "printed no label line and first row of cells";
                           }};
        const Command check{"mazeplot --check", {mazeplot, "--check", in("level.inc")}, {}, {}, {}};
        const auto times = runner.interleaved({text, check}, rounds);
        figures.ratio("cli: mazeplot --text, one level, vs. mazeplot --check of it", times, 1,
                      Target::ratio_at_most(kTextconvRatio));
    }
    if (has_option(runner, mazeplot, "--update")) {
        // A game's source with two levels; the second is written over from level.inc.
        mazeplot::LevelGrid empty;
        const QByteArray old_block =
            QByteArray::fromStdString(mazeplot::level_code(empty, "LEVEL_1"));
        const QByteArray other = QByteArray::fromStdString(mazeplot::level_code(empty, "LEVEL_0"));
        const QByteArray head = "segment LEVEL_SEG\r\n";
        const QByteArray source = head + other + "\r\n" + old_block + "\r\n; end\r\n";
        const QByteArray updated = head + other + "\r\n" + code + "\r\n; end\r\n";
        const std::string target = in("game.asm");
        const Command update{"mazeplot --update",
                             {mazeplot, "--update", target, "--from", in("level.inc")},
                             {},
                             [target, source] { write_bytes(target, source); },
                             [target, updated](const QByteArray&) {
                                 return read_bytes(target) == updated
                                            ? std::string()
                                            : "left the game's source other than expected";
                             }};
        // The least a command that changes a file in place must do: read both files and write
        // the source whole or not at all (QSaveFile: a new file, fdatasync, rename). Its save is
        // checked: the source is a new file (another inode) holding the bytes written.
        Command save_floor = read_floor({target, in("level.inc")});
        save_floor.name = "the Qt Core floor that saves";
        save_floor.arguments.insert(save_floor.arguments.begin() + 1, "--save");
        const auto inode_before = std::make_shared<ino_t>(0);
        save_floor.prepare = [target, source, inode_before] {
            write_bytes(target, source);
            *inode_before = inode_of(target);
        };
        save_floor.check = [read_check = save_floor.check, target, source,
                            inode_before](const QByteArray& out) {
            if (std::string fault = read_check(out); !fault.empty()) return fault;
            if (inode_of(target) == *inode_before) return std::string("did not save the source");
            return read_bytes(target) == source ? std::string()
                                                : std::string("saved other bytes than it read");
        };
        // The same save in C: a new file, fdatasync, rename; checked as the Qt floor's is.
        Command physical_save = save_floor;
        physical_save.name = "the physical floor that saves";
        physical_save.arguments[0] = physical;
        const auto times = runner.interleaved(
            {update, read_floor({target, in("level.inc")}), save_floor, physical_save}, rounds);
        // Against the floor that only reads, the save alone (fdatasync above all) is about 1.2 of
        // the floor, so that figure is shown beside the one judged.
        figures.ratio("cli: mazeplot --update, one level in a source, vs. Qt Core reading both",
                      times, 1, Target::report_only());
        figures.ratio("cli: mazeplot --update, vs. Qt Core reading both and saving the source",
                      times, 2, Target::ratio_at_most(kTextRatio));
        figures.physical("mazeplot --update, one level in a source", times, 2, 3);
    } else {
        std::printf("cli: mazeplot --update is not in this build\n");
    }

    // The picture input and the DB lines.
    {
        const std::vector<std::string> inputs{in("sprite.png"), in("color_codes.txt")};
        const Command convert{
            "pixdeck --convert",
            {pixdeck, "--convert", in("sprite.png"), "--table", in("color_codes.txt")},
            {},
            {},
            output_is(sprite_lines)};
        std::vector<std::string> decode{picture_floor, "decode"};
        decode.insert(decode.end(), inputs.begin(), inputs.end());
        const auto times =
            runner.interleaved({convert,
                                {"the picture floor", decode, {}, {}, floor_read(inputs, 256)},
                                linked_read_floor(inputs),
                                physical_read(inputs)},
                               rounds);
        figures.ratio("cli: pixdeck --convert, one sprite, vs. Qt Gui decoding it", times, 1,
                      Target::ratio_at_most(kPictureInputRatio));
        figures.ratio("cli: pixdeck --convert, one sprite, vs. Qt Core linked to Qt Widgets", times,
                      2, Target::report_only());
        figures.physical("pixdeck --convert, one sprite", times, 1, 3);
    }
    if (has_option(runner, pixdeck, "--colours")) {
        const std::vector<std::string> inputs{in("sprite.png"), in("color_codes.txt")};
        const Command colours{
            "pixdeck --colours",
            {pixdeck, "--colours", in("sprite.png"), "--table", in("color_codes.txt")},
            {},
            {},
            output_as_first([](const QByteArray& out) {
                return out.contains("#FF0000") || out.contains("#ff0000")
                           ? std::string()
                           : "listed no red of the sprite";
            })};
        std::vector<std::string> decode{picture_floor, "decode"};
        decode.insert(decode.end(), inputs.begin(), inputs.end());
        const auto times =
            runner.interleaved({colours,
                                {"the picture floor", decode, {}, {}, floor_read(inputs, 256)},
                                physical_read(inputs)},
                               rounds);
        figures.ratio("cli: pixdeck --colours, one sprite, vs. Qt Gui decoding it", times, 1,
                      Target::ratio_at_most(kPictureInputRatio));
        figures.physical("pixdeck --colours, one sprite", times, 1, 2);
    } else {
        std::printf("cli: pixdeck --colours is not in this build\n");
    }
    {
        const std::string out = in("reverse.png");
        const std::string floor_out = in("reverse-floor.png");
        const Command reverse{
            "pixdeck --reverse",
            {pixdeck, "--reverse", in("sprite.inc"), "--table", in("color_codes.txt"), "-o", out},
            {},
            {},
            png_is(out, sprite)};
        const Command encode{"the picture floor",
                             {picture_floor, "encode", in("sprite.inc"), in("color_codes.txt"),
                              in("sprite.raw"), floor_out},
                             {},
                             {},
                             png_is(floor_out, sprite)};
        const auto times =
            runner.interleaved({reverse, encode,
                                physical_out(physical, in("reverse-physical.png"), png_size(sprite),
                                             {in("sprite.inc"), in("color_codes.txt")})},
                               rounds);
        figures.ratio("cli: pixdeck --reverse, one sprite's lines, vs. Qt Gui writing its PNG",
                      times, 1, Target::ratio_at_most(kPictureInputRatio));
        figures.physical("pixdeck --reverse, one sprite's lines", times, 1, 2);
    }

    // The picture output.
    {
        const std::string out = in("render.png");
        const std::string floor_out = in("render-floor.png");
        const Command render{"mazeplot --render",
                             {mazeplot, "--render", in("level.inc"), "-o", out},
                             {},
                             {},
                             png_is(out, field)};
        const Command draw{"the picture floor",
                           {picture_floor, "render", in("level.inc"), in("cells.bin"),
                            in("mazeplot-cells.png"), floor_out},
                           {},
                           {},
                           png_is(floor_out, field)};
        const auto times = runner.interleaved(
            {render, draw,
             physical_out(physical, in("render-physical.png"), png_size(field),
                          {in("level.inc"), in("cells.bin"), in("mazeplot-cells.png")})},
            rounds);
        figures.ratio("cli: mazeplot --render, one level, vs. Qt Gui drawing its tiles to a PNG",
                      times, 1, Target::ratio_at_most(kPictureOutputRatio));
        figures.physical("mazeplot --render, one level", times, 1, 2);
    }

    if (has_option(runner, mazeplot, "--sheet")) {
        // A game's source of eight levels, one row of the sheet, each a little different.
        std::vector<mazeplot::LevelGrid> grids(mazeplot::kSheetColumns);
        QByteArray source;
        QByteArray sheet_cells;
        std::vector<mazeplot::SheetLevel> levels;
        for (std::size_t k = 0; k < grids.size(); ++k) {
            bench::paint_mixed_field(grids[k]);
            for (int cell = 1; cell <= mazeplot::kCellCount; ++cell) {
                if (cell != mazeplot::kHeadCell && cell % static_cast<int>(k + 2) == 0) {
                    grids[k].place_kind(cell, mazeplot::Kind::Empty);
                }
            }
            const std::string label = "LEVEL_" + std::to_string(k + 1);
            source += QByteArray::fromStdString(mazeplot::level_code(grids[k], label)) + "\r\n";
            for (int cell = 1; cell <= mazeplot::kCellCount; ++cell) {
                sheet_cells += static_cast<char>(tile_of(grids[k].cell_kind(cell)));
            }
            levels.push_back({&grids[k], label});
        }
        write_bytes(in("game.inc"), source);
        write_bytes(in("sheet-cells.bin"), sheet_cells);
        const QImage expected = mazeplot::render_sheet(levels);
        // The label strips under the fields, which the floor lays in as they are.
        const int label_height = mazeplot::kGlyphHeight + 4;
        const int field_width = mazeplot::kFieldWidth / mazeplot::kSheetScale;
        const int field_height = mazeplot::kFieldHeight / mazeplot::kSheetScale;
        QByteArray strips;
        for (std::size_t k = 0; k < levels.size(); ++k) {
            const QImage strip =
                expected
                    .copy(mazeplot::kSheetGap +
                              static_cast<int>(k) * (field_width + mazeplot::kSheetGap),
                          mazeplot::kSheetGap + field_height, field_width, label_height)
                    .convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < strip.height(); ++y) {
                strips.append(reinterpret_cast<const char*>(strip.constScanLine(y)),
                              field_width * 4);
            }
        }
        write_bytes(in("labels.raw"), strips);
        const std::string out = in("sheet.png");
        const std::string floor_out = in("sheet-floor.png");
        const Command sheet{"mazeplot --sheet",
                            {mazeplot, "--sheet", in("game.inc"), "-o", out},
                            {},
                            {},
                            png_is(out, expected)};
        const Command draw{
            "the picture floor",
            {picture_floor, "sheet", in("game.inc"), in("sheet-cells.bin"),
             in("mazeplot-cells.png"), in("labels.raw"), std::to_string(label_height), floor_out},
            {},
            {},
            png_is(floor_out, expected)};
        const auto times =
            runner.interleaved({sheet, draw,
                                physical_out(physical, in("sheet-physical.png"), png_size(expected),
                                             {in("game.inc"), in("sheet-cells.bin"),
                                              in("mazeplot-cells.png"), in("labels.raw")})},
                               rounds);
        figures.ratio("cli: mazeplot --sheet, eight levels, vs. Qt Gui drawing them to a PNG",
                      times, 1, Target::ratio_at_most(kPictureOutputRatio));
        figures.physical("mazeplot --sheet, eight levels", times, 1, 2);
    } else {
        std::printf("cli: mazeplot --sheet is not in this build\n");
    }

    // The peers, on the same level as a Tiled map.
    if (!has_tmx) {
        std::printf("cli: mazeplot --tmx is not in this build; the peers are passed by\n");
    } else if (access("/usr/bin/tiled", X_OK) == 0 && access("/usr/bin/tmxrasterizer", X_OK) == 0) {
        const std::string csv = in("level.csv");
        const Command export_csv{
            "tiled --export-map csv",
            {"/usr/bin/tiled", "--export-map", "csv", in("level.tmx"), csv},
            peer_environment,
            {},
            [csv, cells](const QByteArray&) { return csv_fault(read_bytes(csv), cells); }};
        const auto code_times = runner.interleaved({code_command, export_csv}, rounds);
        figures.ratio("cli: mazeplot --code, one level, vs. tiled --export-map csv of its map",
                      code_times, 1, Target::ratio_at_most(kTiledCsvRatio));

        const std::string out = in("render.png");
        const std::string peer_out = in("render-tiled.png");
        const Command render{"mazeplot --render",
                             {mazeplot, "--render", in("level.inc"), "-o", out},
                             {},
                             {},
                             png_is(out, field)};
        const Command rasterize{"tmxrasterizer",
                                {"/usr/bin/tmxrasterizer", in("level.tmx"), peer_out},
                                peer_environment,
                                {},
                                png_is(peer_out, field)};
        const auto render_times = runner.interleaved({render, rasterize}, rounds);
        figures.ratio("cli: mazeplot --render, one level, vs. tmxrasterizer of its map",
                      render_times, 1, Target::ratio_at_most(kRasterizerRatio));
    } else {
        std::printf("cli: Tiled's tools are not installed; the peers are passed by\n");
    }

    // A whole sheet: each run prints what its first run printed, which starts with the first
    // tile's comment line and that tile's DB lines.
    const auto sheet_command = [&](const char* sheet, int tile_count) {
        const QByteArray start = "; tile 0 at 0, 0\r\n" + sprite_lines;
        return Command{
            std::string("pixdeck --convert --tiles ") + sheet,
            {pixdeck, "--convert", "--tiles", in(sheet), "--table", in("color_codes.txt")},
            {},
            {},
            output_as_first([tile_count, start](const QByteArray& out) {
                return out.count("\r\n; tile ") + 1 == tile_count && out.startsWith(start)
                           ? std::string()
                           : "printed another count of tiles";
            })};
    };
    const int sheet_rounds = 5;
    const auto sheets = runner.interleaved(
        {sheet_command("sheet4096.png", 65536), sheet_command("sheet1024.png", 4096)},
        sheet_rounds);
    std::vector<double> seconds;
    std::vector<double> per_tile_large;
    std::vector<double> per_tile_small;
    for (int round = 0; round < sheet_rounds; ++round) {
        seconds.push_back(sheets[0][static_cast<std::size_t>(round)] / 1000);
        per_tile_large.push_back(sheets[0][static_cast<std::size_t>(round)] * 1000 / 65536);
        per_tile_small.push_back(sheets[1][static_cast<std::size_t>(round)] * 1000 / 4096);
    }
    figures.met &=
        bench::print_figure({"cli: pixdeck --tiles of a 4096 x 4096 sheet (65,536 tiles)", "s",
                             Target::at_most(2.0), seconds});
    figures.met &=
        bench::print_figure({"cli: --tiles time per tile, 65,536 tiles against 4,096 (linear: 1)",
                             "us", Target::ratio_at_most(1.5), per_tile_large, per_tile_small});
    return figures.met ? 0 : 3;
}
