// Where screenshots go, what they are called and made of, and which files the feature lists
// and clears.
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/PicturesFolder.h"
#include "engine/render/Texture.h"
#include "tests/tools/screenshot/ScreenshotFixture.h"

using namespace engine;
using namespace MobileScreenshot;
namespace fs = std::filesystem;

TEST_F(ScreenshotTest, FolderIsTheProductFolderInsideThePicturesScreenshots) {
    const std::string folder = MobileScreenshotManager::GetScreenshotFolder();
    EXPECT_EQ(folder, ShotFolder().string() + "/");
    EXPECT_TRUE(fs::is_directory(ShotFolder()));
    // SetUp forgets the folder, so the call above is the one that works it out and logs it.
    EXPECT_EQ(log.Count("ScreenShot Folder: " + folder), 1);
    // Worked out once per run.
    setenv("XDG_PICTURES_DIR", (profile_.path() / "elsewhere").c_str(), 1);
    EXPECT_EQ(MobileScreenshotManager::GetScreenshotFolder(), folder);
}

// Only the forbidden characters are taken out, so the space in "Park Rescue" stays. A name that
// ends up empty or made of dots alone would not give a folder of its own, so the fallback name is
// used instead.
TEST_F(ScreenshotTest, ProductNameLosesTheCharactersNoFileNameTakes) {
    struct Case {
        const char* product;
        const char* folderName;
    };
    const Case cases[] = {
        {"Park: Rescue?", "Park Rescue"},
        {"A*B|C<D>E\"F\\G/H", "ABCDEFGH"},
        {"..", "parkrescue"},   // nothing usable is left: the game's own name
        {":.?", "parkrescue"},  // "." after the removal
        {"", "parkrescue"},
    };
    for (const Case& c : cases) {
        nlohmann::json settings;
        settings["app"]["productName"] = c.product;
        assets_.Write("Settings/services.json", settings.dump());
        assets_.PutFirst();
        // Both the cached settings and the remembered folder have to go, or each case would get
        // the name from the one before.
        Resources::ClearCache();
        MobileScreenshotManager::ResetScreenshotFolder();
        EXPECT_EQ(MobileScreenshotManager::GetScreenshotFolder(),
                  (pictures_.path() / "Screenshots" / c.folderName).string() + "/")
            << c.product;
    }
    // Every occurrence is removed, repeated ones included.
    EXPECT_EQ(MobileScreenshotManager::RemoveInvlidFileNameChar("a::b??c"), "abc");
}

// A folder that cannot be made leads to one inside the profile, without the product's name below
// it. The log names the folder that failed, so the switch can be traced.
TEST_F(ScreenshotTest, UnusableFolderFallsBackToAScreenshotsFolderInsideTheProfile) {
    // The pictures folder is a plain file: nothing can be made inside it.
    const fs::path blocker = pictures_.path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    setenv("XDG_PICTURES_DIR", blocker.c_str(), 1);
    const std::string folder = MobileScreenshotManager::GetScreenshotFolder();
    const std::string fallback = (PlayerPrefs::ProfileDir() / "Screenshots").string() + "/";
    EXPECT_EQ(folder, fallback);
    EXPECT_EQ(log.CountContaining("ScreenShot --> Save Folder:" + (blocker / "Screenshots").string()), 1);
    EXPECT_TRUE(fs::is_directory(fallback));
    // The player's saves beside it are never listed.
    EXPECT_TRUE(fs::exists(PlayerPrefs::ProfileDir() / "prefs.db"));
    // The listing looks only inside the fallback folder, which is still empty, and the saves lie
    // one level above it.
    EXPECT_TRUE(MobileScreenshotManager::LoadScreenshotPaths().empty());
}

// The format is matched exactly: "jpg" or nothing means JPEG, and everything else means PNG, even
// "jpeg" and "JPG". TextureToFile is given only the path, so it takes the encoding from the
// extension; the first byte of the file, 0xFF for JPEG and 0x89 for PNG, shows which one was
// written.
TEST_F(ScreenshotTest, FormatPicksTheExtensionAndTheContent) {
    struct Case {
        const char* format;
        const char* extension;
        uint8_t firstByte;
    };
    const Case cases[] = {{"jpg", ".jpg", 0xFF}, {"", ".jpg", 0xFF}, {"png", ".png", 0x89}, {"jpeg", ".png", 0x89},
                          {"JPG", ".png", 0x89}};
    auto picture = Texture::Solid(32, 16, Color(0.1f, 0.5f, 0.9f, 1));
    for (const Case& c : cases) {
        const std::string path = MobileScreenshotManager::GetFullFileName(c.format);
        const std::string name = fs::path(path).filename().string();
        EXPECT_TRUE(MobileScreenshotManager::IsScreenshotFileName(name)) << name;
        EXPECT_EQ(fs::path(path).extension().string(), c.extension) << c.format;
        // The clock moves only with frames, so two cases can get the same path. The count is
        // therefore compared with its value before the save.
        const int saves = log.Count("Save Screenshot " + path);
        auto record = MobileScreenshotManager::TextureToFile(picture, path);
        ASSERT_EQ(record->path, path) << c.format;
        // The record keeps the given texture, so a new screenshot can be shown without reading its
        // file.
        EXPECT_EQ(record->tex, picture);
        const auto bytes = ReadBytes(path);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes[0], c.firstByte) << c.format;
        EXPECT_EQ(log.Count("Save Screenshot " + path), saves + 1);
        // Removed so that a later case with the same path has to write its own file.
        fs::remove(path);
    }
    // The name is the local date and time: the virtual clock's calendar.
    EXPECT_EQ(fs::path(MobileScreenshotManager::GetFullFileName("jpg")).filename().string().substr(0, 8), "20260101");
}

// The picture is written under a temporary .part name first and takes its real name only when
// complete. A failed write therefore leaves the earlier file byte for byte as it was, and the
// caller gets an empty record.
TEST_F(ScreenshotTest, FailedSaveKeepsTheEarlierFileOfThatName) {
    const std::string path = WriteShot("20260101000000.jpg");
    const auto before = ReadBytes(path);
    // The temporary name is taken by a folder, so the write cannot happen.
    fs::create_directories(path + ".part/inside");
    auto record = MobileScreenshotManager::TextureToFile(Texture::Solid(16, 16, Color::white()), path);
    EXPECT_TRUE(ScreenshotData::IsNullOrEmpty(record));
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_GE(log.CountContaining("ScreenShot --> "), 1);

    // An empty path is refused with a message of its own.
    EXPECT_TRUE(ScreenshotData::IsNullOrEmpty(MobileScreenshotManager::TextureToFile(Texture::Solid(4, 4, Color::white()), "")));
    EXPECT_EQ(log.Count("invalid file path"), 1);
}

// The stamp has a fixed width with the largest unit first, so ordering by name is ordering by
// time. The extension plays no part: the .png of 12:00:00 sits between the .jpg of 12:00:05 and
// the one from the year before.
TEST_F(ScreenshotTest, ListingIsNewestFirstAcrossExtensionsAndTakesOnlyScreenshots) {
    WriteShot("20260101120000.png");
    WriteShot("20260101120005.jpg");
    WriteShot("20251231235959.jpg");
    // Each name misses the pattern in its own way, among them a stamp of 13 digits, the extension
    // .jpeg and an unfinished .part file.
    for (const char* other : {"notes.txt", "2026010112000.jpg", "20260101120000.jpeg", "20260101120009.jpg.part",
                              "prefs.db"})
        std::ofstream(ShotFolder() / other) << "x";
    fs::create_directories(ShotFolder() / "20260101130000.jpg");  // a folder, not a picture
    const auto paths = MobileScreenshotManager::LoadScreenshotPaths();
    const std::string f = ShotFolder().string() + "/";
    EXPECT_EQ(paths, (std::vector<std::string>{f + "20260101120005.jpg", f + "20260101120000.png", f + "20251231235959.jpg"}));
}

// Two separate objects count as the same when their paths match. A null is the same only as
// another null.
TEST_F(ScreenshotTest, RecordsCompareByPathAndLoadTheirFile) {
    auto a = std::make_shared<ScreenshotData>("/x/20260101000000.jpg");
    auto b = std::make_shared<ScreenshotData>("/x/20260101000000.jpg");
    EXPECT_TRUE(ScreenshotData::Same(a.get(), b.get()));
    EXPECT_FALSE(ScreenshotData::Same(a.get(), nullptr));
    EXPECT_TRUE(ScreenshotData::Same(nullptr, nullptr));
    EXPECT_EQ(a->shotFileName(), "20260101000000.jpg");
    // Without a slash the whole path is the file name.
    EXPECT_EQ(ScreenshotData("plain").shotFileName(), "plain");
    EXPECT_TRUE(ScreenshotData::IsNullOrEmpty(ScreenshotData::Empty()));

    struct Case {
        const char* why;
        std::string path;
        bool loads;
    };
    std::filesystem::create_directories(ShotFolder());
    std::ofstream(ShotFolder() / "20260101000002.jpg") << "not a picture";
    const Case cases[] = {
        {"a picture file", WriteShot("20260101000001.png", 24, 12), true},
        {"a file that does not decode", (ShotFolder() / "20260101000002.jpg").string(), false},
        {"a file that vanished", (ShotFolder() / "20260101000003.jpg").string(), false},
    };
    for (const Case& c : cases) {
        ScreenshotData record(c.path);
        // Load answers a missing or undecodable file with null, so callers have to check the
        // result.
        auto sprite = record.Load(nullptr);
        EXPECT_EQ(sprite != nullptr, c.loads) << c.why;
        if (c.loads) {
            EXPECT_EQ(sprite->texture->width(), 24);
            // The second call returns the very same sprite, so the file is not decoded again until
            // Dispose drops both texture and sprite.
            EXPECT_EQ(record.Load(nullptr), sprite) << "loaded once";
            record.Dispose();
            EXPECT_EQ(record.tex, nullptr);
            EXPECT_EQ(record.sprite, nullptr);
        }
    }
}

// An empty variable counts as unset, so the second and third cases both end at Pictures below the
// home folder. With no home either, the result is an empty path, which callers have to handle.
TEST_F(ScreenshotTest, PicturesFolderComesFromTheEnvironment) {
    const char* home = std::getenv("HOME");
    // Copied because the text getenv points to may change once setenv is called, and HOME has to
    // be put back for the tests that follow.
    const std::string savedHome = home ? home : "";
    struct Case {
        const char* pictures;  // nullptr: unset
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/pics", "/home/p", "/data/pics"},
        {nullptr, "/home/p", "/home/p/Pictures"},
        {"", "/home/p", "/home/p/Pictures"},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        if (c.pictures) setenv("XDG_PICTURES_DIR", c.pictures, 1);
        else unsetenv("XDG_PICTURES_DIR");
        setenv("HOME", c.home, 1);
        // Nothing is remembered at this level: each call reads the variables again, unlike
        // GetScreenshotFolder.
        EXPECT_EQ(UserPicturesFolder().string(), c.expected) << (c.pictures ? c.pictures : "(unset)") << " " << c.home;
    }
    setenv("HOME", savedHome.c_str(), 1);
    // Without any pictures folder the profile takes its place.
    unsetenv("XDG_PICTURES_DIR");
    setenv("HOME", "", 1);
    // The loop never asked the manager for its folder, so this first call sees the present
    // variables. Here the profile stands in for the pictures folder and the product's folder is
    // still added, unlike the fallback for a folder that cannot be made.
    EXPECT_EQ(MobileScreenshotManager::GetScreenshotFolder(),
              (PlayerPrefs::ProfileDir() / "Screenshots" / "Park Rescue").string() + "/");
    setenv("HOME", savedHome.c_str(), 1);
}
