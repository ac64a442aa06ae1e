// The cache's file operations: every failure an error value, folders made 0700, listings with
// their times, writes that land whole or not at all, and the temporary cache path's choices.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/AndroidServices.h"
#include "engine/platform/FileAccess.h"
#include "engine/platform/PlatformIdentity.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/ResetPrefs.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The stream is a temporary, so it is flushed and closed by the end of the statement, and the next
// call in a test sees the whole text. An existing file is cut to nothing first.
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A file that can't be opened reads as an empty string, so a comparison with non-empty text also
// shows that the file is there.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The mask drops the file type and keeps the nine permission bits. If stat fails, st stays zeroed
// and the result is 0, which matches neither 0700 nor 0755. Links are followed.
int ModeOf(const fs::path& p) {
    struct stat st{};
    stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

// Sets (or unsets, with nothing) an environment variable for one test.
class EnvGuard {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not survive a change to the variable.
    EnvGuard(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    // Guards in one scope unwind in reverse order, so each variable gets back the value its own
    // guard found.
    ~EnvGuard() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* name_;
    // No value means the variable was unset, which the destructor must tell apart from one set to
    // an empty string.
    std::optional<std::string> old_;
};

}  // namespace

TEST(FileAccessTest, CreateFolderMakesEveryMissingLevelPrivate) {
    testsupport::TempDir dir;
    fs::path deep = dir / "a" / "b" / "c";
    // The trailing slash must not count as a further, nameless level.
    FileStatus made = FileAccess::CreateFolder(deep.string() + "/");
    ASSERT_TRUE(made.ok()) << made.error.Text();
    EXPECT_TRUE(fs::is_directory(deep));
    // Each level is checked by itself, since a right mode on the last folder says nothing about
    // the parents made on the way.
    for (const fs::path& p : {dir / "a", dir / "a" / "b", deep}) EXPECT_EQ(ModeOf(p), 0700) << p;

    // An existing folder is left as it is.
    fs::create_directory(dir / "open");
    // The mode is set explicitly because create_directory is subject to the umask: under 077 the
    // folder would already be 0700, and the check below could not tell whether it was left alone.
    fs::permissions(dir / "open", fs::perms(0755));
    EXPECT_TRUE(FileAccess::CreateFolder((dir / "open").string()).ok());
    EXPECT_EQ(ModeOf(dir / "open"), 0755);
}

TEST(FileAccessTest, FailuresAreErrorValuesNamingTheirKind) {
    testsupport::TempDir dir;
    WriteText(dir / "plain", "x");
    // Anything that took this path as a C string would stop at the NUL and act on "bad" instead.
    // The NUL is added as a counted string because a plain literal would end there.
    const std::string nul = (dir / "bad").string() + std::string(1, '\0') + "x";
    struct Case {
        const char* label;
        FileError error;
        const char* kind;
    };
    // The calls run here, in order, while the array is being filled; the loop below only compares
    // saved errors. Each case therefore relies on the earlier ones having left the folder and
    // "plain" as they were.
    const Case cases[] = {
        {"folder where a file is", FileAccess::CreateFolder((dir / "plain").string()).error, "NotAFolder"},
        {"folder below a file", FileAccess::CreateFolder((dir / "plain" / "sub").string()).error, "NotAFolder"},
        {"empty folder path", FileAccess::CreateFolder("").error, "InvalidPath"},
        {"list a missing folder", FileAccess::ListFiles((dir / "missing").string()).error, "NotFound"},
        {"list a file", FileAccess::ListFiles((dir / "plain").string()).error, "NotAFolder"},
        {"read a missing file", FileAccess::ReadAllBytes((dir / "missing").string()).error, "NotFound"},
        {"read a folder", FileAccess::ReadAllBytes(dir.path().string()).error, "InvalidPath"},
        {"read with a NUL", FileAccess::ReadAllBytes(nul).error, "InvalidPath"},
        {"write into a missing folder", FileAccess::WriteAllBytes((dir / "missing" / "f").string(), "x").error, "NotFound"},
        {"write over a folder", FileAccess::WriteAllBytes(dir.path().string() + "/", "x").error, "InvalidPath"},
        {"write with a NUL", FileAccess::WriteAllBytes(nul, "x").error, "InvalidPath"},
        {"delete a missing file", FileAccess::Delete((dir / "missing").string()).error, "NotFound"},
        {"delete a folder", FileAccess::Delete(dir.path().string()).error, "InvalidPath"},
        {"exists with a NUL", FileAccess::Exists(nul).error, "InvalidPath"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error.kind, c.kind) << c.label << ": " << c.error.Text();
        EXPECT_FALSE(c.error.message.empty()) << c.label;
    }
    // The refused deletes and writes must also have changed nothing on disk.
    EXPECT_TRUE(fs::is_directory(dir.path()));
    EXPECT_EQ(ReadText(dir / "plain"), "x");
}

TEST(FileAccessTest, ExistsAnswersOnlyForRegularFiles) {
    testsupport::TempDir dir;
    WriteText(dir / "f", "1");
    fs::create_directory(dir / "d");
    struct Case {
        fs::path path;
        bool exists;
    };
    // The system reports a path below a regular file differently from a missing name (ENOTDIR, not
    // ENOENT), yet both must come out as a plain no.
    for (const Case& c : {Case{dir / "f", true}, Case{dir / "d", false}, Case{dir / "none", false},
                          Case{dir / "f" / "below", false}}) {
        FileResult<bool> r = FileAccess::Exists(c.path.string());
        // A false value alone could also come from a failure, so success is checked separately.
        EXPECT_TRUE(r.ok()) << c.path << " " << r.error.Text();
        EXPECT_EQ(r.value, c.exists) << c.path;
    }
}

TEST(FileAccessTest, WriteReplacesWholeAndLeavesNoTemporaryFile) {
    testsupport::TempDir dir;
    const std::string path = (dir / "4_77.mp4").string();
    ASSERT_TRUE(FileAccess::WriteAllBytes(path, std::string("first version")).ok());
    // The second text is shorter on purpose: 3 bytes over 13. Writing in place without truncating
    // would leave "2ndst version".
    ASSERT_TRUE(FileAccess::WriteAllBytes(path, std::string("2nd")).ok());
    FileResult<std::vector<uint8_t>> read = FileAccess::ReadAllBytes(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(std::string(read.value.begin(), read.value.end()), "2nd");
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir.path())) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "4_77.mp4");
    }
    EXPECT_EQ(entries, 1);

    // Empty content is a file of no bytes, not a failure.
    ASSERT_TRUE(FileAccess::WriteAllBytes((dir / "empty").string(), std::vector<uint8_t>{}).ok());
    EXPECT_TRUE(fs::exists(dir / "empty"));
    EXPECT_TRUE(FileAccess::ReadAllBytes((dir / "empty").string()).value.empty());

    // A file over the read cap is refused rather than read in part.
    FileResult<std::vector<uint8_t>> capped = FileAccess::ReadAllBytes(path, 2);
    // The file holds the 3 bytes of "2nd", one more than the cap of 2.
    EXPECT_FALSE(capped.ok());
    EXPECT_TRUE(capped.value.empty());
}

TEST(FileAccessTest, ListingGivesFilesOnlyWithTheirTimes) {
    testsupport::TempDir dir;
    WriteText(dir / "1_5.png", "p");
    WriteText(dir / "4_6.mp4", "v");
    fs::create_directory(dir / "sub");
    WriteText(dir / "sub" / "inner.png", "i");
    testsupport::TempDir outside;
    WriteText(outside / "elsewhere.png", "e");
    // The link leads to a regular file, so a check that follows links would list it as a third
    // entry.
    fs::create_symlink(outside / "elsewhere.png", dir / "link.png");

    // Whole seconds survive a coarse file system clock, so the times can be compared exactly; the
    // five hours between them would expose swapped fields.
    const std::chrono::system_clock::time_point written = std::chrono::system_clock::time_point(std::chrono::seconds(1'600'000'000));
    const std::chrono::system_clock::time_point accessed = written + std::chrono::hours(5);
    // This comes after the write, which would reset the modification time, and nothing may read
    // the file before the listing, since a read can move the access time.
    ASSERT_TRUE(FileAccess::SetTimes((dir / "1_5.png").string(), written, accessed).ok());

    FileResult<std::vector<FileEntry>> list = FileAccess::ListFiles(dir.path().string());
    ASSERT_TRUE(list.ok()) << list.error.Text();
    ASSERT_EQ(list.value.size(), 2u);
    // Directory order is unspecified, so entries are recognised by name.
    for (const FileEntry& e : list.value) {
        EXPECT_TRUE(e.name == "1_5.png" || e.name == "4_6.mp4") << e.name;
        EXPECT_EQ(e.path, (dir / e.name).string());
        if (e.name == "1_5.png") {
            EXPECT_EQ(e.lastWriteTime, written);
            EXPECT_EQ(e.lastAccessTime, accessed);
            EXPECT_EQ(e.size, 1);
        }
    }
    // The link's target is untouched by anything done to the folder.
    EXPECT_TRUE(FileAccess::Delete((dir / "4_6.mp4").string()).ok());
    EXPECT_FALSE(fs::exists(dir / "4_6.mp4"));
    EXPECT_TRUE(fs::exists(outside / "elsewhere.png"));
}

TEST(FileAccessTest, TemporaryCachePathFollowsTheProfileThenTheUsersCache) {
    testsupport::ResetPrefs();
    PlatformIdentity::Set(PlatformKind::Desktop);
    {
        EnvGuard xdg("XDG_CACHE_HOME", "/caches/of/user");
        FileAccess::SetTemporaryCacheRoot("");
        EXPECT_EQ(FileAccess::TemporaryCachePath(), "/caches/of/user/parkrescue");
        // XDG_CACHE_HOME is still set here, so this shows that the root wins. It is used without
        // the added "parkrescue" folder and loses its trailing slash.
        FileAccess::SetTemporaryCacheRoot("/profiles/p1/cache/");
        EXPECT_EQ(FileAccess::TemporaryCachePath(), "/profiles/p1/cache");
        FileAccess::SetTemporaryCacheRoot("");
    }
    {
        // Unset explicitly, or a value from the machine running the test would win over HOME.
        EnvGuard xdg("XDG_CACHE_HOME", std::nullopt);
        EnvGuard home("HOME", "/home/player");
        EXPECT_EQ(FileAccess::TemporaryCachePath(), "/home/player/.cache/parkrescue");
    }
    {
        // A relative XDG value is not a base folder.
        EnvGuard xdg("XDG_CACHE_HOME", "relative");
        EnvGuard home("HOME", "/home/player");
        EXPECT_EQ(FileAccess::TemporaryCachePath(), "/home/player/.cache/parkrescue");
    }

    // The Android branch: the stand-in's application cache on its shared storage in the profile.
    testsupport::TempDir profile;
    // The expected path below lies in this profile, so it has to be open before the path is asked
    // for.
    ASSERT_TRUE(PlayerPrefs::Open(profile.path()));
    AndroidServices::Reset();
    PlatformIdentity::Set(PlatformKind::Android);
    EXPECT_EQ(FileAccess::TemporaryCachePath(),
              (profile / "storage/emulated/0/Android/data/com.parkrescue.game/cache").string());
    // A path set directly wins over the one derived from the open profile.
    AndroidServices::SetTemporaryCachePath("/data/user/0/com.parkrescue.game/cache");
    EXPECT_EQ(FileAccess::TemporaryCachePath(), "/data/user/0/com.parkrescue.game/cache");
    AndroidServices::Reset();
    // The platform is static state shared by the tests in this process, so it is put back.
    PlatformIdentity::Set(PlatformKind::Desktop);
    testsupport::ResetPrefs();
}
