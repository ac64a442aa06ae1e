#pragma once
// The build's generated-assets folder as the tests see it: the manifest's entries, the record
// defaults, and the raw bytes of any file in it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#ifndef PR_GENERATED_ASSETS_DIR
#error "PR_GENERATED_ASSETS_DIR must name the build's generated-assets folder"
#endif

namespace assetgentest {

struct ManifestEntry {
    std::string path, kind, file;
    int width = 0, height = 0;
    bool tiles = false;
    double seconds = 0;
    bool loop = false;
    std::vector<int> border;
};

class GeneratedFolder {
public:
    static std::filesystem::path Root() { return PR_GENERATED_ASSETS_DIR; }
    // Entries in manifest order; empty (and a test failure from the caller) when it is missing.
    static const std::vector<ManifestEntry>& Entries();
    static const ManifestEntry* Find(const std::string& catalogPath);
    static std::vector<const ManifestEntry*> OfKind(const std::string& kind);
    static std::optional<std::vector<uint8_t>> Bytes(const std::string& relativeFile);
    static std::vector<ManifestEntry> ParseManifest(const std::string& text);
    static const nlohmann::json& Records();  // gde_data.json
};

}  // namespace assetgentest
