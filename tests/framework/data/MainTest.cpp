// The record access object: the shared player record, level lookups, the last-level checks and
// persistence of a record field across two processes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/data/Main.h"
#include "framework/ports/ModeInfo.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPlayerData.h"
#include "tests/support/TempDir.h"

using namespace engine;

// Puts every test on fresh player data. The reset comes after the engine's own set-up, and the
// teardown undoes the two in reverse order.
class MainTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::ResetPlayerData();
    }
    void TearDown() override {
        testsupport::ResetPrefs();
        EngineTest::TearDown();
    }
};

TEST_F(MainTest, SingtonMakesOneSurvivingMainAndSharesTheUserRecord) {
    Main* m = Main::Sington();
    EXPECT_EQ(m->gameObject()->name(), "Main");
    EXPECT_EQ(m->gameObject()->scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(Main::Sington(), m);
    // Pointer equality matters here: a change made through one caller's record is seen at once by
    // the others, unlike level records, which are looked up anew.
    EXPECT_EQ(m->GetUserData(), m->GetUserData());
    EXPECT_EQ(m->GetUserData()->nowCar(), "car1");
    // Destroys the object behind the shared pointer, so m is not used again. The next call must
    // still provide a Main.
    DestroyImmediate(m->gameObject());
    EXPECT_NE(Main::Sington(), nullptr);
}

TEST_F(MainTest, LevelLookupsAndTheLastLevel) {
    Main* m = Main::Sington();
    EXPECT_EQ(Main::GetLevelDataKey(7), "level7");
    EXPECT_TRUE(m->GetNowLevelData(1)->isunlcok());
    EXPECT_NE(m->GetNowLevelData(3), m->GetNowLevelData(3));  // a fresh record each time

    // Cleared before each step so that the checks see only the lines of the call that follows.
    log.Clear();
    auto missing = m->GetNowLevelData(41);
    // Beyond the last level the caller still gets an object, only an empty one without a key.
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(GDEDataExtensions::IsNullOrEmpty(missing));
    EXPECT_TRUE(log.Has("Null Item Of Target Key: (GDELevelDataData).(level41)"));

    m->GetUserData()->set_nowlevel(40);
    log.Clear();
    // The current level counts as last when the key after it does not exist: 40 + 1 gives level41,
    // whose failed check leaves the first log line below.
    EXPECT_TRUE(m->IsLastLevel());
    EXPECT_TRUE(log.Has("Null Item Of Target Key:level41"));
    EXPECT_TRUE(log.Has(" Last Level"));
    log.Clear();
    m->SetNextLevelUnlock();
    EXPECT_TRUE(log.Has(" Last Level"));

    m->GetUserData()->set_nowlevel(1);
    EXPECT_FALSE(m->IsLastLevel());
    m->SetNextLevelUnlock();
    EXPECT_TRUE(m->GetNowLevelData(2)->isunlcok());
    // The fallback of -1 cannot be mistaken for a stored 0 or 1, so this proves the unlock was
    // really saved.
    EXPECT_EQ(PlayerPrefs::GetInt("level2_isunlcok", -1), 1);
}

TEST_F(MainTest, CanShowSkipLevelButton) {
    Main* m = Main::Sington();
    m->GetUserData()->set_nowlevel(3);
    log.Clear();
    EXPECT_TRUE(m->CanShowSkipLevelButton());
    EXPECT_TRUE(log.Has("level4"));
    EXPECT_TRUE(log.HasContaining("Can Show Skip Button : 3 --> True -> Time: "));

    // The record is a temporary one, yet the change lasts, because the setter saves it and the
    // next lookup of level4 reads it back.
    m->GetNowLevelData(4)->set_isunlcok(true);
    log.Clear();
    EXPECT_FALSE(m->CanShowSkipLevelButton());
    EXPECT_TRUE(log.Has("Next Level unlocked"));
    EXPECT_TRUE(log.HasContaining("Can Show Skip Button : 3 --> False"));

    m->GetUserData()->set_nowlevel(40);
    log.Clear();
    EXPECT_FALSE(m->CanShowSkipLevelButton());
    EXPECT_TRUE(log.Has(" Last Level"));

    // In a free mode the answer is no, without a word.
    ModeInfo::GetSington()->set_nowModeType(ModeTypes::FreeMode1);
    log.Clear();
    EXPECT_FALSE(m->CanShowSkipLevelButton());
    // The mode has to be checked before anything is logged or looked up, as level 40 would
    // otherwise give " Last Level" again.
    EXPECT_TRUE(log.Lines().empty());
    // The mode lives in a shared object, so it is set back for whatever runs next.
    ModeInfo::GetSington()->set_nowModeType(ModeTypes::LevelMode);
}

TEST_F(MainTest, AFieldSetInOneProcessIsReadBackByTheNext) {
    testsupport::TempDir dir;
    // The parent opens the directory only after the child has ended, so it can get the values from
    // the files alone and not from shared memory.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit, or it would go on to run the remaining tests as a second
    // process.
    if (child == 0) {
        bool ok = PlayerPrefs::Open(dir.path());
        Main::Sington()->GetUserData()->set_money(123456);
        Main::Sington()->GetNowLevelData(5)->set_nowStars(2);
        _exit(ok ? 0 : 3);  // no clean shutdown: the writes must already be in the file
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Tells a child killed by a signal from one that ended by itself; exit code 3 then means that
    // opening the store failed.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_EQ(Main::Sington()->GetUserData()->money(), 123456);
    EXPECT_EQ(Main::Sington()->GetNowLevelData(5)->nowStars(), 2);
}
