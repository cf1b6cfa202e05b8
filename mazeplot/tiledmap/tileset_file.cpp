/*
 * Loads a tileset that a map names by file, tells XML from JSON and hands the parsed root to the
 * matching tile reader. Two readers keep the faults apart: map_file reports a file that cannot be
 * had, at the place where the map names it, while file reports what is wrong inside the tileset,
 * under its source name.
 */
#include "tileset_file.h"

#include "json_tree.h"
#include "tmj_reader.h"
#include "tmx_reader.h"
#include "xml_tree.h"

namespace mazeplot {

void read_external_tileset(const FileReader& map_file, std::size_t offset,
                           const std::string& source, const TilesetLoader& loader,
                           Tileset& tileset) {
    if (!loader) {
        map_file.refuse(offset, "the tileset " + quoted(source) +
                                    " lies in a file of its own, which cannot be read here");
    }
    const TilesetFile loaded = loader(source);
    if (!loaded.error.empty()) {
        map_file.refuse(offset, "cannot read the tileset " + quoted(source) + ": " + loaded.error);
    }
    // The reader keeps only a view, so loaded has to live until the tiles are read.
    const FileReader file(loaded.bytes, source);
    // Skips white space and the bytes of a UTF-8 byte order mark, taken as a set and not as a
    // sequence. A blank file gives npos and goes on to the JSON branch.
    const std::size_t first = loaded.bytes.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first != std::string::npos && loaded.bytes[first] == '<') {
        const XmlDocument document = read_xml(loaded.bytes);
        if (!document.ok()) {
            file.refuse(document.error_offset,
                        "the tileset is no well-formed XML: " + document.error, true);
        }
        if (document.root.name != "tileset") {
            file.refuse(document.root.start, "the file is no Tiled tileset: its root element is <" +
                                                 document.root.name + ">");
        }
        read_tmx_tiles(file, document.root, tileset);
        return;
    }
    const JsonDocument document = read_json(loaded.bytes);
    if (!document.ok()) {
        file.refuse(document.error_offset, "the tileset is neither XML nor JSON: " + document.error,
                    true);
    }
    if (document.root.type != JsonValue::Type::Object) {
        file.refuse(document.root.begin, "the file is no Tiled tileset: it holds no JSON object");
    }
    read_tmj_tiles(file, document.root, tileset);
}

}  // namespace mazeplot
