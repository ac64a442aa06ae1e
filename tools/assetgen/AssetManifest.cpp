/*
 * Turns the list of generated assets into a JSON catalogue, and reads the file names back from a
 * catalogue already on disk. Writing sorts and formats the entries in memory, then passes the text
 * to the output folder, which reports failure through `error`. Reading is forgiving: whatever
 * cannot be understood is left out instead of raising an error.
 */
#include "tools/assetgen/AssetManifest.h"


#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace assetgen {

using Json = nlohmann::ordered_json;

// Takes the list by value because it sorts it; the caller's order stays as it was.
Json AssetManifest::BuildDocument(std::vector<GeneratedAsset> assets) {
    std::sort(assets.begin(), assets.end(),
              [](const GeneratedAsset& a, const GeneratedAsset& b) { return a.path < b.path; });
    Json list = Json::array();
    for (const GeneratedAsset& a : assets) {
        // The ordered JSON type keeps keys as inserted, so these assignments fix their order in
        // the file.
        Json e;
        e["path"] = a.path;
        e["kind"] = KindName(a.kind);
        e["file"] = a.file;
        switch (a.kind) {
            case AssetKind::Texture:
            case AssetKind::Sprite:
                e["width"] = a.width;
                e["height"] = a.height;
                // Written only when true, so readers must take a missing key as false.
                if (a.tiles) e["tiles"] = true;
                break;
            case AssetKind::SpriteBorder:
                e["border"] = Json::array({a.border[0], a.border[1], a.border[2], a.border[3]});
                break;
            case AssetKind::Sound:
            case AssetKind::Music:
                // Keeps four decimals: 1.23456 becomes 12345.6, rounds to 12346 and is stored as
                // 1.2346.
                e["seconds"] = std::round(a.seconds * 10000.0) / 10000.0;
                e["loop"] = a.loop;
                break;
            case AssetKind::Records: break;
        }
        list.push_back(std::move(e));
    }
    Json doc;
    doc["assets"] = std::move(list);
    return doc;
}

bool AssetManifest::Write(const OutputFolder& folder, const std::vector<GeneratedAsset>& assets, std::string& error) {
    return folder.Write(kFileName, BuildDocument(assets).dump(1, '\t') + "\n", error);
}

std::vector<std::string> AssetManifest::ListedFiles(const OutputFolder& folder) {
    std::vector<std::string> files;
    std::ifstream in(folder.root() / kFileName, std::ios::binary);
    if (!in) return files;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON gives a discarded value, which the next line tests.
    const Json doc = Json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.contains("assets") || !doc["assets"].is_array()) return files;
    for (const Json& e : doc["assets"])
        if (e.is_object() && e.contains("file") && e["file"].is_string()) files.push_back(e["file"].get<std::string>());
    return files;
}

}  // namespace assetgen
