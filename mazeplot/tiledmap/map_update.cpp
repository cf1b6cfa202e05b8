/*
 * Writes a grid and a label into an existing map by replacing only the byte ranges that differ, so
 * formatting and unrelated content stay as they were. read_field first reads and judges the map;
 * its stored ids and spans are what the edits are built on. data_edits and label_edit then express
 * the differences as Edits against the original bytes, and apply_edits splices them in one pass. A
 * Refusal, or a kind that no tile stands for, ends in the update's fault and leaves its bytes
 * unset.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "json_tree.h"
#include "layer_data.h"
#include "level_map.h"
#include "level_rules.h"
#include "xml_tree.h"

namespace mazeplot {

namespace {

// Puts text in place of the span's bytes, end excluded; a span whose begin equals its end inserts.
// Offsets count in the original bytes, not in the output.
struct Edit {
    Span span;
    std::string text;
};

std::string apply_edits(std::string_view bytes, std::vector<Edit> edits) {
    // The edits may come in any order but must not overlap: the loop only moves forward, and a
    // begin before at would make the subtraction below wrap around.
    std::sort(edits.begin(), edits.end(),
              [](const Edit& a, const Edit& b) { return a.span.begin < b.span.begin; });
    std::string out;
    out.reserve(bytes.size() + 64);
    std::size_t at = 0;
    // With "1,2,3" and an edit of bytes 2 to 3 to "40", this copies "1,", adds "40" and goes on at
    // byte 3, giving "1,40,3".
    for (const Edit& edit : edits) {
        out.append(bytes.substr(at, edit.span.begin - at));
        out += edit.text;
        at = edit.span.end;
    }
    out.append(bytes.substr(at));
    return out;
}

// The white space that opens and the white space that closes `text`.
std::pair<std::string_view, std::string_view> outer_space(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but white space counts as opening space only; otherwise a caller that writes
    // both parts would double it.
    if (first == std::string_view::npos) {
        return {text, {}};
    }
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return {text.substr(0, first), text.substr(last + 1)};
}

// The line end the file uses: CR LF when its first line ends so.
std::string_view line_end_of(std::string_view bytes) {
    const std::size_t newline = bytes.find('\n');
    return newline != std::string_view::npos && newline > 0 && bytes[newline - 1] == '\r' ? "\r\n"
                                                                                          : "\n";
}

// Numbers are matched to ids by position, so the layer must hold at least as many numbers as ids
// has entries.
std::vector<Edit> data_edits(std::string_view bytes, const TileLayer& layer,
                             const std::vector<std::uint32_t>& ids) {
    std::vector<Edit> edits;
    if (layer.data.form == DataForm::JsonArray) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (layer.data.array[i].value != ids[i]) {
                edits.push_back(
                    {{layer.data.array[i].begin, layer.data.array[i].end}, std::to_string(ids[i])});
            }
        }
        return edits;
    }
    const std::string_view raw =
        bytes.substr(layer.text_span.begin, layer.text_span.end - layer.text_span.begin);
    // Offsets in the decoded text match the file only when the text stands there unescaped. Then a
    // number at 4 to 6 in a text that starts at byte 500 is replaced at 504 to 506, and the other
    // numbers keep their spacing.
    if (layer.data.form == DataForm::Csv && layer.text_plain) {
        const CsvTiles csv = read_csv_tiles(layer.data.text, kCellCount);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (csv.numbers[i].value != ids[i]) {
                edits.push_back({{layer.text_span.begin + csv.numbers[i].begin,
                                  layer.text_span.begin + csv.numbers[i].end},
                                 std::to_string(ids[i])});
            }
        }
        return edits;
    }
    // Here single numbers cannot be addressed, so the whole text is encoded anew in the layer's
    // own form, between the white space that already surrounds it.
    const auto [lead, trail] = outer_space(raw);
    const std::string body = layer.data.form == DataForm::Csv
                                 ? csv_tiles(ids, kColumns, line_end_of(bytes))
                                 : base64_tiles(ids, layer.data.compression);
    edits.push_back({layer.text_span, std::string(lead) + body + std::string(trail)});
    return edits;
}

// A missing label counts as an empty one, so neither a matching label nor an empty one for a map
// without the property causes an edit. An existing label set to empty keeps its property, with an
// empty value.
std::optional<Edit> label_edit(std::string_view bytes, const MapShape& shape,
                               std::string_view label) {
    if (shape.has_label) {
        if (shape.label == label) {
            return std::nullopt;
        }
        if (shape.label_wants_value) {
            return Edit{shape.label_span, " value=\"" + xml_escaped(label) + "\""};
        }
        // The JSON span takes in the quotes, so json_quoted must bring new ones; the TMX span
        // leaves them standing.
        return Edit{shape.label_span,
                    shape.format == MapFormat::Tmx ? xml_escaped(label) : json_quoted(label)};
    }
    if (label.empty()) {
        return std::nullopt;
    }
    const std::string_view line_end = line_end_of(bytes);
    if (shape.format == MapFormat::Json) {
        const std::string property =
            "{\"name\":\"label\",\"type\":\"string\",\"value\":" + json_quoted(label) + "}";
        if (shape.has_properties) {
            // The insertion falls just before the "]", and the comma is needed only when a
            // property already stands in front of it.
            return Edit{{shape.properties_end, shape.properties_end},
                        (shape.properties_empty ? "" : ",") + property};
        }
        // The closing comma needs a member after it, which is there because read_tmj refuses a map
        // without a width or height.
        return Edit{{shape.map_content_begin, shape.map_content_begin},
                    "\"properties\":[" + property + "],"};
    }
    const std::string property = "<property name=\"label\" value=\"" + xml_escaped(label) + "\"/>";
    if (shape.has_properties && !shape.properties_self_closing) {
        // The new property goes on a line of its own, one step deeper than "</properties>".
        std::size_t line_start = shape.properties_end;
        while (line_start > 0 && (bytes[line_start - 1] == ' ' || bytes[line_start - 1] == '\t')) {
            --line_start;
        }
        const std::string indent(bytes.substr(line_start, shape.properties_end - line_start));
        // The edit lands after the indent of "</properties>", so that indent plus one space now
        // leads the new property, and a copy of it is put back before the tag on the next line.
        return Edit{{shape.properties_end, shape.properties_end},
                    " " + property + std::string(line_end) + indent};
    }
    const std::string block = "<properties>" + std::string(line_end) + "  " + property +
                              std::string(line_end) + " </properties>";
    if (shape.has_properties) {
        return Edit{shape.properties_span, block};
    }
    return Edit{{shape.map_content_begin, shape.map_content_begin},
                std::string(line_end) + " " + block};
}

}  // namespace

MapUpdate update_level_map(std::string_view bytes, MapFormat format, const TilesetLoader& tilesets,
                           const LevelGrid& grid, std::string_view label) {
    MapUpdate update;
    try {
        const ReadField field = read_field(bytes, format, tilesets);
        const KindTable kinds(field.shape.tilesets);
        // Starting from the stored ids lets an unchanged cell keep its flip bits and its own
        // choice among several tiles of one kind.
        std::vector<std::uint32_t> ids = field.ids;
        for (int index = 1; index <= kCellCount; ++index) {
            const Kind kind = grid.cell_kind(index);
            if (kind == field.level.cells[static_cast<std::size_t>(index)]) {
                continue;
            }
            const std::optional<std::uint32_t> gid = kinds.gid_of(kind);
            // This tests for a missing id, not for zero: 0 is a valid answer for an empty cell.
            if (!gid) {
                const TextPlace place = place_of(bytes, field.shape.layers[field.layer].offset);
                update.fault =
                    MapFault{"the map's tilesets hold no tile of the kind " + kind_word(kind),
                             place.line,
                             0,
                             {}};
                return update;
            }
            // Cells count from 1 and ids from 0, so cell 1 is ids[0].
            ids[static_cast<std::size_t>(index - 1)] = *gid;
        }
        std::vector<Edit> edits;
        // Without this test an unchanged base64 layer would be encoded again and could come out as
        // different bytes.
        if (ids != field.ids) {
            edits = data_edits(bytes, field.shape.layers[field.layer], ids);
        }
        if (std::optional<Edit> edit = label_edit(bytes, field.shape, label)) {
            edits.push_back(std::move(*edit));
        }
        update.bytes = apply_edits(bytes, std::move(edits));
    } catch (const Refusal& refusal) {
        update.fault = refusal.fault;
    }
    return update;
}

}  // namespace mazeplot
