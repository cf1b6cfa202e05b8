// The converter's core without windows, on a full table of 32,767 rows: the lookup, Make Bin's
// conversion, and the table file written and read (as bytes in memory; the window figures
// include the disk).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "colour.h"
#include "colour_table.h"
#include "core_figures.h"
#include "db_lines.h"
#include "db_lines_reader.h"
#include "pixdeck_fixture.h"
#include "table_file.h"
#include "tiles.h"

namespace {

const pixdeck::ColourTable& heavy_table() {
    static const pixdeck::ColourTable table(bench::heavy_table_rows());
    return table;
}

// The first-match scan that the index stands in for, as a reference for what it saves.
const std::string& scan_replacement(const pixdeck::ColourTable& table, const std::string& code) {
    static const std::string none;
    for (const pixdeck::TableRow& row : table.rows()) {
        if (row.code == code) return row.replacement;
    }
    return none;
}

void BM_find_replacement_last_row(benchmark::State& state) {
    const auto& table = heavy_table();
    const std::string code = table.rows().back().code;
    for (auto _ : state) benchmark::DoNotOptimize(table.find_replacement(code).data());
}
BENCHMARK(BM_find_replacement_last_row);

void BM_find_replacement_missing(benchmark::State& state) {
    const auto& table = heavy_table();
    const std::string code = "16777216";
    for (auto _ : state) benchmark::DoNotOptimize(table.find_replacement(code).data());
}
BENCHMARK(BM_find_replacement_missing);

void BM_first_match_scan_last_row(benchmark::State& state) {
    const auto& table = heavy_table();
    const std::string code = table.rows().back().code;
    for (auto _ : state) benchmark::DoNotOptimize(scan_replacement(table, code).data());
}
BENCHMARK(BM_first_match_scan_last_row)->Unit(benchmark::kMicrosecond);

void BM_make_db_lines(benchmark::State& state) {
    const auto& table = heavy_table();
    const pixdeck::PicturePixels pixels = bench::heavy_picture();
    for (auto _ : state) {
        pixdeck::DbResult result = pixdeck::for_tests::make_db_lines(pixels, table);
        if (result.missing) state.SkipWithError("a colour of the picture is missing");
        benchmark::DoNotOptimize(result.text.data());
    }
}
BENCHMARK(BM_make_db_lines)->Unit(benchmark::kMicrosecond);

void BM_write_table_file(benchmark::State& state) {
    const auto& rows = heavy_table().rows();
    for (auto _ : state) {
        std::string bytes = pixdeck::write_table_file(rows);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_write_table_file)->Unit(benchmark::kMillisecond);

void BM_read_table_file(benchmark::State& state) {
    const std::string bytes = pixdeck::write_table_file(heavy_table().rows());
    for (auto _ : state) {
        pixdeck::TableFileContent content = pixdeck::read_table_file(bytes);
        if (content.rows.size() != heavy_table().rows().size()) {
            state.SkipWithError("the table did not read back whole");
        }
        benchmark::DoNotOptimize(content.rows.data());
    }
}
BENCHMARK(BM_read_table_file)->Unit(benchmark::kMillisecond);

// 4 MB of line ends before one row: each blank line is an empty item, so the reader stops at
// the row limit; a reader that rescanned the blank lines before each row took minutes here.
void BM_read_blank_line_table(benchmark::State& state) {
    const std::string bytes = std::string(4 * 1024 * 1024, '\n') + "\"255\"\r\n\"4\"\r\n";
    for (auto _ : state) {
        pixdeck::TableFileContent content = pixdeck::read_table_file(bytes);
        if (content.ok()) state.SkipWithError("the blank-line table was not refused");
        benchmark::DoNotOptimize(content.error.data());
    }
}
BENCHMARK(BM_read_blank_line_table)->Unit(benchmark::kMillisecond);

void BM_index_table(benchmark::State& state) {
    const auto rows = bench::heavy_table_rows();
    for (auto _ : state) {
        pixdeck::ColourTable table(rows);
        benchmark::DoNotOptimize(&table);
    }
}
BENCHMARK(BM_index_table)->Unit(benchmark::kMillisecond);

// "0", "0,0", "0,0,0": a text of `items` comma-joined items.
std::string comma_joined(int items) {
    std::string text = "0";
    for (int item = 1; item < items; ++item) text += ",0";
    return text;
}

// The texts 1 to W comma-joined items long.
pixdeck::ColourTable comma_table(int widest) {
    std::vector<pixdeck::TableRow> rows;
    for (int items = 1; items <= widest; ++items) {
        rows.push_back({std::to_string(items), comma_joined(items)});
    }
    return pixdeck::ColourTable(std::move(rows));
}

// The items in the value at pixel x of the line: every value W long, or a mix of widths.
using ValueWidth = int (*)(int x, int widest);

// A DB line of values of those widths over the table of texts 1 to W comma-joined items long,
// and 15 short lines after it: every place of the line begins up to W texts, so every split has
// to be weighed. A reader that tried the splits one by one took 44 s for such a line at
// W = 1000.
void read_comma_texts(benchmark::State& state, ValueWidth width) {
    const int widest = static_cast<int>(state.range(0));
    const pixdeck::ColourTable table = comma_table(widest);
    std::string text = "DB        ";
    // The texts are all alike, so the line may split otherwise than written; its items stay.
    int items = 0;
    for (int x = 0; x < pixdeck::kPictureSize; ++x) {
        if (x > 0) text += ',';
        text += comma_joined(width(x, widest));
        items += width(x, widest);
    }
    text += "\r\n";
    for (int y = 1; y < pixdeck::kPictureSize; ++y) {
        text += "DB        " + comma_joined(pixdeck::kPictureSize) + "\r\n";
    }
    for (auto _ : state) {
        pixdeck::DbReadResult read = pixdeck::read_db_lines(text, table);
        int read_items = 0;
        for (int x = 0; read.ok() && x < pixdeck::kPictureSize; ++x) {
            read_items += read.pixels.at(x, 0);
        }
        if (!read.ok() || read_items != items) {
            state.SkipWithError("the line did not read back to its items");
        }
        benchmark::DoNotOptimize(&read);
    }
}

void BM_read_db_lines_widest_comma_texts(benchmark::State& state) {
    read_comma_texts(state, [](int, int widest) { return widest; });
}
BENCHMARK(BM_read_db_lines_widest_comma_texts)->Arg(1000)->Unit(benchmark::kMillisecond);

// Widths from 1 to W: the count of pieces then rules out few splits.
void BM_read_db_lines_mixed_comma_texts(benchmark::State& state) {
    read_comma_texts(state, [](int x, int widest) { return 1 + (x * 61 + widest / 3) % widest; });
}
BENCHMARK(BM_read_db_lines_mixed_comma_texts)
    ->Arg(256)
    ->Arg(512)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

// What --reverse --tiles reads of a sheet of 1,024 tiles (512 x 512 pixels) as --tiles --label
// wrote it: every tile with its label and comment lines, each pixel one of 256 colours.
void BM_read_db_tiles_sheet(benchmark::State& state) {
    std::vector<pixdeck::TableRow> rows;
    for (int value = 0; value < 256; ++value) {
        rows.push_back({std::to_string(value * 65793), std::to_string(value)});
    }
    const pixdeck::ColourTable table(rows);
    const std::vector<pixdeck::TileOrigin> origins = pixdeck::tile_origins(512, 512);
    const pixdeck::SheetResult sheet = pixdeck::make_sheet_db_lines(
        origins,
        [](pixdeck::TileOrigin origin) {
            pixdeck::PicturePixels pixels;
            for (int y = 0; y < pixdeck::kPictureSize; ++y) {
                for (int x = 0; x < pixdeck::kPictureSize; ++x) {
                    pixels.set(x, y, ((origin.x + x * 7 + origin.y + y) % 256) * 65793);
                }
            }
            return pixels;
        },
        table, true, "TILE");
    for (auto _ : state) {
        const pixdeck::DbTilesResult read = pixdeck::read_db_tiles(sheet.text, table, 1024);
        if (!read.ok() || read.tiles.size() != origins.size()) {
            state.SkipWithError("the sheet did not read back to its tiles");
        }
        benchmark::DoNotOptimize(&read);
    }
}
BENCHMARK(BM_read_db_tiles_sheet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    using bench::Target;
    const Target report = Target::report_only();
    return bench::run_core_figures(
        argc, argv,
        {{"BM_find_replacement_last_row", "pixdeck core: find_replacement, last of 32,767 rows", "",
          report},
         {"BM_find_replacement_missing", "pixdeck core: find_replacement, code in no row", "",
          report},
         {"BM_first_match_scan_last_row", "pixdeck core: first-match scan to the last row (ref.)",
          "", report},
         {"BM_make_db_lines", "pixdeck core: make_db_lines, 256 colours in the last rows", "",
          report},
         {"BM_write_table_file", "pixdeck core: write_table_file, 32,767 rows to bytes", "",
          report},
         {"BM_read_table_file", "pixdeck core: read_table_file, 32,767 rows from bytes", "",
          report},
         {"BM_read_blank_line_table",
          "pixdeck core: read_table_file, 4 MB of line ends before one row", "", report},
         {"BM_index_table", "pixdeck core: a ColourTable of 32,767 rows built and indexed", "",
          report},
         {"BM_read_db_lines_widest_comma_texts/1000",
          "pixdeck core: read_db_lines, a line of 16 values of 1000 of texts 1 to 1000", "",
          Target::at_most(1000)},
         {"BM_read_db_lines_mixed_comma_texts/256",
          "pixdeck core: read_db_lines, a line of values 1 to 256 of texts 1 to 256", "", report},
         {"BM_read_db_lines_mixed_comma_texts/512",
          "pixdeck core: read_db_lines, a line of values 1 to 512 of texts 1 to 512", "", report},
         {"BM_read_db_lines_mixed_comma_texts/1000",
          "pixdeck core: read_db_lines, a line of values 1 to 1000 of texts 1 to 1000", "",
          Target::at_most(1000)},
         {"BM_read_db_tiles_sheet",
          "pixdeck core: read_db_tiles, a sheet of 1,024 tiles as --tiles --label writes it", "",
          report}});
}
