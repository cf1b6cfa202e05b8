// Writes maps of every data form into a folder, to start the map fuzzer's corpus.
#include <cstdio>
#include <fstream>
#include <string>

#include "map_builder.h"

namespace {

using namespace mazeplot;
using testing::TestMap;

void write_seed(const std::string& folder, const std::string& name, const std::string& text) {
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << text;
    // Catches a folder that does not exist as well as a failed write, since a failed open already
    // sets the stream's error state.
    if (!out) {
        std::fprintf(stderr, "make_map_seeds: cannot write %s/%s\n", folder.c_str(), name.c_str());
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // Each form is written as TMX and as JSON, eight files in all. An empty compression goes with
    // csv and with plain base64.
    const struct {
        const char* name;
        const char* encoding;
        const char* compression;
    } forms[] = {{"csv", "csv", ""},
                 {"base64", "base64", ""},
                 {"zlib", "base64", "zlib"},
                 {"gzip", "base64", "gzip"}};
    for (const auto& form : forms) {
        // A new map for each form, so no setting carries over. Only the first layer is given the
        // form.
        TestMap map;
        map.layers[0].encoding = form.encoding;
        map.layers[0].compression = form.compression;
        write_seed(folder, std::string(form.name) + ".tmx", map.tmx());
        write_seed(folder, std::string(form.name) + ".tmj", map.json());
    }
    TestMap by_place;
    by_place.tileset = TestMap::Tileset::NoKinds;
    write_seed(folder, "by_place.tmx", by_place.tmx());
    write_seed(folder, "by_place.tmj", by_place.json());
    // The tileset goes out as a seed of its own because the map fuzzer answers a request for an
    // external tileset with its own input bytes, so it too should start from tileset text.
    TestMap external;
    external.tileset = TestMap::Tileset::External;
    write_seed(folder, "external.tmx", external.tmx());
    write_seed(folder, "tileset.tsx", external.tsx_body(false));
    // Unlike the maps above, these come from write_level_map, the writer that the map fuzzer also
    // reads back. The single mine keeps the field from being the default one.
    LevelGrid grid;
    grid.place_kind(1, Kind::Mine);
    write_seed(folder, "written.tmx", write_level_map(grid, "LEVEL_1", MapFormat::Tmx));
    write_seed(folder, "written.tmj", write_level_map(grid, "LEVEL_1", MapFormat::Json));
    return 0;
}
