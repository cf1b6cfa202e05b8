/*
 * Builds a complete JSON map as one string: fixed settings, with the grid's cells, the label and
 * the tile kinds put in between. It is joined in three steps: a head that ends inside the open
 * "tiles" array, one object for each kind, and a tail that closes the array, the tileset and the
 * map.
 */
#include "tmj_writer.h"

#include "json_tree.h"
#include "layer_data.h"
#include "level_rules.h"

namespace mazeplot {

std::string write_tmj(const LevelGrid& grid, std::string_view label) {
    // json_quoted brings its own quotes, while the image name stands between quotes written here
    // and so must need no escaping. The size of 40 by 29 has to match the grid's cells, and the
    // image width of 80 is 5 columns of 16 pixels.
    std::string text =
        "{ \"compressionlevel\":-1,\n"
        " \"height\":29,\n"
        " \"infinite\":false,\n"
        " \"layers\":[\n"
        "        {\n"
        "         \"data\":[" +
        csv_tiles(cell_tile_ids(grid), kColumns, "\n                ") +
        "],\n"
        "         \"height\":29,\n"
        "         \"id\":1,\n"
        "         \"name\":\"field\",\n"
        "         \"opacity\":1,\n"
        "         \"type\":\"tilelayer\",\n"
        "         \"visible\":true,\n"
        "         \"width\":40,\n"
        "         \"x\":0,\n"
        "         \"y\":0\n"
        "        }],\n"
        " \"nextlayerid\":2,\n"
        " \"nextobjectid\":1,\n"
        " \"orientation\":\"orthogonal\",\n"
        " \"properties\":[\n"
        "        {\n"
        "         \"name\":\"label\",\n"
        "         \"type\":\"string\",\n"
        "         \"value\":" +
        json_quoted(label) +
        "\n"
        "        }],\n"
        " \"renderorder\":\"right-down\",\n"
        " \"tileheight\":16,\n"
        " \"tilesets\":[\n"
        "        {\n"
        "         \"columns\":5,\n"
        "         \"firstgid\":1,\n"
        "         \"image\":\"" +
        std::string(kCellsImageName) +
        "\",\n"
        "         \"imageheight\":16,\n"
        "         \"imagewidth\":80,\n"
        "         \"margin\":0,\n"
        "         \"name\":\"mazeplot-cells\",\n"
        "         \"spacing\":0,\n"
        "         \"tilecount\":5,\n"
        "         \"tileheight\":16,\n"
        "         \"tiles\":[";
    // Ids count from 0 within the tileset; as "firstgid" is 1, tile 0 appears as 1 in a layer's
    // data. The number of kinds has to equal the "tilecount" of 5.
    for (std::size_t id = 0; id < kTilesetKinds.size(); ++id) {
        // JSON allows no comma after the last item, so each later object puts one before itself.
        text += id == 0 ? "\n" : ",\n";
        text +=
            "                {\n"
            "                 \"id\":" +
            std::to_string(id) +
            ",\n"
            "                 \"properties\":[\n"
            "                        {\n"
            "                         \"name\":\"kind\",\n"
            "                         \"type\":\"string\",\n"
            "                         \"value\":" +
            json_quoted(kind_text(kTilesetKinds[id])) +
            "\n"
            "                        }]\n"
            "                }";
    }
    text +=
        "],\n"
        "         \"tilewidth\":16\n"
        "        }],\n"
        " \"tilewidth\":16,\n"
        " \"type\":\"map\",\n"
        " \"version\":\"1.8\",\n"
        " \"width\":40\n"
        "}\n";
    return text;
}

}  // namespace mazeplot
