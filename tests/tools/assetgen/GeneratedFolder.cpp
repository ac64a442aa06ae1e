/*
 * Reads the folder named by PR_GENERATED_ASSETS_DIR and turns its JSON into data the tests can
 * query. Entries and Records load their files through Bytes on first use and keep the result for
 * the life of the process, so a file changed later in a run goes unnoticed. Find and OfKind hand
 * out pointers into the cached entry list, which stay valid because that list is const once built.
 */
#include "tests/tools/assetgen/GeneratedFolder.h"

#include "engine/core/FieldCodec.h"

#include <fstream>
#include <iterator>

namespace assetgentest {

std::vector<ManifestEntry> GeneratedFolder::ParseManifest(const std::string& text) {
    std::vector<ManifestEntry> out;
    // The false turns exceptions off: malformed text gives a discarded value and then, like text
    // without "assets", an empty list.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("assets")) return out;
    for (const auto& a : doc["assets"]) {
        ManifestEntry e;
        e.path = a.value("path", "");
        e.kind = a.value("kind", "");
        e.file = a.value("file", "");
        e.width = a.value("width", 0);
        e.height = a.value("height", 0);
        e.tiles = a.value("tiles", false);
        e.seconds = a.value("seconds", 0.0);
        e.loop = a.value("loop", false);
        if (a.contains("border")) e.border = a["border"].get<std::vector<int>>();
        out.push_back(std::move(e));
    }
    return out;
}

const std::vector<ManifestEntry>& GeneratedFolder::Entries() {
    static const std::vector<ManifestEntry> entries = [] {
        const auto bytes = Bytes("generated-manifest.json");
        return bytes ? ParseManifest(std::string(bytes->begin(), bytes->end())) : std::vector<ManifestEntry>{};
    }();
    return entries;
}

const ManifestEntry* GeneratedFolder::Find(const std::string& catalogPath) {
    for (const ManifestEntry& e : Entries())
        if (e.path == catalogPath) return &e;
    return nullptr;
}

std::vector<const ManifestEntry*> GeneratedFolder::OfKind(const std::string& kind) {
    std::vector<const ManifestEntry*> out;
    for (const ManifestEntry& e : Entries())
        if (e.kind == kind) out.push_back(&e);
    return out;
}

std::optional<std::vector<uint8_t>> GeneratedFolder::Bytes(const std::string& relativeFile) {
    std::ifstream in(Root() / relativeFile, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const nlohmann::json& GeneratedFolder::Records() {
    static const nlohmann::json doc = [] {
        const auto bytes = Bytes("gde_data.json");
        if (!bytes) return nlohmann::json();
        // A missing file leaves a null document and malformed text a discarded one. contains() is
        // false on both, so callers test for "records" before indexing.
        return nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    }();
    return doc;
}

}  // namespace assetgentest
