// The generator is deterministic (a run in this process gives the very bytes the build's run
// wrote), and a rerun tidies up only what an earlier run of its own made.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/tools/assetgen/GeneratedFolder.h"
#include "tests/support/TempDir.h"
#include "tools/assetgen/ContentTables.h"
#include "tools/assetgen/MediaGenerator.h"
#include "tools/assetgen/RecordsWriter.h"

namespace fs = std::filesystem;
using assetgentest::GeneratedFolder;
using Parts = assetgen::MediaGenerator::Parts;

namespace {

// A file that can't be opened reads as an empty string, the same as an empty file, so callers that
// compare contents must rule that out themselves.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, closed at the end of the statement, so the text is written out before
// a generator run looks for it.
void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace

TEST(Regeneration, AnotherRunWritesTheSameBytes) {
    testsupport::TempDir dir("assetgen-again");
    const assetgen::OutputFolder folder(dir.path());
    ASSERT_TRUE(assetgen::RecordsWriter::WriteFile(assetgen::GameContent(), dir.path()));
    std::vector<assetgen::GeneratedAsset> written;
    ASSERT_TRUE(assetgen::MediaGenerator::Run(assetgen::GameContent(), folder, Parts{}, &written));
    // The loop below walks the build's entries and would not notice an extra file from this run;
    // equal counts do.
    ASSERT_EQ(written.size(), GeneratedFolder::Entries().size());
    for (const auto& e : GeneratedFolder::Entries()) {
        const std::string again = ReadAll(dir.path() / e.file);
        // Two unreadable files would compare as equal, so an empty read fails first.
        ASSERT_FALSE(again.empty()) << e.file;
        EXPECT_TRUE(again == ReadAll(GeneratedFolder::Root() / e.file)) << e.file << " differs between runs";
    }
    // Compared as raw text, so the order of entries and the formatting must repeat too, not just
    // the values.
    EXPECT_EQ(ReadAll(dir / "generated-manifest.json"), ReadAll(GeneratedFolder::Root() / "generated-manifest.json"));
}

TEST(Regeneration, RemovesOnlyFilesItsEarlierManifestListed) {
    testsupport::TempDir dir("assetgen-stale");
    const fs::path out = dir / "out";
    // An earlier run made UI/Retired.png; someone else put notes.txt there; the old manifest
    // also names paths outside the folder, which must never be touched.
    WriteText(out / "UI/Retired.png", "old");
    WriteText(out / "notes.txt", "keep me");
    WriteText(dir / "outside.png", "keep me too");
    WriteText(out / "generated-manifest.json",
              R"({"assets": [{"path": "UI/Retired", "kind": "sprite", "file": "UI/Retired.png"},
                             {"path": "../outside", "kind": "sprite", "file": "../outside.png"},
                             {"path": "/etc/x", "kind": "sprite", "file": "/etc/x.png"}]})");
    ASSERT_TRUE(assetgen::MediaGenerator::Run(assetgen::GameContent(), assetgen::OutputFolder(out), Parts{}));
    // The old manifest lists this file and the new run doesn't make it; both are needed for a file
    // to be removed.
    EXPECT_FALSE(fs::exists(out / "UI/Retired.png"));
    EXPECT_TRUE(fs::exists(out / "notes.txt"));
    EXPECT_TRUE(fs::exists(dir / "outside.png"));
    // Shows that the run really produced pictures here, so the files above did not survive merely
    // because nothing happened.
    EXPECT_TRUE(fs::exists(out / "UI/ButtonGreen.png"));
}

TEST(Regeneration, PartialRunsLeaveTheOtherHalfAndTheManifestAlone) {
    testsupport::TempDir dir("assetgen-partial");
    const assetgen::OutputFolder folder(dir.path());
    // The first flag selects pictures and the second sounds, as the files checked after the two
    // runs show.
    ASSERT_TRUE(assetgen::MediaGenerator::Run(assetgen::GameContent(), folder, Parts{false, true, true}));
    // Sounds alone cannot know every file, so they write no manifest.
    EXPECT_FALSE(fs::exists(dir / "generated-manifest.json"));
    // This manifest lists a sound that a pictures-only run doesn't make. If partial runs tidied
    // up, Sounds/Buy.wav would look stale and be deleted, so its survival below shows that they
    // don't.
    const std::string manifest = R"({"assets": [{"path": "Sounds/Buy", "kind": "sound", "file": "Sounds/Buy.wav"}]})";
    WriteText(dir / "generated-manifest.json", manifest);
    ASSERT_TRUE(fs::exists(dir / "Sounds/Buy.wav"));
    ASSERT_TRUE(assetgen::MediaGenerator::Run(assetgen::GameContent(), folder, Parts{true, false, true}));
    EXPECT_TRUE(fs::exists(dir / "Sounds/Buy.wav"));
    EXPECT_TRUE(fs::exists(dir / "UI/ButtonGreen.png"));
    EXPECT_EQ(ReadAll(dir / "generated-manifest.json"), manifest);
}

TEST(Regeneration, UnwritableFolderFailsCleanly) {
    testsupport::TempDir dir("assetgen-blocked");
    // A file where the folder should be.
    WriteText(dir / "blocked", "not a folder");
    // Nothing can be created beneath a path that is a regular file, so the run has to report the
    // failure through its return value.
    EXPECT_FALSE(assetgen::MediaGenerator::Run(assetgen::GameContent(), assetgen::OutputFolder(dir / "blocked"),
                                               Parts{false, true, false}));
}
