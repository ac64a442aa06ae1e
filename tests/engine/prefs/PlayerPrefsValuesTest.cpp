// Values, types and keys: in memory, after reopening, and as stored in the file.
#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsFixture.h"
#include "tests/engine/prefs/RawPrefsFile.h"

namespace prefs_test {
namespace {

using engine::PlayerPrefs;
using Value = std::variant<int, float, std::string>;

// Drives the static PlayerPrefs store through its public calls and checks what it keeps in memory,
// what comes back after Close and Open, and what SQLite finds in the file. Cases() supplies the
// pairs, Set() writes one with the setter of its type, and ExpectStored() reads it back with the
// matching getter. The store is shared by the whole process, so the fixture closes and empties it
// around its tests. Close alone leaves values readable, so a test that wants to see disk contents
// through the store has to Open it again.
struct RoundTrip {
    std::string key;
    Value value;
};

// get_if gives null when the variant holds another alternative, so the first non-null pointer
// picks the setter. Only a string can be left for the last line, so std::get cannot throw there.
// The setter's own result is passed on for the caller to check.
bool Set(const std::string& key, const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return PlayerPrefs::SetInt(key, *i);
    if (auto* f = std::get_if<float>(&v)) return PlayerPrefs::SetFloat(key, *f);
    return PlayerPrefs::SetString(key, std::get<std::string>(v));
}

// Reads back with the getter of the value's own type; defaults are chosen to differ from every case.
void ExpectStored(const RoundTrip& c) {
    SCOPED_TRACE("key: " + c.key);
    EXPECT_TRUE(PlayerPrefs::HasKey(c.key));
    if (auto* i = std::get_if<int>(&c.value)) {
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, 12345), *i);
    } else if (auto* f = std::get_if<float>(&c.value)) {
        float got = PlayerPrefs::GetFloat(c.key, 12345.f);
        // NaN compares unequal to itself, so a plain EXPECT_EQ would fail even for a value that
        // was kept correctly.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            EXPECT_EQ(got, *f);
            // 0.0f == -0.0f holds, so the line above would accept a negative zero that lost its
            // sign; comparing the sign bit catches it.
            EXPECT_EQ(std::signbit(got), std::signbit(*f));
        }
    } else {
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "<default>"), std::get<std::string>(c.value));
    }
}

// Keys have to stay unique, because the file check compares the number of rows with the number of
// cases. The string with an embedded zero passes its length, 6 + 1 + 5 = 12, since a constructor
// without it would stop at the zero. The empty string is used as a key too and must behave like
// the others.
std::vector<RoundTrip> Cases() {
    return {
        {"int zero", 0},
        {"int one", 1},
        {"int minus one", -1},
        {"int max", std::numeric_limits<int>::max()},
        {"int min", std::numeric_limits<int>::min()},
        {"float zero", 0.0f},
        {"float negative zero", -0.0f},
        {"float pi", 3.14159274f},
        {"float max", std::numeric_limits<float>::max()},
        {"float smallest denormal", std::numeric_limits<float>::denorm_min()},
        {"float lowest", std::numeric_limits<float>::lowest()},
        {"float infinity", std::numeric_limits<float>::infinity()},
        {"float minus infinity", -std::numeric_limits<float>::infinity()},
        {"float nan", std::numeric_limits<float>::quiet_NaN()},
        {"string empty", std::string()},
        {"string utf8", std::string("Grüße, 日本語, emoji 🚗🚒, ä\u0301")},
        {"string embedded zero", std::string("before\0after", 12)},
        {"string quotes", std::string("it's \"quoted\" `back` \\ %s {0}")},
        {"string injection", std::string("x'); DROP TABLE prefs; --")},
        {"string long", std::string(100000, 'z') + "end"},  // spills onto overflow pages
        {"'; DROP TABLE prefs; --", 7},
        {"key with \"double\" and 'single' quotes", 8},
        {"ключ 鍵 🔑", 9},
        {"", 10},
        {"UserData_money", 5000},
    };
}

class PlayerPrefsValuesTest : public PrefsFixture {};

TEST_F(PlayerPrefsValuesTest, EveryValueRoundTripsInMemoryAfterReopenAndInTheFile) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    for (const RoundTrip& c : Cases()) {
        EXPECT_TRUE(Set(c.key, c.value)) << c.key;
        // Checked straight after its own write, while the store is open; the loop after the reopen
        // then shows that no later key overwrote an earlier one.
        ExpectStored(c);
    }
    // With every setter done, no write may still be waiting.
    EXPECT_EQ(PlayerPrefs::PendingWriteCount(), 0);
    PlayerPrefs::Close();

    // Opening loads the values from the file, so this second round no longer reads what the
    // setters left in memory.
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    for (const RoundTrip& c : Cases()) ExpectStored(c);
    PlayerPrefs::Close();

    RawPrefsFile raw(File());
    ASSERT_TRUE(raw.ok());
    auto rows = raw.Rows();
    EXPECT_EQ(rows.size(), Cases().size());  // the table survived every hostile key and value
    for (const RoundTrip& c : Cases()) {
        SCOPED_TRACE("key: " + c.key);
        // This must stop the test before the lookup below: operator[] on a map inserts a blank row
        // for a missing key and would hide the real failure.
        ASSERT_EQ(rows.count(c.key), 1u);
        const RawRow& row = rows[c.key];
        if (auto* i = std::get_if<int>(&c.value)) {
            EXPECT_EQ(row.type, "int");
            EXPECT_EQ(row.storage, "integer");
            EXPECT_EQ(row.integer, *i);
        } else if (auto* f = std::get_if<float>(&c.value)) {
            EXPECT_EQ(row.type, "float");
            if (std::isnan(*f)) {
                EXPECT_EQ(row.storage, "null");  // SQLite keeps no NaN; the store reads it back as NaN
            } else {
                EXPECT_EQ(row.storage, "real");
                // Every float converts to double exactly, so equality needs no tolerance,
                // infinities included. It does not see the sign of a zero; ExpectStored checks
                // that through the store.
                EXPECT_EQ(row.real, static_cast<double>(*f));
            }
        } else {
            EXPECT_EQ(row.type, "string");
            EXPECT_EQ(row.storage, "text");
            // Both sides carry their length, so bytes after an embedded zero are compared as well.
            EXPECT_EQ(row.bytes, std::get<std::string>(c.value));
        }
    }
}

// The failure trace prints these as numbers: 0 is Int, 1 is Float, 2 is String.
enum class Kind { Int, Float, String };

// Runs all nine pairs of an earlier and a later type on one key, pairs of the same type included.
TEST_F(PlayerPrefsValuesTest, AGetterOfAnotherTypeReturnsItsDefaultAndASetterReplacesTheType) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    const Kind kinds[] = {Kind::Int, Kind::Float, Kind::String};
    // The values would expose a conversion between types: reading the string "42" as an int would
    // give 42 and reading 4.5f as an int would give 4, where the test expects the default -1.
    auto set = [](Kind k) {
        switch (k) {
            case Kind::Int: return PlayerPrefs::SetInt("k", 42);
            case Kind::Float: return PlayerPrefs::SetFloat("k", 4.5f);
            case Kind::String: return PlayerPrefs::SetString("k", "42");
        }
        // Gives the lambda a result on the path after the switch, which none of the three kinds
        // reaches.
        return false;
    };
    for (Kind stored : kinds) {
        for (Kind earlier : kinds) {
            SCOPED_TRACE(testing::Message() << "earlier " << int(earlier) << ", stored " << int(stored));
            ASSERT_TRUE(set(earlier));
            ASSERT_TRUE(set(stored));  // replaces whatever type the key had
            // The first pass reads the values as just set, the second after a reload from the
            // file. Each pass ends with a reopen, so the store is open again for the next pair.
            for (int reopen = 0; reopen < 2; ++reopen) {
                EXPECT_TRUE(PlayerPrefs::HasKey("k"));
                EXPECT_EQ(PlayerPrefs::GetInt("k", -1), stored == Kind::Int ? 42 : -1);
                EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.f), stored == Kind::Float ? 4.5f : -1.f);
                EXPECT_EQ(PlayerPrefs::GetString("k", "dflt"), stored == Kind::String ? "42" : "dflt");
                PlayerPrefs::Close();
                ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
            }
        }
    }
    PlayerPrefs::Close();
    RawPrefsFile raw(File());
    auto rows = raw.Rows();
    // Eighteen writes to one key must leave a single row. Its type is that of the last pair, and
    // String comes last in kinds.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows["k"].type, "string");
    EXPECT_EQ(rows["k"].storage, "text");
}

TEST_F(PlayerPrefsValuesTest, MissingKeysGiveTheDefaults) {
    // The order matters: the closed, memory-only store is tried first, then the same calls on a
    // newly opened empty profile. The getters without a default must give 0, 0.f and an empty
    // string.
    for (bool open : {false, true}) {
        if (open) {
            ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
        }
        EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
        EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("absent", -3), -3);
        EXPECT_EQ(PlayerPrefs::GetFloat("absent"), 0.f);
        EXPECT_EQ(PlayerPrefs::GetFloat("absent", 2.5f), 2.5f);
        EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
        EXPECT_EQ(PlayerPrefs::GetString("absent", "d"), "d");
    }
}

TEST_F(PlayerPrefsValuesTest, DeleteKeyAndDeleteAllReachTheFile) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    ASSERT_TRUE(PlayerPrefs::SetInt("a", 1));
    ASSERT_TRUE(PlayerPrefs::SetFloat("b", 2.f));
    ASSERT_TRUE(PlayerPrefs::SetString("c", "3"));

    EXPECT_TRUE(PlayerPrefs::DeleteKey("b"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(PlayerPrefs::DeleteKey("never there"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetFloat("b", 9.f), 9.f);
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    {
        // Read while the store is still open, so the deletion must already be visible to a second
        // connection and not wait for Close. The block ends that connection before the store
        // closes.
        RawPrefsFile raw(File());
        auto rows = raw.Rows();
        EXPECT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows.count("b"), 0u);
    }
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetString("c"), "3");

    EXPECT_TRUE(PlayerPrefs::DeleteAll());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    ASSERT_TRUE(PlayerPrefs::SetInt("after", 1));  // the store stays usable
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    RawPrefsFile raw(File());
    // Only "after" is left, so DeleteAll emptied the table as well as the memory.
    EXPECT_EQ(raw.Rows().size(), 1u);
}

TEST_F(PlayerPrefsValuesTest, BeforeOpenAndAfterCloseTheStoreLivesInMemoryOnly) {
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(PlayerPrefs::ProfileDir().empty());
    EXPECT_TRUE(PlayerPrefs::SetInt("early", 1));
    EXPECT_EQ(PlayerPrefs::GetInt("early"), 1);
    EXPECT_EQ(PlayerPrefs::PendingWriteCount(), 0);
    // Saving without an open profile succeeds and, as the next check shows, creates no file.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(std::filesystem::exists(File()));

    // Opening takes the file's values; what was set before belongs to no profile.
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::ProfileDir(), dir_.path());
    EXPECT_FALSE(PlayerPrefs::HasKey("early"));
    ASSERT_TRUE(PlayerPrefs::SetInt("saved", 1));
    PlayerPrefs::Close();

    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);  // still readable after closing
    // A closed store accepts values and returns true although nothing reaches a file. After a
    // failed Open the setter returns false instead, as a later test checks.
    EXPECT_TRUE(PlayerPrefs::SetInt("saved", 2));
    EXPECT_TRUE(PlayerPrefs::SetInt("late", 3));
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 2);

    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    // The file still holds 1; the 2 set while closed was in memory only and is dropped by opening.
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("late"));
}

TEST_F(PlayerPrefsValuesTest, OpeningAnotherFolderClosesTheFirstAndKeepsProfilesApart) {
    testsupport::TempDir other("prefs-test");
    // Neither "players" nor "second" exists yet, so Open has to create two levels.
    std::filesystem::path nested = other.path() / "players" / "second";
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    ASSERT_TRUE(PlayerPrefs::SetInt("coins", 1));

    ASSERT_TRUE(PlayerPrefs::Open(nested));  // creates the folders
    EXPECT_TRUE(std::filesystem::exists(nested / "prefs.db"));
    EXPECT_EQ(PlayerPrefs::ProfileDir(), nested);
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    ASSERT_TRUE(PlayerPrefs::SetInt("coins", 2));
    {
        RawPrefsFile first(File());  // the first profile was closed cleanly
        EXPECT_EQ(first.Rows()["coins"].integer, 1);
    }
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    // Each profile gets its own number back, 1 here and 2 in the nested folder, so switching
    // carries nothing across.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
    ASSERT_TRUE(PlayerPrefs::Open(nested));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2);

    // Opening the folder that is already open keeps the store as it is.
    ASSERT_TRUE(PlayerPrefs::Open(nested / "." ));
    // The path with "." names the same folder in another spelling, so this profile's value must
    // still be there.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2);
}

TEST_F(PlayerPrefsValuesTest, AnUnopenableFileIsLeftAloneAndTheStoreStaysInMemory) {
    // SQLite cannot open a folder as a database, whatever permissions the user running the test
    // has.
    std::filesystem::create_directories(File());  // a folder where the file should be
    // Must exist before Open so that the message is caught.
    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(dir_.path()));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(log.CountContaining("PlayerPrefs: could not open"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(File()));
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename(), "prefs.db") << "nothing else may appear";
    // False tells the caller that the value did not reach a file, yet the next line can still read
    // it.
    EXPECT_FALSE(PlayerPrefs::SetInt("x", 1)) << "kept in memory, not in the file";
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
}

TEST_F(PlayerPrefsValuesTest, RowsOfUnknownTypeAreSkippedWithAWarningAndKept) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    ASSERT_TRUE(PlayerPrefs::SetInt("good", 1));
    PlayerPrefs::Close();
    {
        RawPrefsFile raw(File(), /*readOnly=*/false);
        // The columns are key, type and value. "odd" has a type name the store does not know;
        // "mismatch" has a known one, but its value is text. The block closes this writing
        // connection before the store opens the file.
        ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES('odd', 'bool', 1), ('mismatch', 'int', 'text')"), SQLITE_OK);
    }
    engine::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("odd"));
    EXPECT_FALSE(PlayerPrefs::HasKey("mismatch"));
    // Both rows are reported in one message, and they must not make the file count as corrupt.
    EXPECT_EQ(log.CountContaining("ignored 2 row(s)"), 1);
    EXPECT_EQ(log.CountContaining("corrupt"), 0);
    PlayerPrefs::Close();
    RawPrefsFile raw(File());
    // The good row and the two skipped ones: ignoring a row must not delete it.
    EXPECT_EQ(raw.Rows().size(), 3u);
}

TEST(PlayerPrefsDefaultFolder, FollowsXdgDataHomeAndFallsBackToTheHomeFolder) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned. From here on, saved
    // only tells whether the variable was set.
    std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(PlayerPrefs::DefaultProfileDir(), std::filesystem::path("/data/home/parkrescue"));
    // Without HOME there is no expected path to build, so the fallback is checked only when it is
    // set.
    if (const char* home = std::getenv("HOME")) {
        setenv("XDG_DATA_HOME", "relative/is/not/allowed", 1);
        EXPECT_EQ(PlayerPrefs::DefaultProfileDir(), std::filesystem::path(home) / ".local/share/parkrescue");
    }
    // An unset variable is removed again, not set to an empty string, so later tests in the
    // process see the environment as it was.
    if (saved)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace prefs_test
