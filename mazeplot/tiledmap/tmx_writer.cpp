/*
 * Builds a complete TMX map as one string from a head with the label, one tile element for each
 * entry of kTilesetKinds, and a tail with the cells in CSV. Sizes, counts and ids are literals
 * that have to agree with the grid and the table of kinds.
 */
#include "tmx_writer.h"

#include "layer_data.h"
#include "level_rules.h"
#include "xml_tree.h"

namespace mazeplot {

std::string write_tmx(const LevelGrid& grid, std::string_view label) {
    // The label goes through xml_escaped; the image name and the kind texts are put in as they
    // are, so they must hold no character that is special in an XML attribute.
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"40\" "
        "height=\"29\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\" nextlayerid=\"2\" "
        "nextobjectid=\"1\">\n"
        " <properties>\n"
        "  <property name=\"label\" value=\"" +
        xml_escaped(label) +
        "\"/>\n"
        " </properties>\n"
        " <tileset firstgid=\"1\" name=\"mazeplot-cells\" tilewidth=\"16\" tileheight=\"16\" "
        "tilecount=\"5\" columns=\"5\">\n"
        "  <image source=\"" +
        std::string(kCellsImageName) + "\" width=\"80\" height=\"16\"/>\n";
    for (std::size_t id = 0; id < kTilesetKinds.size(); ++id) {
        text += "  <tile id=\"" + std::to_string(id) +
                "\">\n"
                "   <properties>\n"
                "    <property name=\"kind\" value=\"" +
                std::string(kind_text(kTilesetKinds[id])) +
                "\"/>\n"
                "   </properties>\n"
                "  </tile>\n";
    }
    text +=
        " </tileset>\n"
        " <layer id=\"1\" name=\"field\" width=\"40\" height=\"29\">\n"
        "  <data encoding=\"csv\">\n" +
        csv_tiles(cell_tile_ids(grid), kColumns, "\n") +
        "\n</data>\n"
        " </layer>\n"
        "</map>\n";
    return text;
}

}  // namespace mazeplot
