// Only a file SQLite reports damaged is replaced, every readable row goes into the fresh file,
// and the damaged file stays beside it.
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/SqliteFileWalker.h"
#include "tests/engine/prefs/PrefsFixture.h"
#include "tests/engine/prefs/RawPrefsFile.h"

namespace prefs_test {
namespace {

using engine::PlayerPrefs;
namespace fs = std::filesystem;

// Builds a real store file, damages its bytes, and checks what the next open or write makes of it.
// One parameterised body runs over a table of damages, each with bounds on how many rows may
// survive. Separate tests cover rows held in the WAL, repeated damage, damage under an open store
// and random damage. PlayerPrefs is called statically, so a test closes it before it reads or
// overwrites the file, except where the open store is the point.
constexpr size_t kPage = 4096;  // SQLite's default page size, which the store keeps

// Gives an empty string when the file cannot be opened, so a missing file shows up as a failed
// comparison or size check in the caller.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Goes around SQLite and its locks. The truncation matters for damages that shorten the file: no
// old tail may remain behind the new bytes.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same size and seed give the same bytes on each run, so a failing damage can be repeated.
std::string Garbage(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// A few values are long enough to spill onto overflow pages.
std::string Value(int i) {
    // Among 200 rows this picks 17, 81 and 145; at 12000 bytes, each is larger than a 4096-byte
    // page.
    size_t length = i % 64 == 17 ? 12000 : 150;
    // The index and the letter tie a value to its key: row 27 is "value 27 " followed by 150 times
    // 'b'. A salvaged row that picked up another row's bytes therefore fails the comparison.
    return "value " + std::to_string(i) + " " + std::string(length, char('a' + i % 26));
}

// A real file of `count` rows spread over many pages, closed (so checkpointed into the main file).
std::map<std::string, std::string> MakeFile(const fs::path& dir, int count) {
    // Collects what was written, as the expected content for the caller.
    std::map<std::string, std::string> rows;
    EXPECT_TRUE(PlayerPrefs::Open(dir));
    for (int i = 0; i < count; ++i) {
        std::string key = "key_" + std::to_string(i);
        EXPECT_TRUE(PlayerPrefs::SetString(key, Value(i)));
        rows[key] = Value(i);
    }
    PlayerPrefs::Close();
    return rows;
}

// The order is whatever the directory iterator yields, so a caller that needs one must sort.
std::vector<fs::path> Backups(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // A backup's "-wal" companion shares the prefix and is skipped, so a damaged pair counts
        // as one backup.
        if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) != "-wal")
            found.push_back(entry.path());
    }
    return found;
}

// Page numbers (from 1) of the table's leaf pages.
std::vector<size_t> TableLeafPages(const std::string& bytes) {
    std::vector<size_t> pages;
    // Starts at page 2 because page 1 opens with the 100-byte database header instead of a page
    // type. A partial page at the end is left out. 0x0D marks a table leaf in SQLite's format;
    // index leaves carry another type and are not listed.
    for (size_t p = 2; p * kPage <= bytes.size(); ++p)
        if (uint8_t(bytes[(p - 1) * kPage]) == 0x0D) pages.push_back(p);
    return pages;
}

// One way to damage a file's bytes in place, with the inclusive range of original rows that may
// survive it. `apply` returns void, which the ASSERT_ macros inside the lambdas require.
struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
    int minKept;  // of kRows
    int maxKept;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the object's
// raw bytes.
void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.name; }

constexpr int kRows = 200;

std::vector<Damage> Damages() {
    // Replaces a range with garbage of equal length, so later pages keep their offsets. The inner
    // lambda copies `at` and `size`, because it outlives this call.
    auto overwrite = [](size_t at, size_t size) {
        return [=](std::string& b) { b.replace(at, size, Garbage(size, unsigned(at + size))); };
    };
    return {
        {"GarbledHeader", overwrite(0, 100), kRows, kRows},
        {"GarbledSchemaPage", overwrite(0, kPage), kRows, kRows},
        {"GarbledHeaderStartOnly", overwrite(0, 16), kRows, kRows},
        {"GarbledMiddleLeaf",
         [](std::string& b) {
             auto leaves = TableLeafPages(b);
             ASSERT_GE(leaves.size(), 4u);
             // Rows on this one leaf are lost and those on other pages must survive, hence the
             // bounds of 150 to 199 out of 200.
             size_t page = leaves[leaves.size() / 2];
             b.replace((page - 1) * kPage, kPage, Garbage(kPage, 7));
         },
         kRows * 3 / 4, kRows - 1},
        // Only the cell-pointer array of a leaf: its rows are still on the page, found by their shape.
        {"GarbledCellPointersOfALeaf",
         [](std::string& b) {
             auto leaves = TableLeafPages(b);
             ASSERT_GE(leaves.size(), 4u);
             size_t page = (leaves[leaves.size() / 2] - 1) * kPage;
             // A leaf's header is 8 bytes with the cell count big-endian in bytes 3 and 4,
             // followed by 2 bytes per cell pointer. Bytes 0x00 0x14 mean 20 cells, so the 40
             // bytes from offset 8 are garbled and the cells themselves stay intact.
             size_t cells = (uint8_t(b[page + 3]) << 8) | uint8_t(b[page + 4]);
             ASSERT_GT(cells, 2u);
             b.replace(page + 8, 2 * cells, Garbage(2 * cells, 11));
         },
         kRows, kRows},
        {"GarbledMiddleThird",
         [](std::string& b) {
             // Rounds the start down to a page boundary. With 25 pages, 102400 / 3 = 34133 becomes
             // 32768, the start of page 9; the length stays 34133, so the damage ends inside a
             // page.
             size_t from = b.size() / 3 / kPage * kPage;
             b.replace(from, b.size() / 3, Garbage(b.size() / 3, 9));
         },
         1, kRows - 1},
        {"TruncatedToHalf", [](std::string& b) { b.resize(b.size() / 2 / kPage * kPage); }, 1, kRows - 1},
        {"TruncatedMidPage", [](std::string& b) { b.resize(b.size() / 2 + 123); }, 1, kRows - 1},
        {"AllGarbage", [](std::string& b) { b = Garbage(b.size(), 3); }, 0, 0},
        {"TextFile", [](std::string& b) { b = "this is not a database\n"; }, 0, 0},
    };
}

class PlayerPrefsCorruptionTest : public PrefsFixture, public testing::WithParamInterface<Damage> {};

TEST_P(PlayerPrefsCorruptionTest, TheFileIsReplacedWithEveryReadableRowAndKeptAside) {
    const Damage& damage = GetParam();
    std::map<std::string, std::string> original = MakeFile(dir_.path(), kRows);
    std::string bytes = ReadBytes(File());
    // The damages need a file of many pages, or the expected row ranges would mean little.
    ASSERT_GT(bytes.size(), 10 * kPage);
    // From here on `bytes` is the damaged image, which the backup must match later.
    damage.apply(bytes);
    WriteBytes(File(), bytes);

    engine::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    ASSERT_TRUE(PlayerPrefs::IsOpen());

    int kept = 0;
    for (const auto& [key, value] : original) {
        // A lost row is allowed within the bounds below; a row that is present with a wrong value
        // is not.
        if (!PlayerPrefs::HasKey(key)) continue;
        ++kept;
        EXPECT_EQ(PlayerPrefs::GetString(key), value) << "a salvaged row must hold its own value: " << key;
    }
    EXPECT_GE(kept, damage.minKept);
    EXPECT_LE(kept, damage.maxKept);

    // One error line says what happened.
    ASSERT_EQ(log.CountContaining("is corrupt"), 1) << testing::PrintToString(log.Texts());
    auto lines = log.Lines();
    int at = log.IndexOfContaining("is corrupt");
    EXPECT_EQ(lines[at].level, engine::LogLevel::Error);
    // The logged number must agree with the rows actually found, not just lie within the bounds.
    EXPECT_NE(lines[at].text.find(std::to_string(kept) + " readable key(s)"), std::string::npos) << lines[at].text;

    // The damaged file, byte for byte, beside a healthy fresh one.
    auto backups = Backups(dir_.path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadBytes(backups[0]), bytes);
    EXPECT_NE(lines[at].text.find(backups[0].filename().string()), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "prefs.db.salvage"));

    // The fresh file is usable and complete; opening it again replaces nothing.
    ASSERT_TRUE(PlayerPrefs::SetInt("after", 1));
    PlayerPrefs::Close();
    {
        // The scope closes this connection before the store opens the file again.
        RawPrefsFile raw(File());
        EXPECT_EQ(raw.Scalar("PRAGMA quick_check"), "ok");
        // The surviving rows plus "after".
        EXPECT_EQ(raw.Rows().size(), size_t(kept + 1));
    }
    log.Clear();
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_EQ(log.CountContaining("corrupt"), 0);
    EXPECT_EQ(Backups(dir_.path()).size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

// The damage's name becomes part of the test name, so it must be unique and use only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Damages, PlayerPrefsCorruptionTest, testing::ValuesIn(Damages()),
                         [](const auto& info) { return std::string(info.param.name); });

class PlayerPrefsWalCorruptionTest : public PrefsFixture {};

TEST_F(PlayerPrefsWalCorruptionTest, RowsOnlyInTheWalSurviveAGarbledMainFileAndTheWalMovesWithIt) {
    MakeFile(dir_.path(), 20);
    {
        // Another writer commits rows that stay in the WAL (no checkpoint when it closes).
        RawPrefsFile raw(File(), /*readOnly=*/false);
        ASSERT_TRUE(raw.ok());
        ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES('wal_only', 'int', 77)"), SQLITE_OK);
        ASSERT_EQ(raw.Exec("UPDATE prefs SET value = 'updated' WHERE key = 'key_3'"), SQLITE_OK);
        raw.Close(/*checkpoint=*/false);
    }
    fs::path wal = dir_ / "prefs.db-wal";
    ASSERT_TRUE(fs::exists(wal));
    ASSERT_GT(fs::file_size(wal), 0u);
    // Both files are captured before the open, which moves them aside.
    std::string walBytes = ReadBytes(wal);
    std::string bytes = ReadBytes(File());
    // Only the database header is lost, so the rows in the main file's pages can still be read.
    bytes.replace(0, 100, Garbage(100, 1));
    WriteBytes(File(), bytes);

    engine::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_EQ(log.CountContaining("is corrupt"), 1);
    // Three sources are told apart: a row found only in the WAL, a row whose WAL version must win
    // over the older one in the main file, and a row the WAL writer never touched.
    EXPECT_EQ(PlayerPrefs::GetInt("wal_only"), 77);
    EXPECT_EQ(PlayerPrefs::GetString("key_3"), "updated");
    EXPECT_EQ(PlayerPrefs::GetString("key_4"), Value(4));
    ASSERT_TRUE(PlayerPrefs::SetInt("after", 1));
    PlayerPrefs::Close();

    auto backups = Backups(dir_.path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadBytes(backups[0]), bytes);
    EXPECT_EQ(ReadBytes(backups[0].string() + "-wal"), walBytes);  // the pair stays together
    EXPECT_FALSE(fs::exists(dir_ / "prefs.db-shm"));

    // The old WAL was never replayed onto the fresh file.
    RawPrefsFile raw(File());
    EXPECT_EQ(raw.Scalar("PRAGMA quick_check"), "ok");
    // 20 original rows, "wal_only" and "after".
    EXPECT_EQ(raw.Rows().size(), 22u);
    EXPECT_EQ(raw.Rows()["key_3"].bytes, "updated");
}

class PlayerPrefsRepeatedCorruptionTest : public PrefsFixture {};

TEST_F(PlayerPrefsRepeatedCorruptionTest, EachDamagedFileGetsItsOwnBackupName) {
    MakeFile(dir_.path(), 5);
    std::vector<std::string> damaged;
    // Each round damages the file that the previous round rebuilt, with a new seed, so the three
    // damaged images differ.
    for (int i = 0; i < 3; ++i) {  // well within one second
        std::string bytes = ReadBytes(File());
        bytes.replace(0, 100, Garbage(100, unsigned(i + 1)));
        WriteBytes(File(), bytes);
        damaged.push_back(bytes);
        ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
        EXPECT_EQ(PlayerPrefs::GetString("key_2"), Value(2));
        PlayerPrefs::Close();
    }
    auto backups = Backups(dir_.path());
    ASSERT_EQ(backups.size(), 3u);
    std::sort(backups.begin(), backups.end());
    std::vector<std::string> contents;
    for (const auto& b : backups) contents.push_back(ReadBytes(b));
    // Both lists are sorted, so contents are compared without relying on which backup name belongs
    // to which round.
    std::sort(contents.begin(), contents.end());
    std::sort(damaged.begin(), damaged.end());
    EXPECT_EQ(contents, damaged);
    // prefs.db.corrupt-yyyyMMdd-HHmmss, then -2, -3 for the same second.
    std::string first = backups[0].filename().string();
    ASSERT_GE(first.size(), std::string("prefs.db.corrupt-yyyyMMdd-HHmmss").size());
    // "prefs.db.corrupt-yyyyMMdd" has 25 characters, so index 25 must hold the dash between date
    // and time.
    EXPECT_EQ(first[std::string("prefs.db.corrupt-yyyyMMdd").size()], '-');
}

class PlayerPrefsCorruptWhileOpenTest : public PrefsFixture {};

TEST_F(PlayerPrefsCorruptWhileOpenTest, AFileThatGoesBadWhileOpenIsRebuiltFromMemory) {
    std::map<std::string, std::string> original = MakeFile(dir_.path(), kRows);
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    {
        // Another connection writes and checkpoints (so the store must re-read pages from the
        // main file), then the table's pages are garbled behind SQLite's back.
        RawPrefsFile raw(File(), /*readOnly=*/false);
        ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES('other', 'int', 1)"), SQLITE_OK);
        ASSERT_EQ(raw.Exec("PRAGMA wal_checkpoint(TRUNCATE)"), SQLITE_OK);
    }
    std::string bytes = ReadBytes(File());
    // The page list is computed once, before the first replacement, so garbage that happens to
    // look like a leaf is not picked up.
    for (size_t page : TableLeafPages(bytes)) bytes.replace((page - 1) * kPage, kPage, Garbage(kPage, unsigned(page)));
    // With many leaves the root is an interior page, which the leaf list above does not contain.
    bytes.replace(kPage, kPage, Garbage(kPage, 99));  // the table's root
    WriteBytes(File(), bytes);

    engine::LogCapture log;
    // The write itself runs into the damage, yet it must succeed: the rebuild happens within the
    // call and leaves nothing pending.
    EXPECT_TRUE(PlayerPrefs::SetString("key_5", "changed"));
    EXPECT_EQ(log.CountContaining("is corrupt"), 1) << testing::PrintToString(log.Texts());
    EXPECT_EQ(PlayerPrefs::PendingWriteCount(), 0);
    EXPECT_TRUE(PlayerPrefs::SetInt("after", 2));
    PlayerPrefs::Close();

    EXPECT_EQ(Backups(dir_.path()).size(), 1u);
    RawPrefsFile raw(File());
    EXPECT_EQ(raw.Scalar("PRAGMA quick_check"), "ok");
    auto rows = raw.Rows();
    EXPECT_EQ(rows.size(), size_t(kRows + 1));  // memory's rows: the other connection's row was never loaded
    EXPECT_EQ(rows["key_5"].bytes, "changed");
    EXPECT_EQ(rows["key_6"].bytes, Value(6));
    EXPECT_EQ(rows["after"].integer, 2);
}

// Random damage of every kind must never crash, and must leave a usable store.
class PlayerPrefsFuzzTest : public PrefsFixture {};

TEST_F(PlayerPrefsFuzzTest, RandomDamageNeverBreaksTheStore) {
    MakeFile(dir_.path(), 60);
    const std::string pristine = ReadBytes(File());
    // A fixed seed makes all 60 rounds the same on each run, so the traced round number is enough
    // to repeat a failure.
    std::mt19937 random(20240601);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // Clears the backups, side files and junk of the previous round, so each round starts from
        // the store file alone.
        for (const auto& entry : fs::directory_iterator(dir_.path()))
            if (entry.path() != File()) fs::remove(entry.path());
        std::string bytes = pristine;
        int flips = 1 + int(random() % 200);
        for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = char(random());
        // Every fifth round also cuts the file at a random length, possibly to zero bytes.
        if (round % 5 == 0) bytes.resize(random() % bytes.size());
        WriteBytes(File(), bytes);
        (void)engine::prefs::SqliteFileWalker(File()).ReadTable("prefs", 2);  // the walker straight on the damage

        ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
        // The original keys may be gone by now, so only a new value is checked, across a close and
        // a second open.
        ASSERT_TRUE(PlayerPrefs::SetInt("probe", round));
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
        EXPECT_EQ(PlayerPrefs::GetInt("probe", -1), round);
        PlayerPrefs::Close();

        WriteBytes(dir_ / "junk", Garbage(random() % 20000, unsigned(round)));
        (void)engine::prefs::SqliteFileWalker(dir_ / "junk").ReadTable("prefs", 2);
    }
}

}  // namespace
}  // namespace prefs_test
