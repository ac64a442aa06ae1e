// assetgen: build-time generator of the game's repetitive data.
//   assetgen records <outdir>    writes the record defaults gde_data.json
#include <cstdio>
#include <string>

#include "tools/assetgen/ContentTables.h"
#include "tools/assetgen/RecordsWriter.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: assetgen <command> <outdir>\n"
                 "commands:\n"
                 "  records   write the record defaults (gde_data.json)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const std::string command = argv[1];
    const std::string outDir = argv[2];
    if (command == "records") return assetgen::RecordsWriter::WriteFile(assetgen::GameContent(), outDir) ? 0 : 1;
    std::fprintf(stderr, "assetgen: unknown command '%s'\n", command.c_str());
    return Usage();
}
