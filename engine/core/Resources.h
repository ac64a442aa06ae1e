#pragma once
// The resource catalogue: every file under the asset roots, found by its path without extension
// ("Level/Level1", "gde_data"). Text from saved data or a server is only ever looked up here,
// never turned into a file path.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class Resources {
public:
    // Asset roots, searched in order; the first root that has a path wins.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();
    // Rebuilds the catalogue from the roots (SetRoots does it) and drops cached assets.
    static void Rescan();

    // Catalogue path -> file on disk, for the accepted extensions (".json", ".png", ...); empty
    // accepts any. nullopt when the path is not in the catalogue. Paths with "..", a leading "/"
    // or a backslash are never in it.
    static std::optional<std::filesystem::path> Find(const std::string& path,
                                                     const std::vector<std::string>& extensions = {});
    static bool Exists(const std::string& path, const std::vector<std::string>& extensions = {});
    // Catalogue paths directly or deeper under a folder ("CarTex"), sorted.
    static std::vector<std::string> List(const std::string& folder);

    // A text resource (".json", ".txt", ".bytes"): its content, nullopt when missing or unreadable.
    static std::optional<std::string> LoadText(const std::string& path);

    // Loads (once) and caches an asset of type A; A provides
    //   static std::shared_ptr<A> LoadAsset(const std::string& catalogPath);
    // which returns nullptr for a miss. A miss is remembered, so it is reported only once.
    template <class A>
    static std::shared_ptr<A> Load(const std::string& path) {
        std::type_index type(typeid(A));
        if (auto cached = Cached(type, path)) return std::static_pointer_cast<A>(*cached);
        std::shared_ptr<A> asset = A::LoadAsset(path);
        if (asset) static_cast<Asset&>(*asset).path_ = path;
        Cache(type, path, asset);
        return asset;
    }
    // Drops every cached asset (tests, and after Rescan).
    static void ClearCache();

private:
    static std::optional<std::shared_ptr<Asset>> Cached(std::type_index type, const std::string& path);
    static void Cache(std::type_index type, const std::string& path, std::shared_ptr<Asset> asset);
};

// A text file from the catalogue, loaded as an asset.
class TextAsset : public Asset {
public:
    std::string text;
    static std::shared_ptr<TextAsset> LoadAsset(const std::string& path);
};

}  // namespace engine
