// Feeds any bytes to the level block reader as a source text and checks what it may report:
// blocks in order inside the text, findings inside the text, and a block without findings
// read by the load window exactly as the assembler reads it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "common/asm/source_lines.h"
#include "level_blocks.h"

namespace {

using namespace mazeplot;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kMarkWarning = "nasm reads the byte order mark";

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "level blocks fuzz: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The source in libFuzzer's own buffer, so that a read past its end is caught.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<common::SourceLine> lines = common::split_lines(text);
    const std::vector<LevelBlock> blocks = read_level_blocks(text);

    std::size_t next_free = 0;
    for (const LevelBlock& block : blocks) {
        check(block.line_count >= 1, "a block covers no line");
        check(block.first_line >= next_free, "blocks overlap or run backwards");
        check(block.first_line + block.line_count <= lines.size(), "a block runs past the text");
        next_free = block.first_line + block.line_count;
        check(block.cells[kHeadCell] == Kind::Head, "the head cell is no head");
        for (const Diagnostic& d : block.diagnostics) {
            check(d.line >= 1 && d.line <= lines.size(), "a finding outside the text");
            check(d.column >= 1 && d.column <= lines[d.line - 1].length + 1,
                  "a finding outside its line");
            check(!d.message.empty(), "a finding without a message");
        }
        const std::size_t begin = lines[block.first_line].begin;
        const std::size_t end = lines[block.first_line + block.line_count - 1].next();
        const LenientReading lenient = read_leniently(text.substr(begin, end - begin));
        // The warning that nasm takes a byte order mark into the first label says nothing of
        // how Load reads the block, which never sees the mark.
        std::size_t load_warnings = block.diagnostics.size();
        if (block.first_line == 0 && text.starts_with(kByteOrderMark) &&
            std::any_of(block.diagnostics.begin(), block.diagnostics.end(),
                        [](const Diagnostic& d) { return d.message.starts_with(kMarkWarning); })) {
            --load_warnings;
        }
        if (block.has_errors()) {
            check(lenient.cells == block.cells, "a block with errors is not what Load reads");
        } else if (load_warnings == 0) {
            check(lenient.cells == block.cells, "Load reads a clean block otherwise");
            check(lenient.label == block.label, "Load reads a clean block's label otherwise");
        } else {
            check(lenient.cells != block.cells || lenient.label != block.label,
                  "a warning where Load reads the block as the assembler does");
        }
    }
    return 0;
}
