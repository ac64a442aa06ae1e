// A preference write the store refuses (the file locked by another writer) is logged as an
// exception and otherwise ignored: the record keeps the value and the game goes on.
#include <chrono>
#include <memory>

#include <sqlite3.h>

#include "framework/data/GDEUserDataData.h"
#include "tests/framework/data/RecordStoreFixture.h"
#include "tests/support/TempDir.h"

using engine::PlayerPrefs;
using namespace std::chrono_literals;

namespace {

// Holds the profile's store open for the test and closes it whatever happens.
struct OpenProfile {
    explicit OpenProfile(const std::filesystem::path& dir) { opened = PlayerPrefs::Open(dir); }
    ~OpenProfile() {
        PlayerPrefs::SetBusyTimeout(2000ms);
        PlayerPrefs::Close();
    }
    bool opened = false;
};

}  // namespace

class RecordWriteFailureTest : public RecordStoreFixture {};

TEST_F(RecordWriteFailureTest, RefusedWriteIsLoggedAsExceptionAndIgnored) {
    testsupport::TempDir dir("parkrescue-data-test");
    {
        OpenProfile profile(dir.path());
        ASSERT_TRUE(profile.opened);
        PlayerPrefs::SetBusyTimeout(50ms);
        auto user = GDEDataExtensions::TryGetCustom<GDEUserDataData>("UserData");
        ASSERT_TRUE(user);

        sqlite3* locker = nullptr;
        ASSERT_EQ(sqlite3_open((dir.path() / PlayerPrefs::kFileName).string().c_str(), &locker), SQLITE_OK);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closeLocker(locker, &sqlite3_close);
        ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

        log_.Clear();
        user->set_money(4321);
        EXPECT_EQ(user->money(), 4321);
        int exceptions = 0;
        for (const auto& line : log_.Lines())
            exceptions += line.level == engine::LogLevel::Exception && line.text.find("UserData_money") != std::string::npos;
        EXPECT_EQ(exceptions, 1) << testing::PrintToString(log_.Texts());
        // The value is readable at once and reaches the file once the lock is gone.
        EXPECT_EQ(GDEDataExtensions::TryGetCustom<GDEUserDataData>("UserData")->money(), 4321);
        ASSERT_EQ(sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    PlayerPrefs::DeleteAll();
    {
        OpenProfile again(dir.path());
        ASSERT_TRUE(again.opened);
        EXPECT_EQ(PlayerPrefs::GetInt("UserData_money", -1), 4321);
    }
}
