// The manifest is the index of what the generator made: complete, consistent with the folder and
// with the resource catalogue's naming rule.
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/FieldCodec.h"
#include "tests/tools/assetgen/GeneratedFolder.h"

namespace fs = std::filesystem;
using assetgentest::GeneratedFolder;
using assetgentest::ManifestEntry;

namespace {

// The size test comes first because the subtraction is unsigned and would wrap when the tail is
// longer than the string.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST(GeneratedManifest, ListsEveryGeneratedFileOnceWithItsCataloguePath) {
    const auto& entries = GeneratedFolder::Entries();
    // Entries is empty when the manifest can't be read, and the loop below would then pass without
    // checking anything.
    ASSERT_GT(entries.size(), 400u) << "manifest missing or nearly empty under " << GeneratedFolder::Root();
    // Two sets, because different files can still clash in the catalogue: UI/A.png and UI/A.wav
    // would both be named UI/A.
    std::set<std::string> paths, files;
    for (const ManifestEntry& e : entries) {
        SCOPED_TRACE(e.path);
        EXPECT_TRUE(paths.insert(e.path).second) << "listed twice";
        EXPECT_TRUE(files.insert(e.file).second) << "file listed twice";
        // The catalogue names a file by its path without the last extension.
        EXPECT_EQ(fs::path(e.file).replace_extension().generic_string(), e.path);
        // A kind not listed here maps to "?", so adding a kind to the generator makes this test
        // fail until its extension is added.
        const std::string expectedEnd = e.kind == "texture" || e.kind == "sprite" ? ".png"
                                        : e.kind == "sprite-border"               ? ".sprite.json"
                                        : e.kind == "sound" || e.kind == "music"  ? ".wav"
                                        : e.kind == "records"                     ? ".json"
                                                                                  : "?";
        EXPECT_TRUE(EndsWith(e.file, expectedEnd)) << e.kind << " in " << e.file;
        EXPECT_TRUE(fs::is_regular_file(GeneratedFolder::Root() / e.file)) << "missing " << e.file;
    }
}

TEST(GeneratedManifest, GeneratorFoldersHoldNothingUnlisted) {
    // The folders the generator writes (other tools may add folders of their own beside them).
    std::set<std::string> listed, folders;
    for (const ManifestEntry& e : GeneratedFolder::Entries()) {
        listed.insert(e.file);
        // Only the top folder is kept, since the walk below is recursive: "Icon/CarIcons/1.png"
        // gives "Icon". Files directly in the root add no folder, so loose files there are not
        // examined.
        if (e.file.find('/') != std::string::npos) folders.insert(e.file.substr(0, e.file.find('/')));
    }
    ASSERT_FALSE(folders.empty());
    for (const std::string& folder : folders) {
        for (const auto& item : fs::recursive_directory_iterator(GeneratedFolder::Root() / folder)) {
            if (!item.is_regular_file()) continue;
            // generic_string uses forward slashes on any platform, which is the form the
            // first-slash search above expects of manifest names.
            const std::string rel = fs::relative(item.path(), GeneratedFolder::Root()).generic_string();
            EXPECT_TRUE(listed.count(rel)) << "unlisted file " << rel << " (stale output or a half-written temporary)";
        }
    }
}

TEST(GeneratedManifest, ResourceCatalogueFindsEveryEntry) {
    engine::Resources::SetRoots({GeneratedFolder::Root()});
    for (const ManifestEntry& e : GeneratedFolder::Entries()) {
        const auto found = engine::Resources::Find(e.path);
        ASSERT_TRUE(found.has_value()) << e.path;
        // Both sides are made canonical so that a symlink or a different spelling of the same
        // location doesn't count as a mismatch.
        EXPECT_EQ(fs::weakly_canonical(*found), fs::weakly_canonical(GeneratedFolder::Root() / e.file)) << e.path;
    }
    engine::Resources::SetRoots({});
}

TEST(GeneratedManifest, SidecarsBelongToSpritesAndAgreeWithTheManifest) {
    const auto sidecars = GeneratedFolder::OfKind("sprite-border");
    ASSERT_FALSE(sidecars.empty());
    for (const ManifestEntry* e : sidecars) {
        SCOPED_TRACE(e->path);
        ASSERT_TRUE(EndsWith(e->path, ".sprite"));
        // Drops the 7 characters of ".sprite", so "UI/Panel.sprite" looks up "UI/Panel". The
        // assertion above guarantees they are there to drop.
        const ManifestEntry* sprite = GeneratedFolder::Find(e->path.substr(0, e->path.size() - 7));
        ASSERT_NE(sprite, nullptr) << "sidecar without its sprite";
        EXPECT_EQ(sprite->kind, "sprite");
        const auto bytes = GeneratedFolder::Bytes(e->file);
        ASSERT_TRUE(bytes);
        const auto doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
        ASSERT_TRUE(doc.is_object() && doc.contains("border"));
        // The border is stored twice, in the sidecar and in the manifest, and the picture tests
        // read only the manifest's copy, so the two must match.
        EXPECT_EQ(doc["border"].get<std::vector<int>>(), e->border);
        EXPECT_EQ(e->border.size(), 4u);
    }
}
