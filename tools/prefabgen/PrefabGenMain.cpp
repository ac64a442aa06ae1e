// prefabgen: build-time generator of the vehicle models and level worlds.
//   prefabgen <outdir>   writes Car/, Plane/, People/, Level/ templates, the person rig and their materials
#include <cstdio>
#include <string>

#include "tools/assetgen/ContentTables.h"
#include "tools/assetgen/OutputFolder.h"
#include "tools/prefabgen/LevelWriter.h"
#include "tools/prefabgen/PassengerWriter.h"
#include "tools/prefabgen/PersonRig.h"
#include "tools/prefabgen/VehicleModelWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefabgen <outdir>\n");
        return 2;
    }
    const assetgen::OutputFolder folder(argv[1]);
    std::string error;
    if (!prefabgen::PersonRig::WriteAll(folder, error) || !prefabgen::PassengerWriter::WriteAll(folder, error) ||
        !prefabgen::VehicleModelWriter::WriteAll(assetgen::GameContent(), folder, error) ||
        !prefabgen::LevelWriter::WriteAll(folder, error)) {
        std::fprintf(stderr, "prefabgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
