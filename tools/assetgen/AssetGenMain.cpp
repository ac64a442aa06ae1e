// assetgen: build-time generator of the game's repetitive data, pictures and sounds.
//   assetgen records <outdir>    writes the record defaults gde_data.json
//   assetgen textures <outdir>   draws the textures, icons and UI sprites (PNG, sprite sidecars)
//   assetgen sounds <outdir>     synthesises the sound effects, loops and music (WAV)
//   assetgen media <outdir>      textures and sounds, plus generated-manifest.json
//   assetgen all <outdir>        records and media
#include <cstdio>
#include <exception>
#include <string>

#include "tools/assetgen/ContentTables.h"
#include "tools/assetgen/MediaGenerator.h"
#include "tools/assetgen/RecordsWriter.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: assetgen <command> <outdir>\n"
                 "commands:\n"
                 "  records   write the record defaults (gde_data.json)\n"
                 "  textures  draw the textures, icons and UI sprites\n"
                 "  sounds    synthesise the sound effects and music\n"
                 "  media     textures and sounds, and the manifest (generated-manifest.json)\n"
                 "  all       records and media\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const std::string command = argv[1];
    const std::string outDir = argv[2];
    const assetgen::ContentTables* loaded = nullptr;
    try {
        loaded = &assetgen::GameContent();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    const assetgen::ContentTables& tables = *loaded;
    const assetgen::OutputFolder folder(outDir);
    using Parts = assetgen::MediaGenerator::Parts;
    if (command == "records") return assetgen::RecordsWriter::WriteFile(tables, outDir) ? 0 : 1;
    if (command == "textures") return assetgen::MediaGenerator::Run(tables, folder, Parts{true, false, false}) ? 0 : 1;
    if (command == "sounds") return assetgen::MediaGenerator::Run(tables, folder, Parts{false, true, false}) ? 0 : 1;
    if (command == "media") return assetgen::MediaGenerator::Run(tables, folder, Parts{}) ? 0 : 1;
    if (command == "all") {
        if (!assetgen::RecordsWriter::WriteFile(tables, outDir)) return 1;
        return assetgen::MediaGenerator::Run(tables, folder, Parts{}) ? 0 : 1;
    }
    std::fprintf(stderr, "assetgen: unknown command '%s'\n", command.c_str());
    return Usage();
}
