// The file outlives the process: values written by one process are read by the next, and a
// process killed in the middle of its writes loses none that had returned.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/prefs/PrefsFixture.h"
#include "tests/engine/prefs/RawPrefsFile.h"

namespace prefs_test {
namespace {

using engine::PlayerPrefs;

// Runs `body` in a forked child and returns its exit status (-1 when it did not exit normally).
// The store must be closed in the parent: a SQLite connection must not cross a fork.
int RunInChild(const std::function<int()>& body) {
    pid_t pid = fork();
    // _exit skips the exit handlers and the stdio buffers inherited from the parent, so the child
    // neither repeats the parent's output nor runs its cleanup.
    if (pid == 0) _exit(body());
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal gives -1, so a crash cannot pass for status 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The parameter says whether the writing process calls Close before it exits.
class PlayerPrefsProcessTest : public PrefsFixture, public testing::WithParamInterface<bool> {};

TEST_P(PlayerPrefsProcessTest, ValuesWrittenByOneProcessAreReadByTheNext) {
    const bool closeBeforeExit = GetParam();
    int status = RunInChild([&] {
        // The child reports through its exit status, since a failed assertion there would not
        // reach the parent's test result: 10 means the open failed, 11 a write.
        if (!PlayerPrefs::Open(dir_.path())) return 10;
        bool ok = PlayerPrefs::SetInt("UserData_money", 1234) && PlayerPrefs::SetFloat("volume", 0.75f) &&
                  PlayerPrefs::SetString("name", "Fahrer 🚓 «ß»") && PlayerPrefs::SetInt("gone", 1) &&
                  PlayerPrefs::DeleteKey("gone") && PlayerPrefs::SetInt("retyped", 5) &&
                  PlayerPrefs::SetString("retyped", "five");
        if (!ok) return 11;
        if (closeBeforeExit) PlayerPrefs::Close();
        return 0;  // without Close the process just ends: every write already went through
    });
    ASSERT_EQ(status, 0);

    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("UserData_money"), 1234);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Fahrer 🚓 «ß»");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetString("retyped"), "five");
    // A key holds one type at a time. After the string replaced the int, reading it as an int
    // gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("retyped", -1), -1);
    PlayerPrefs::Close();

    RawPrefsFile raw(File());
    ASSERT_TRUE(raw.ok());
    // WAL mode is recorded in the database file, so a fresh connection sees it too.
    EXPECT_EQ(raw.Scalar("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Scalar("SELECT count(*) FROM sqlite_schema WHERE type = 'table'"), "1");
    auto columns = raw.Columns();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].name, "key");
    EXPECT_EQ(columns[0].declaredType, "TEXT");
    EXPECT_EQ(columns[0].primaryKey, 1);
    EXPECT_EQ(columns[1].name, "type");
    EXPECT_EQ(columns[1].declaredType, "TEXT");
    EXPECT_EQ(columns[2].name, "value");
    // Without a declared type SQLite applies no conversion to the column, so integer, real and
    // text values keep the storage class they were written with, as checked below.
    EXPECT_EQ(columns[2].declaredType, "");

    auto rows = raw.Rows();
    // "gone" was deleted, and "retyped" occupies one row although it was written twice.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows["UserData_money"].type, "int");
    EXPECT_EQ(rows["UserData_money"].storage, "integer");
    EXPECT_EQ(rows["UserData_money"].integer, 1234);
    EXPECT_EQ(rows["volume"].type, "float");
    EXPECT_EQ(rows["volume"].storage, "real");
    // 0.75 is exact in binary, so the float widens to the same double.
    EXPECT_EQ(rows["volume"].real, 0.75);
    EXPECT_EQ(rows["name"].type, "string");
    EXPECT_EQ(rows["name"].storage, "text");
    EXPECT_EQ(rows["name"].bytes, "Fahrer 🚓 «ß»");
    EXPECT_EQ(rows["retyped"].type, "string");
}

INSTANTIATE_TEST_SUITE_P(ExitWithAndWithoutClose, PlayerPrefsProcessTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Closed" : "NotClosed"; });

// Loops because a pipe may deliver fewer bytes than asked for. False means end of file or an
// error, and the buffer may then be partly filled.
bool ReadAll(int fd, void* data, size_t size) {
    auto* p = static_cast<char*>(data);
    while (size) {
        ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

class PlayerPrefsKillTest : public PrefsFixture {};

TEST_F(PlayerPrefsKillTest, AProcessKilledWhileWritingLosesNoWriteThatReturned) {
    // Kill points spread from the first writes to past a WAL checkpoint (1000 pages).
    const int killAfter[] = {1, 37, 600, 4000};
    std::vector<std::pair<int, int>> committed;  // (round, index)
    // All rounds share one file, so each new writer also has to open what the previous killed one
    // left behind.
    for (int round = 0; round < int(std::size(killAfter)); ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            if (!PlayerPrefs::Open(dir_.path())) _exit(10);
            // Runs until the parent kills it or a step fails with its own exit code.
            for (int i = 0;; ++i) {
                // Values change every time, and a long text makes writes span pages.
                if (!PlayerPrefs::SetInt("r" + std::to_string(round) + "_" + std::to_string(i), i * 7 + round)) _exit(11);
                if (!PlayerPrefs::SetString("latest", std::string(500, char('a' + i % 26)) + std::to_string(i))) _exit(12);
                // Sent only after both writes returned, so each report the parent receives is a
                // promise that the file must keep. Eight bytes are written to the pipe in one
                // piece, so a kill cannot split a report.
                int report[2] = {round, i};
                if (write(fds[1], report, sizeof report) != sizeof report) _exit(13);
            }
        }
        // The parent must drop its copy of the write end, or the draining loop below would never
        // see end of file.
        close(fds[1]);
        int report[2];
        int received = 0;
        while (received < killAfter[round] && ReadAll(fds[0], report, sizeof report)) {
            committed.emplace_back(report[0], report[1]);
            ++received;
        }
        ASSERT_EQ(received, killAfter[round]) << "the writer stopped early";
        // SIGKILL cannot be caught, so the child gets no chance to close the store.
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        // Waiting ensures the writer is gone before the remaining reports are drained and the next
        // round opens the file. Reports still in the pipe count as promises too.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        while (ReadAll(fds[0], report, sizeof report)) committed.emplace_back(report[0], report[1]);
        close(fds[0]);
    }

    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    int missing = 0;
    for (auto [round, i] : committed) {
        std::string key = "r" + std::to_string(round) + "_" + std::to_string(i);
        // Written values are zero or more, so the default -1 cannot match. Round 2, index 5 is key
        // "r2_5" with value 5 * 7 + 2 = 37.
        if (PlayerPrefs::GetInt(key, -1) != i * 7 + round) ++missing;
    }
    EXPECT_EQ(missing, 0) << "of " << committed.size() << " reported writes";
    auto [lastRound, lastIndex] = committed.back();
    std::string latest = PlayerPrefs::GetString("latest");
    ASSERT_GT(latest.size(), 500u);
    // The digits after the 500 letters are the index: index 36 is stored as 500 times 'k' and then
    // "36". The child may have finished another write before it could report it, so a later index
    // than the last reported one is fine.
    EXPECT_GE(std::stoi(latest.substr(500)), lastIndex) << "round " << lastRound;
    PlayerPrefs::Close();

    // A crash is no corruption: the file was never replaced.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace prefs_test
