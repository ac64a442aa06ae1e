// Busy, locked and other non-corrupt failures: the file is never replaced, the values stay in
// memory, and the writes go through at the next chance.
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsFixture.h"
#include "tests/engine/prefs/RawPrefsFile.h"

namespace prefs_test {
namespace {

using engine::PlayerPrefs;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Takes the write lock from a second SQLite connection and checks that the store reports the
// failed write, keeps the change in memory and writes it once the lock is gone. The usual path is
// open, lock, failing calls, ROLLBACK, then a retry whose result is read back through a raw
// connection. Error lines in the log and the names in the folder serve as evidence that failures
// were reported and the file was not replaced. The busy timeout is mostly cut to 20 or 50 ms,
// since each blocked call waits that long.
int ErrorLinesContaining(const engine::LogCapture& log, const std::string& part) {
    int n = 0;
    // An empty `part` is found in any text, so passing "" counts all error lines.
    for (const auto& line : log.Lines())
        n += line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos;
    return n;
}

// A backup or salvage file left in the folder makes this false, which is how the tests notice a
// replacement.
bool OnlyTheStoreFiles(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name != "prefs.db" && name != "prefs.db-wal" && name != "prefs.db-shm") return false;
    }
    return true;
}

// The point at which the blocked writes get their next chance, one test instance for each.
enum class Retry { NextWrite, Save, Close, Reopen };

class PlayerPrefsLockTest : public PrefsFixture, public testing::WithParamInterface<Retry> {};

TEST_P(PlayerPrefsLockTest, WritesBlockedByAnotherWriterStayInMemoryAndGoThroughLater) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    PlayerPrefs::SetBusyTimeout(50ms);
    ASSERT_TRUE(PlayerPrefs::SetInt("a", 1));
    ASSERT_TRUE(PlayerPrefs::SetInt("keep", 7));

    RawPrefsFile locker(File(), /*readOnly=*/false);
    // In WAL mode this blocks other writers but not readers.
    ASSERT_EQ(locker.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);

    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::SetInt("b", 2));
    EXPECT_FALSE(PlayerPrefs::SetString("c", "x"));
    EXPECT_FALSE(PlayerPrefs::DeleteKey("a"));
    EXPECT_FALSE(PlayerPrefs::SetFloat("b", 2.5f));  // a second change of a pending key
    EXPECT_EQ(ErrorLinesContaining(log, "PlayerPrefs: could not save"), 4) << testing::PrintToString(log.Texts());
    // Four calls failed and logged, but pending changes are counted by key: "a", "b" and "c". The
    // second change of "b" replaced the first.
    EXPECT_EQ(PlayerPrefs::PendingWriteCount(), 3);
    // A failed Save must not drop or duplicate what is waiting.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::PendingWriteCount(), 3);

    // Reads see the changes; the file is untouched and not replaced.
    EXPECT_EQ(PlayerPrefs::GetFloat("b"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("c"), "x");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(log.CountContaining("corrupt"), 0);
    EXPECT_TRUE(OnlyTheStoreFiles(dir_.path()));
    // The file still holds just "a" and "keep", so none of the blocked changes reached it.
    EXPECT_EQ(locker.Rows().size(), 2u);
    ASSERT_EQ(locker.Exec("ROLLBACK"), SQLITE_OK);
    locker.Close();

    log.Clear();
    switch (GetParam()) {
        case Retry::NextWrite:
            // A successful write takes the three waiting changes along, not only its own.
            EXPECT_TRUE(PlayerPrefs::SetInt("d", 4));
            EXPECT_EQ(PlayerPrefs::PendingWriteCount(), 0);
            break;
        case Retry::Save:
            EXPECT_TRUE(PlayerPrefs::Save());
            EXPECT_EQ(PlayerPrefs::PendingWriteCount(), 0);
            ASSERT_TRUE(PlayerPrefs::SetInt("d", 4));
            break;
        case Retry::Close:
            // Close writes what is waiting. The values stay readable from memory afterwards,
            // before the store is opened again.
            PlayerPrefs::Close();
            EXPECT_EQ(PlayerPrefs::GetFloat("b"), 2.5f);
            ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
            ASSERT_TRUE(PlayerPrefs::SetInt("d", 4));
            break;
        case Retry::Reopen:  // opening the open folder again retries too
            ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
            EXPECT_EQ(PlayerPrefs::PendingWriteCount(), 0);
            ASSERT_TRUE(PlayerPrefs::SetInt("d", 4));
            break;
    }
    // Cleared after the blocked phase, so this shows that the retry itself logged no error.
    EXPECT_EQ(ErrorLinesContaining(log, ""), 0) << testing::PrintToString(log.Texts());

    RawPrefsFile raw(File());
    auto rows = raw.Rows();
    // "b", "c", "d" and "keep"; the waiting removal of "a" reached the file too.
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.count("a"), 0u);
    // The last change decides type and value: the float 2.5, not the earlier int 2.
    EXPECT_EQ(rows["b"].type, "float");
    EXPECT_EQ(rows["b"].real, 2.5);
    EXPECT_EQ(rows["c"].bytes, "x");
    EXPECT_EQ(rows["d"].integer, 4);
    EXPECT_EQ(rows["keep"].integer, 7);
    EXPECT_TRUE(OnlyTheStoreFiles(dir_.path()));
}

std::string RetryName(const testing::TestParamInfo<Retry>& info) {
    switch (info.param) {
        case Retry::NextWrite: return "NextWrite";
        case Retry::Save: return "Save";
        case Retry::Close: return "Close";
        case Retry::Reopen: return "Reopen";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(RetryPoints, PlayerPrefsLockTest,
                         testing::Values(Retry::NextWrite, Retry::Save, Retry::Close, Retry::Reopen), RetryName);

class PlayerPrefsFailureTest : public PrefsFixture {};

TEST_F(PlayerPrefsFailureTest, ADeleteAllThatWaitedRunsBeforeTheLaterWrites) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    PlayerPrefs::SetBusyTimeout(20ms);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(PlayerPrefs::SetInt("old" + std::to_string(i), i));
    RawPrefsFile locker(File(), /*readOnly=*/false);
    ASSERT_EQ(locker.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    EXPECT_FALSE(PlayerPrefs::SetInt("before", 1));
    EXPECT_FALSE(PlayerPrefs::DeleteAll());
    EXPECT_FALSE(PlayerPrefs::SetInt("new", 1));
    // DeleteAll makes the waiting "before" pointless, so that change is dropped instead of being
    // written and removed again.
    EXPECT_EQ(PlayerPrefs::PendingWriteCount(), 2);  // the removal and "new"
    ASSERT_EQ(locker.Exec("ROLLBACK"), SQLITE_OK);
    EXPECT_TRUE(PlayerPrefs::Save());

    auto rows = locker.Rows();
    // Had the removal run after the waiting write, "new" would be gone; had it not run, the five
    // old rows would remain.
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows["new"].integer, 1);
}

TEST_F(PlayerPrefsFailureTest, ShortContentionWaitsInsteadOfFailing) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));  // the default wait of 2 s
    RawPrefsFile locker(File(), /*readOnly=*/false);
    ASSERT_EQ(locker.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    // Releases the lock after 150 ms, well inside the 2 s wait, so the write below blocks for a
    // while and then succeeds.
    std::thread release([&] {
        std::this_thread::sleep_for(150ms);
        locker.Exec("COMMIT");
    });
    engine::LogCapture log;
    EXPECT_TRUE(PlayerPrefs::SetInt("waited", 1));
    // `locker` is used by the thread until here; joining first keeps the two uses of the
    // connection apart.
    release.join();
    EXPECT_EQ(ErrorLinesContaining(log, ""), 0);
    EXPECT_EQ(locker.Rows()["waited"].integer, 1);
}

TEST_F(PlayerPrefsFailureTest, ChangesStillBlockedAtCloseAreReportedLostAndTheFileKeepsItsValues) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    PlayerPrefs::SetBusyTimeout(20ms);
    ASSERT_TRUE(PlayerPrefs::SetInt("coins", 10));
    RawPrefsFile locker(File(), /*readOnly=*/false);
    ASSERT_EQ(locker.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    EXPECT_FALSE(PlayerPrefs::SetInt("coins", 20));

    engine::LogCapture log;
    // Close makes a last attempt while the lock is still held, then logs how many changes did not
    // get through.
    PlayerPrefs::Close();
    EXPECT_EQ(ErrorLinesContaining(log, "1 unsaved change(s) could not be written"), 1)
        << testing::PrintToString(log.Texts());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 20);  // memory still has it
    ASSERT_EQ(locker.Exec("ROLLBACK"), SQLITE_OK);
    // The file keeps the last value that was committed, while memory holds 20.
    EXPECT_EQ(locker.Rows()["coins"].integer, 10);
    EXPECT_TRUE(OnlyTheStoreFiles(dir_.path()));
}

TEST_F(PlayerPrefsFailureTest, OpeningWhileAnotherWriterHoldsTheLockLoadsAndDefersWrites) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    ASSERT_TRUE(PlayerPrefs::SetString("name", "kept"));
    PlayerPrefs::Close();
    PlayerPrefs::SetBusyTimeout(20ms);

    RawPrefsFile locker(File(), /*readOnly=*/false);
    ASSERT_EQ(locker.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    // Loading only reads, so another writer's lock must not make the open fail or look like
    // corruption.
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_EQ(PlayerPrefs::GetString("name"), "kept");
    EXPECT_FALSE(PlayerPrefs::SetInt("x", 1));
    ASSERT_EQ(locker.Exec("ROLLBACK"), SQLITE_OK);
    // The deferred write goes through without reopening the store.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(locker.Rows()["x"].integer, 1);
    EXPECT_EQ(locker.Rows()["name"].bytes, "kept");
}

}  // namespace
}  // namespace prefs_test
