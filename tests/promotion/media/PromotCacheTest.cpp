// The media folder: where it is on each platform and what happens when a candidate cannot be
// made, the trim to the newest videos and pictures, and the read of a file that vanished.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <set>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/promotion/media/MediaFixture.h"

using namespace PromotSystem;
using engine::FileAccess;
namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

class PromotCacheTest : public MediaFixture {};

// Each row prepares one obstacle or none, then checks the chosen path, how often it is logged and
// how many candidates were refused on the way to it.
TEST_F(PromotCacheTest, TheFolderChoicePerPlatformAndFailure) {
    struct Case {
        const char* label;
        bool android;
        // Runs after the platform and roots are set but before the folder is first asked for, so
        // its obstacles are in place when the choice is made.
        std::function<void(const fs::path& root)> setUp;  // root: the test's own folder
        std::function<std::string(const fs::path& root)> expected;
        // How many folders could not be made, counted by their "Access Denied" lines.
        int refusedCandidates;
    };
    // Relative to the row's root, because the Android candidates are expected below the folder
    // where the preferences were opened.
    const std::string kSharedAppCache = "storage/emulated/0/Android/data/com.parkrescue.game/cache";
    const std::vector<Case> cases = {
        {"desktop: its own folder in the game's cache", false, [](const fs::path&) {},
         [](const fs::path& r) { return (r / "parkrescue" / "cachePromot").string() + "/"; }, 0},
        {"desktop: the folder cannot be made, yet the bare cache is never used", false,
         [](const fs::path& r) { WriteFile(r / "parkrescue" / "cachePromot", "in the way"); },
         [](const fs::path& r) { return (r / "parkrescue" / "cachePromot").string() + "/"; }, 1},
        {"android: the shared folder at the storage root", true, [](const fs::path&) {},
         [](const fs::path& r) { return (r / "storage/emulated/0/cachePromot").string() + "/"; }, 0},
        {"android: a cache path without Android keeps the app's own cache", true,
         [](const fs::path& r) { engine::AndroidServices::SetTemporaryCachePath((r / "appcache").string()); },
         [](const fs::path& r) { return (r / "appcache" / "cachePromot").string() + "/"; }, 0},
        {"android: no shared folder falls through to the app's own", true,
         [](const fs::path& r) { WriteFile(r / "storage/emulated/0/cachePromot", "no permission"); },
         [&](const fs::path& r) { return (r / kSharedAppCache / "cachePromot").string() + "/"; }, 1},
        {"android: every candidate failing picks the last", true,
         [&](const fs::path& r) {
             WriteFile(r / "storage/emulated/0/cachePromot", "no permission");
             // A file in place of the cache folder blocks both its cachePromot child and the
             // folder itself. With the blocked shared folder that makes three refusals, and the
             // last candidate is still returned although it can't be used.
             WriteFile(r / kSharedAppCache, "the app cache is a file");
         },
         [&](const fs::path& r) { return (r / kSharedAppCache).string() + "/"; }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new root for every row, so that no folder or blocking file of an earlier row can sway
        // the choice.
        testsupport::TempDir root("parkrescue-choice");
        engine::AndroidServices::Reset();
        // The choice is kept once made; without this, each row would get the folder of the row
        // before.
        PromotCache::ForgetChoice();
        FileAccess::SetTemporaryCacheRoot((root / "parkrescue").string());
        testsupport::ResetPrefs();
        ASSERT_TRUE(engine::PlayerPrefs::Open(root.path()));
        engine::PlatformIdentity::Set(c.android ? engine::PlatformKind::Android : engine::PlatformKind::Desktop);
        c.setUp(root.path());
        // Cleared after the preparation, so the counts below cover the choice alone.
        log.Clear();

        const std::string chosen = PromotCache::CachesDir();
        EXPECT_EQ(chosen, c.expected(root.path()));
        EXPECT_EQ(log.CountContaining("PromotCache.CachesDir:" + chosen), 1);
        // The second call returns the kept path, and the log still holds a single line for it.
        EXPECT_EQ(PromotCache::CachesDir(), chosen);  // chosen once
        EXPECT_EQ(log.CountContaining("PromotCache.CachesDir:"), 1);
        // Leaves out the rows where a plain file sits on the chosen path; only a real cachePromot
        // folder has its rights checked.
        if (fs::is_directory(chosen) && chosen.find("cachePromot") != std::string::npos) {
            struct stat st{};
            stat(chosen.c_str(), &st);
            // The mask keeps the nine permission bits; 0700 means that only the owner may read,
            // write or enter.
            EXPECT_EQ(st.st_mode & 0777, 0700u);
        }
        EXPECT_EQ(log.CountContaining("CreateDirectory Access Denied!"), c.refusedCandidates);
        // Closed while the row's folder still exists, as root goes only at the end of the loop
        // body.
        engine::PlayerPrefs::Close();
    }
}

TEST_F(PromotCacheTest, ResetCacheToSelfMovesTheCacheAndSaysSo) {
    testsupport::TempDir profile;
    ASSERT_TRUE(engine::PlayerPrefs::Open(profile.path()));
    engine::PlatformIdentity::Set(engine::PlatformKind::Android);
    // Chooses the shared folder first, so that the reset below has something to move away from.
    const std::string shared = PromotCache::CachesDir();
    ASSERT_EQ(shared, (profile / "storage/emulated/0/cachePromot").string() + "/");
    const std::string self = PromotCache::SelfCacheDir();
    EXPECT_EQ(self, (profile / "storage/emulated/0/Android/data/com.parkrescue.game/cache").string() + "/");
    log.Clear();

    PromotCache::ResetCacheToSelf();
    EXPECT_EQ(PromotCache::CachesDir(), self + "cachePromot/");
    EXPECT_TRUE(log.HasContaining("PromotCache.  permission error . try change CachesDir to SelfCacheDir"));
    // One log entry names both the old and the new folder, with a line break between them.
    EXPECT_TRUE(log.HasContaining("PromotCache.CachesDir, change from(" + shared + ") \n to (" + self + "cachePromot/)"));
    engine::PlayerPrefs::Close();
}

TEST_F(PromotCacheTest, SelfCacheDirIsEmptyOnlyUntilAFolderIsChosen) {
    // On the desktop the app's own folder is the bare cache root, and the media folder is
    // cachePromot inside it.
    EXPECT_EQ(PromotCache::SelfCacheDir(), (cache / "parkrescue").string() + "/");  // reading it chooses
    EXPECT_EQ(PromotCache::CachesDir(), MediaFolder().string() + "/");
}

namespace {
// `count` files named `prefix` + i + `suffix`, file i last written at `base` + i minutes.
void MakeFiles(const fs::path& folder, const std::string& prefix, const std::string& suffix, int count,
               Clock::time_point base) {
    // A higher number means a newer file: with a count of 3, file 0 is the oldest and file 2 is
    // two minutes newer.
    for (int i = 0; i < count; ++i) {
        fs::path p = folder / (prefix + std::to_string(i) + suffix);
        std::ofstream(p) << i;
        // A failed ASSERT ends this helper only; the calling test goes on with fewer files.
        ASSERT_TRUE(FileAccess::SetTimes(p.string(), base + std::chrono::minutes(i), base).ok());
    }
}

// A set, so comparisons don't depend on the order in which the folder is listed. The folder has to
// exist, because directory_iterator throws when it can't open it.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}
}  // namespace

TEST_F(PromotCacheTest, TrimKeepsTheNewestVideosAndPictures) {
    const fs::path folder = PromotCache::CachesDir();
    // A fixed time, 18,250 days after the clock's epoch, keeps the ages the same whenever the test
    // runs.
    const Clock::time_point base = Clock::time_point(std::chrono::hours(24 * 365 * 50));
    MakeFiles(folder, "4_", ".mp4", 12, base);
    // 250 pictures: icons and house ads, and broadcast videos ("102_"), which count as pictures.
    MakeFiles(folder, "1_", ".png", 100, base);
    // The offsets keep the groups apart in age: icons cover minutes 0 to 99, these 100 to 199 and
    // the broadcast videos 1000 to 1049, so no two pictures are equally old.
    MakeFiles(folder, "0_", ".jpg", 100, base + std::chrono::minutes(100));
    MakeFiles(folder, "102_", ".mp4", 50, base + std::chrono::minutes(1000));
    log.Clear();

    // A limit of 0 deletes nothing.
    PromotCache::ClaimCachesDirFiles(0, 0);
    // 12 videos and 250 pictures, all still there.
    EXPECT_EQ(Names(folder).size(), 262u);
    EXPECT_EQ(log.CountContaining("Delete Cache File"), 0);

    // Videos and pictures are trimmed separately: 12 - 10 = 2 videos and 250 - 200 = 50 pictures
    // go, which makes 52 deletions and leaves 210 files.
    PromotCache::ClaimCachesDirFiles(10, 200);
    std::set<std::string> left = Names(folder);
    EXPECT_EQ(left.size(), 210u);
    EXPECT_TRUE(log.HasContaining("Video Count:12 maxVideoCount:10"));
    EXPECT_TRUE(log.HasContaining("Image Count:250 maxImageCount:200"));
    EXPECT_EQ(log.CountContaining("Delete Cache File"), 52);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(left.count("4_" + std::to_string(i) + ".mp4"), i >= 2 ? 1u : 0u) << i;
    // The 50 oldest pictures are the first 50 icons; every broadcast video stays.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(left.count("1_" + std::to_string(i) + ".png"), i >= 50 ? 1u : 0u) << i;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(left.count("102_" + std::to_string(i) + ".mp4"), 1u) << i;
    EXPECT_TRUE(log.HasContaining("Delete Cache File4_0.mp4 -> "));

    // Under the limits already: nothing more goes.
    log.Clear();
    PromotCache::ClaimCachesDirFiles(10, 200);
    EXPECT_EQ(Names(folder).size(), 210u);
    EXPECT_EQ(log.CountContaining("Delete Cache File"), 0);
}

TEST_F(PromotCacheTest, TrimLogsWhatItCannotDoAndGoesOn) {
    const fs::path folder = PromotCache::CachesDir();
    const Clock::time_point base = Clock::time_point(std::chrono::hours(24 * 365 * 50));
    MakeFiles(folder, "1_", ".png", 3, base);
    auto listed = FileAccess::ListFiles(folder.string());
    ASSERT_TRUE(listed.ok());
    // The oldest file vanishes between the listing and the delete.
    fs::remove(folder / "1_0.png");
    log.Clear();
    // Three files were listed and one may stay, so the two oldest are due. The failed delete of
    // 1_0.png uses up one of them; the newest file is not taken in its place.
    PromotCache::ClampFileCount(listed.value, 1);
    EXPECT_EQ(log.CountContaining("Delete Cache File failed 1_0.png"), 1);
    EXPECT_EQ(log.CountContaining("Delete Cache File1_1.png"), 1);
    EXPECT_EQ(Names(folder), std::set<std::string>{"1_2.png"});

    // A folder that cannot be listed: one error, nothing else.
    fs::remove_all(MediaFolder());
    // The chosen path is still remembered, so the trim below tries to list what is now a plain
    // file.
    WriteFile(MediaFolder(), "not a folder");
    log.Clear();
    PromotCache::ClaimCachesDirFiles(10, 200);
    EXPECT_EQ(log.CountContaining("ClaimCachesDirFiles could not list"), 1);
}

TEST_F(PromotCacheTest, SavingWritesOnceAndRefusesNamesThatAreNotOneComponent) {
    const std::string path = PromotCache::SaveFileToCachesDir("4_77.mp4", Bytes("first"), false);
    EXPECT_EQ(path, MediaFolder().string() + "/4_77.mp4");
    // With the last argument false, a file already there is kept and its path returned as if it
    // had been saved; with true, it is overwritten.
    EXPECT_EQ(PromotCache::SaveFileToCachesDir("4_77.mp4", Bytes("second"), false), path);
    EXPECT_EQ(ReadFile(path), "first");
    EXPECT_EQ(PromotCache::SaveFileToCachesDir("4_77.mp4", Bytes("third"), true), path);
    EXPECT_EQ(ReadFile(path), "third");
    EXPECT_EQ(PromotCache::CheckCachesDirFileExitPath("4_77.mp4"), path);
    EXPECT_FALSE(PromotCache::CheckCachesDirFileExit("4_78.mp4"));

    // The name with a zero byte gets its length of 3 explicitly, because a plain literal would end
    // at that byte and become the harmless "a".
    for (const std::string& name : std::vector<std::string>{"../x", "a/b", "..", ".hidden", "", std::string("a\0b", 3), "a\nb", "a b", "a\\b"}) {
        // Some names hold a zero byte or a line break, so they are made printable before they go
        // into the trace.
        SCOPED_TRACE(PromotCache::Printable(name));
        log.Clear();
        EXPECT_FALSE(PromotCache::IsSafeFileName(name));
        EXPECT_EQ(PromotCache::GetCacheFullPath(name), "");
        // Refused even with overwriting allowed, and reported by an empty path, not an exception.
        EXPECT_EQ(PromotCache::SaveFileToCachesDir(name, Bytes("x"), true), "");
        EXPECT_TRUE(log.HasContaining("SaveFileToCachesDir refused the file name"));
        EXPECT_EQ(PromotCache::CheckCachesDirFileExitPath(name), "");
    }
    EXPECT_EQ(Names(MediaFolder()), std::set<std::string>{"4_77.mp4"});
    // Where "../x" would have landed if it had been joined to the media folder.
    EXPECT_FALSE(fs::exists(cache / "parkrescue" / "x"));
}

TEST_F(PromotCacheTest, AFailedWriteGivesAnEmptyPathAndAnErrorLine) {
    const fs::path folder = PromotCache::CachesDir();
    fs::remove_all(folder);  // the player cleared the cache while the game ran
    log.Clear();
    // The remembered folder is not made again for the write, so the write itself fails with
    // NotFound.
    EXPECT_EQ(PromotCache::SaveFileToCachesDir("1_5.png", Bytes("png"), false), "");
    EXPECT_TRUE(log.HasContaining("SaveFileToCachesDir WriteAllBytes :" + (MediaFolder() / "1_5.png").string() +
                                  "-> bytes:3 ExceptionType NotFound --> Error:"));
}

TEST_F(PromotCacheTest, AFileGoneBeforeItsReadMovesTheCacheToTheAppsOwnFolder) {
    testsupport::TempDir profile;
    ASSERT_TRUE(engine::PlayerPrefs::Open(profile.path()));
    engine::PlatformIdentity::Set(engine::PlatformKind::Android);
    const std::string shared = PromotCache::CachesDir();
    WriteFile(shared + "4_77.mp4", "video");
    std::vector<uint8_t> bytes;
    const std::string path = PromotCache::CheckCachesDirFileExitPath("4_77.mp4");
    ASSERT_TRUE(PromotCache::ReadCachedFile(path, bytes));
    EXPECT_EQ(bytes, Bytes("video"));

    // Found, then gone before the read (another app of the shared folder trimmed it).
    fs::remove(path);
    log.Clear();
    // The buffer still holds "video" from the read above; a failed read must empty it, so that old
    // bytes are not taken for the file's content.
    EXPECT_FALSE(PromotCache::ReadCachedFile(path, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(log.HasContaining("PromotCache could not read the cached file " + path));
    EXPECT_TRUE(log.HasContaining("PromotCache.  permission error . try change CachesDir to SelfCacheDir"));
    // The failed read itself moved the cache; the test makes no call to ResetCacheToSelf.
    EXPECT_EQ(PromotCache::CachesDir(), PromotCache::SelfCacheDir() + "cachePromot/");
    // The medium is not there any more: the next attempt fetches its address.
    EXPECT_FALSE(PromotCache::CheckCachesDirFileExit("4_77.mp4"));
    // Closed before profile, the folder it was opened in, goes out of scope.
    engine::PlayerPrefs::Close();
}
