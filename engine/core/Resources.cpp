/*
 * Indexes the files under the asset roots by relative path without the last extension, and answers
 * lookups from that index instead of probing the disk. SetRoots or Rescan must run first; until
 * then every lookup misses. Find does the matching for Exists and LoadText, and TextAsset builds
 * on LoadText. The header's Load keeps its results in a cache that shares the same state. That
 * state has no lock, so calls must not overlap between threads.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct Catalogue {
    std::vector<fs::path> roots;
    // catalogue path -> files with that path (different extensions), first root first
    std::map<std::string, std::vector<fs::path>> entries;
    // The type is part of the key, so one path can hold an asset of each type. A null pointer is a
    // remembered miss.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
};

Catalogue& Cat() {
    static Catalogue* c = new Catalogue();
    return *c;
}

// Compares whole path parts: "a/../b" is refused because its second part is "..", while "a..b"
// passes.
bool SafeCataloguePath(const std::string& p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos || p.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == ".." || part == ".") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}
}  // namespace

void Resources::SetRoots(std::vector<fs::path> roots) {
    Cat().roots = std::move(roots);
    Rescan();
}

const std::vector<fs::path>& Resources::Roots() { return Cat().roots; }

void Resources::Rescan() {
    Catalogue& c = Cat();
    c.entries.clear();
    // Remembered misses must go too, or a file that has since appeared would still be reported as
    // absent. Assets that callers hold stay alive through their shared pointers.
    c.cache.clear();
    for (const auto& given : c.roots) {
        std::error_code ec;
        if (!fs::is_directory(given, ec)) {
            Log::Warning("Asset folder not found: " + given.string());
            continue;
        }
        // Entries under the walked folder are that folder's path plus their own names, so their
        // catalogue paths come from the path text alone (no link or file-system lookups).
        fs::path root = given.lexically_normal();
        // "assets/" has an empty file name, so its parent "assets" is used. A bare "/" has no
        // relative part and stays as it is.
        if (!root.has_filename() && root.has_relative_path()) root = root.parent_path();
        for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // Gives up on this root only: files indexed so far stay, and the next root is still
            // walked.
            if (ec) break;
            if (!it->is_regular_file(ec)) continue;
            fs::path rel = it->path().lexically_relative(root);
            if (rel.empty() || *rel.begin() == "..") continue;
            std::string key = rel.generic_string();
            auto dot = key.rfind('.');
            auto slash = key.rfind('/');
            // Cuts at the last dot, and only inside the file name: "Level/Level1.json" becomes
            // "Level/Level1", but "a.b/c" stays whole because its dot comes before the slash.
            if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) key = key.substr(0, dot);
            c.entries[key].push_back(it->path());
        }
    }
}

std::optional<fs::path> Resources::Find(const std::string& path, const std::vector<std::string>& extensions) {
    if (!SafeCataloguePath(path)) return std::nullopt;
    auto& e = Cat().entries;
    auto it = e.find(path);
    if (it == e.end()) return std::nullopt;
    for (const auto& file : it->second) {
        if (extensions.empty()) return file;
        std::string ext = file.extension().string();
        // Only the file's side is lowered, so "A.PNG" matches ".png" while callers must pass
        // lower-case extensions with the dot. The order of the files decides between several
        // matches, not the order of `extensions`.
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) return file;
    }
    return std::nullopt;
}

bool Resources::Exists(const std::string& path, const std::vector<std::string>& extensions) {
    return Find(path, extensions).has_value();
}

std::vector<std::string> Resources::List(const std::string& folder) {
    std::string prefix = folder;
    // The added slash keeps "CarTex" from also matching "CarTexture/x". An empty folder lists
    // everything.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> out;
    for (auto& [key, files] : Cat().entries)
        if (key.rfind(prefix, 0) == 0) out.push_back(key);
    return out;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Find(path, {".json", ".txt", ".bytes", ".csv", ".input"});
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets the fail bit on `ss`, not on `in`, so it loads as an empty string and not
    // as a miss.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

void Resources::ClearCache() { Cat().cache.clear(); }

// The outer optional tells whether a load was ever stored; the pointer inside may still be null.
std::optional<std::shared_ptr<Asset>> Resources::Cached(std::type_index type, const std::string& path) {
    auto& cache = Cat().cache;
    auto it = cache.find({type, path});
    if (it == cache.end()) return std::nullopt;
    return it->second;
}

void Resources::Cache(std::type_index type, const std::string& path, std::shared_ptr<Asset> asset) {
    Cat().cache[{type, path}] = std::move(asset);
}

std::shared_ptr<TextAsset> TextAsset::LoadAsset(const std::string& path) {
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Warning("Text resource not found: " + path);
        return nullptr;
    }
    auto a = std::make_shared<TextAsset>();
    a->text = std::move(*text);
    return a;
}

}  // namespace engine
