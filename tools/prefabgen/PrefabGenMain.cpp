// prefabgen: build-time generator of the vehicle models and level worlds.
//   prefabgen <outdir>   writes Car/, Plane/, People/, Level/ templates, the person rig and their materials
//   prefabgen --level-sheet <file>   writes the level sheet (docs/LEVELS.md) from the level files
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "tools/assetgen/ContentTables.h"
#include "tools/assetgen/OutputFolder.h"
#include "tools/prefabgen/LevelSheet.h"
#include "tools/prefabgen/LevelWriter.h"
#include "tools/prefabgen/PassengerWriter.h"
#include "tools/prefabgen/PersonRig.h"
#include "tools/prefabgen/VehicleModelWriter.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--level-sheet") {
        try {
            std::ofstream out(argv[2], std::ios::trunc | std::ios::binary);
            out << prefabgen::LevelSheet::Markdown(prefabgen::LevelWriter::GameTable());
            if (out.flush()) return 0;
            std::fprintf(stderr, "prefabgen: cannot write %s\n", argv[2]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "prefabgen: %s\n", e.what());
        }
        return 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefabgen <outdir>\n       prefabgen --level-sheet <file.md>\n");
        return 2;
    }
    const assetgen::OutputFolder folder(argv[1]);
    std::string error;
    const assetgen::ContentTables* content = nullptr;
    try {
        content = &assetgen::GameContent();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "prefabgen: %s\n", e.what());
        return 1;
    }
    // The levels first, so a rejected level table leaves the folder untouched.
    if (!prefabgen::LevelWriter::WriteAll(folder, error) || !prefabgen::PersonRig::WriteAll(folder, error) ||
        !prefabgen::PassengerWriter::WriteAll(folder, error) ||
        !prefabgen::VehicleModelWriter::WriteAll(*content, folder, error)) {
        std::fprintf(stderr, "prefabgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
