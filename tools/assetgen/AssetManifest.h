#pragma once
// "generated-manifest.json": every file the generator writes, by catalogue path and kind, so
// tests and other tools can look names up without scanning folders.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetgen/GeneratedAsset.h"
#include "tools/assetgen/OutputFolder.h"

namespace assetgen {

class AssetManifest {
public:
    static constexpr const char* kFileName = "generated-manifest.json";

    // {"assets": [{"path", "kind", "file", ...}, ...]} sorted by path.
    static nlohmann::ordered_json BuildDocument(std::vector<GeneratedAsset> assets);
    static bool Write(const OutputFolder& folder, const std::vector<GeneratedAsset>& assets, std::string& error);
    // The files a manifest already in the folder lists; empty when there is none or it is unreadable.
    static std::vector<std::string> ListedFiles(const OutputFolder& folder);
};

}  // namespace assetgen
