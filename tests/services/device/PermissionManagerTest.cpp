// The start-up permission flow against the Android stand-in and on the desktop: the version
// filter, ask-once flags, one request for what is left, the finish callback exactly once.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/platform/AndroidServices.h"
#include "engine/platform/PlatformIdentity.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/device/PermissionManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ResetPrefs.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {
const std::string kInternet = "android.permission.INTERNET";
const std::string kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";
const std::string kRead = "android.permission.READ_EXTERNAL_STORAGE";
const std::string kManage = "android.permission.MANAGE_EXTERNAL_STORAGE";
const std::string kCamera = "android.permission.CAMERA";
using List = std::vector<std::string>;
const List kStartUpList = {kInternet, kWrite, kRead};
}  // namespace

class PermissionManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The ask-once flags live in the preferences. One left by an earlier test would filter its
        // permission out, and the request the test waits for would not be made.
        testsupport::ResetPrefs();
        AndroidServices::Reset();
        PlatformIdentity::Set(PlatformKind::Android);
        manager = GameObject::Create("SDKManager")->AddComponent<PermissionManager>();
    }
    void TearDown() override {
        PlatformIdentity::Set(PlatformKind::Desktop);
        AndroidServices::Reset();
        testsupport::ResetPrefs();
        EngineTest::TearDown();
    }
    // Starts a flow whose callback only counts. The last argument is the label the manager prints
    // for the callback in its log lines, and an empty optional stands for a caller that passes no
    // list at all.
    void Check(const std::optional<List>& list) {
        manager->CheckPermission(list, [this] { ++finished; }, "OnPermissionsDone");
    }
    // Builds the key in the form the manager stores it, so a test can tell whether a permission
    // went through the ask-once filter.
    static bool Flagged(const std::string& p) { return PlayerPrefs::HasKey("HasRequestPermission_(" + p + ")"); }
    PermissionManager* manager = nullptr;
    // A count rather than a bool, so that a callback run twice shows up as 2.
    int finished = 0;
};

TEST_F(PermissionManagerTest, FirstRunAtSdk34AsksForWriteStorageAlone) {
    EXPECT_EQ(PermissionManager::Get(), manager);
    Check(kStartUpList);
    EXPECT_EQ(finished, 0);
    Frames(1);  // the filters run at the end of the frame and make the request
    // Of the three, read storage falls to the version filter and internet to the ask-once filter
    // because it is already granted. What is left goes out as one request with one entry.
    EXPECT_EQ(AndroidServices::Requests(), std::vector<List>{{kWrite}});
    EXPECT_EQ(manager->m_curAndroidSDKVersion, 34);
    EXPECT_TRUE(log.Has("GetAndroidSdkVersion. Android Version: 34"));
    // The version filter runs before the ask-once filter: read storage never gets a flag.
    EXPECT_FALSE(Flagged(kRead));
    // Internet is flagged although it was never requested: the walk sets the flag for a granted
    // permission too.
    EXPECT_EQ(PlayerPrefs::GetInt("HasRequestPermission_(android.permission.INTERNET)"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("HasRequestPermission_(android.permission.WRITE_EXTERNAL_STORAGE)"), 1);
    // The brackets hold the index and the list's current size. Read storage is gone by now, so
    // internet is 0 of 2; its removal moves write storage to 0 of 1.
    EXPECT_TRUE(log.Has("PermissionManager.StartCheckPermission. m_waitCheckPermissions[0/2]:(android.permission.INTERNET).\n"
                        " curHasPermission:(True), hasRequestFlag:(False)"));
    EXPECT_TRUE(log.Has("PermissionManager.StartCheckPermission. m_waitCheckPermissions[0/1]:(android.permission.WRITE_EXTERNAL_STORAGE).\n"
                        " curHasPermission:(False), hasRequestFlag:(False)"));
    EXPECT_TRUE(log.Has("PermissionManager.StartCheckPermission. before requestPermission m_waitCheckPermissions:\n"
                        "android.permission.WRITE_EXTERNAL_STORAGE\n\n"));
    EXPECT_EQ(finished, 0);
    Frames(1);  // the answer
    EXPECT_TRUE(log.Has("PermissionManager.OnPermissionGranted. permission:(android.permission.WRITE_EXTERNAL_STORAGE)"));
    EXPECT_TRUE(log.Has("PermissionManager.FinishCheckPermission. finishCallback:(OnPermissionsDone)"));
    EXPECT_EQ(finished, 1);
    // The extra frames would let a second finish show itself.
    Frames(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(PermissionManagerTest, BelowSdk33BothStoragePermissionsGoInOneRequestAndEveryMixOfAnswersFinishes) {
    // Answers for write storage and read storage, in that order. Granted, denied and denied for
    // good all have to count as an answer, or the flow would hang on a refusal.
    const PermissionAnswer mixes[][2] = {
        {PermissionAnswer::Granted, PermissionAnswer::Granted},
        {PermissionAnswer::Denied, PermissionAnswer::Granted},
        {PermissionAnswer::Granted, PermissionAnswer::DeniedAndDontAskAgain},
        {PermissionAnswer::DeniedAndDontAskAgain, PermissionAnswer::Denied},
    };
    for (const auto& mix : mixes) {
        // Puts both answers in one number: the tens are the write answer and the units the read
        // answer.
        SCOPED_TRACE(static_cast<int>(mix[0]) * 10 + static_cast<int>(mix[1]));
        // Without this the flags set by the first mix would filter out both permissions in the
        // next one, and no request would be made.
        testsupport::ResetPrefs();
        AndroidServices::Reset();
        AndroidServices::SetSdkLevel(29);
        AndroidServices::SetAnswer(kWrite, mix[0]);
        AndroidServices::SetAnswer(kRead, PermissionAnswer::None);  // the person is still deciding
        finished = 0;
        Check(kStartUpList);
        Frames(3);
        EXPECT_EQ(AndroidServices::Requests(), (std::vector<List>{{kWrite, kRead}}));
        // Write storage has been answered and has left the waiting list, whatever the answer was.
        // Read storage is still held, so the flow stays open.
        EXPECT_EQ(manager->m_waitCheckPermissions, List{kRead});
        EXPECT_EQ(finished, 0);
        // The held answer is delivered inside this call: the callback count is checked with no
        // frame in between. It empties the waiting list, which is what finishes the flow.
        ASSERT_TRUE(AndroidServices::AnswerHeld(kRead, mix[1]));
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(manager->m_waitCheckPermissions.empty());
        EXPECT_TRUE(Flagged(kRead));
    }
}

TEST_F(PermissionManagerTest, AnUnreadableSdkLevelCountsAsMinusOneAndKeepsReadStorage) {
    // The failure is logged and the level becomes -1. That is below 33, so the version filter
    // treats the device as an old one and leaves read storage in the list.
    AndroidServices::SetSdkLevelFailure("no Build class");
    Check(kStartUpList);
    // One frame to make the request and one for the answers.
    Frames(2);
    EXPECT_TRUE(log.Has("PermissionManager.GetAndroidSdkVersion exception:\nno Build class"));
    EXPECT_TRUE(log.Has("GetAndroidSdkVersion. Android Version: -1"));
    EXPECT_EQ(AndroidServices::Requests(), (std::vector<List>{{kWrite, kRead}}));
    EXPECT_EQ(finished, 1);
}

TEST_F(PermissionManagerTest, LaterRunsAndEmptyListsAskNothingAndFinishOneFrameAfterTheStart) {
    // A first run on this device, every answer a refusal for good.
    AndroidServices::SetAnswer(kWrite, PermissionAnswer::DeniedAndDontAskAgain);
    // This run leaves flags for internet and write storage. Read storage gets none, because the
    // version filter takes it out first, and it does so again in the later run.
    Check(kStartUpList);
    Frames(3);
    ASSERT_EQ(finished, 1);
    // The one request made so far is the baseline; the cases below expect the total to stay at 1.
    ASSERT_EQ(AndroidServices::Requests().size(), 1u);

    struct Case {
        const char* what;
        std::optional<List> list;
        std::string logged;
    };
    // An empty list and no list end the same way and differ only in the log: a blank line for the
    // first, the word Null for the second.
    const Case cases[] = {
        {"later run", kStartUpList,
         "PermissionManager.CheckPermission. requirePermissions:\nandroid.permission.INTERNET\n"
         "android.permission.WRITE_EXTERNAL_STORAGE\nandroid.permission.READ_EXTERNAL_STORAGE\n\n, "
         "finishCallback:(OnPermissionsDone)"},
        {"empty list", List{}, "PermissionManager.CheckPermission. requirePermissions:\n\n\n, finishCallback:(OnPermissionsDone)"},
        {"no list", std::nullopt,
         "PermissionManager.CheckPermission. requirePermissions:\nNull\n\n, finishCallback:(OnPermissionsDone)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        finished = 0;
        log.Clear();
        Check(c.list);
        EXPECT_TRUE(log.Has(c.logged));
        // With nothing to ask there is no answer to wait for, yet the callback still does not run
        // inside CheckPermission. Callers can rely on it coming a frame later.
        EXPECT_EQ(finished, 0);
        Frames(1);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(AndroidServices::Requests().size(), 1u) << "nothing asked again";
    }
}

TEST_F(PermissionManagerTest, TheAskOnceWalkHandlesAdjacentRemovals) {
    // Internet and camera are now both granted, so the walk has to remove two neighbours in a row.
    AndroidServices::SetGranted(kCamera, true);
    Check(List{kInternet, kCamera, kWrite});
    Frames(1);
    // The index stays at 0 while the size goes 3, 2, 1. Removing an entry moves the next one into
    // its place, so stepping the index after a removal would skip camera.
    EXPECT_TRUE(log.HasContaining("m_waitCheckPermissions[0/3]:(android.permission.INTERNET)"));
    EXPECT_TRUE(log.HasContaining("m_waitCheckPermissions[0/2]:(android.permission.CAMERA)"));
    EXPECT_TRUE(log.HasContaining("m_waitCheckPermissions[0/1]:(android.permission.WRITE_EXTERNAL_STORAGE)"));
    EXPECT_EQ(AndroidServices::Requests(), std::vector<List>{{kWrite}});
    EXPECT_TRUE(Flagged(kInternet) && Flagged(kCamera) && Flagged(kWrite));
}

TEST_F(PermissionManagerTest, StrayAnswersAndASecondFlowNeverRunACallbackEarlyOrTwice) {
    // An answer between the start and the flow's first frame end finishes nothing.
    AndroidServices::SetAnswer(kWrite, PermissionAnswer::None);
    Check(kStartUpList);
    // At this point the filters have not run and camera is not in the list. The flow must not take
    // this answer for its last one.
    manager->OnPermissionGranted(kCamera);
    EXPECT_EQ(finished, 0);
    Frames(2);
    // The answer set to None keeps the request open, so write storage is still waiting after two
    // frames.
    EXPECT_EQ(manager->m_waitCheckPermissions, List{kWrite});
    // An answer for a permission that is not waiting changes nothing.
    manager->OnPermissionDenied(kCamera);
    EXPECT_TRUE(log.Has("PermissionManager.OnPermissionDenied. permission:(android.permission.CAMERA)"));
    EXPECT_EQ(manager->m_waitCheckPermissions, List{kWrite});
    EXPECT_EQ(finished, 0);

    // A second flow while this one waits: logged; its callback replaces the first.
    int second = 0;
    // Takes the callback slot from the first flow, whose own callback is then never run: finished
    // is still 0 at the end of the test.
    manager->CheckPermission(kStartUpList, [&] { ++second; }, "Second");
    EXPECT_TRUE(log.HasContaining("a permission flow is still running; its finish callback (OnPermissionsDone) is replaced"));
    Frames(1);  // every permission is flagged by now: the second flow finishes at once
    EXPECT_EQ(second, 1);
    // The first flow's answer arrives late: a finish line, no callback.
    log.Clear();
    // The second flow has already used up the callback, so this answer finds none and the log
    // shows Null. The counts stay at 0 and 1.
    ASSERT_TRUE(AndroidServices::AnswerHeld(kWrite, PermissionAnswer::Granted));
    EXPECT_TRUE(log.Has("PermissionManager.FinishCheckPermission. finishCallback:(Null)"));
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(PermissionManagerTest, AllFilesAccessHasItsOwnCheckAndSettingsScreen) {
    struct Case {
        int sdk;
        bool storageManager;
        bool asked;
        std::vector<std::string> intents;
    };
    // At 34 the storage manager state decides: false leads to a request and the settings intent,
    // true counts as granted. At 29 that state is ignored, so the permission is asked for although
    // it is set to true, and no intent is started.
    const Case cases[] = {
        {34, false, true, {"android.settings.MANAGE_APP_ALL_FILES_ACCESS_PERMISSION package:com.parkrescue.game"}},
        {34, true, false, {}},
        {29, true, true, {}},  // no such check or screen below 30
    };
    for (const auto& c : cases) {
        // Joins the level and the state, so the three rows read 340, 341 and 291 in a failure
        // message.
        SCOPED_TRACE(c.sdk * 10 + c.storageManager);
        testsupport::ResetPrefs();
        AndroidServices::Reset();
        AndroidServices::SetSdkLevel(c.sdk);
        AndroidServices::SetExternalStorageManager(c.storageManager);
        AndroidServices::SetAnswer(kManage, PermissionAnswer::Denied);
        finished = 0;
        log.Clear();
        Check(List{kManage});
        Frames(2);
        EXPECT_EQ(AndroidServices::Requests().size(), c.asked ? 1u : 0u);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(AndroidServices::StartedIntents(), c.intents);
        // The line is expected at 29 as well, where no intent follows: entering the dialog method
        // does not mean that a screen opens.
        EXPECT_EQ(log.Has("PermissionManager.ShowManagerFileSettingsDialog."), c.asked);
    }
}

TEST_F(PermissionManagerTest, OnTheDesktopEverythingCountsAsGrantedAndTheFlowFinishesAfterOneFrame) {
    // Replaces the Android kind set in SetUp. The manager already exists, so the platform has to
    // be looked up when the flow runs, not when the component is made.
    PlatformIdentity::Set(PlatformKind::Desktop);
    Check(kStartUpList);
    EXPECT_EQ(finished, 0);
    Frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log.Has("PermissionManager.FinishCheckPermission. finishCallback:(OnPermissionsDone)"));
    // There is no SDK level to read here, and -1 is below 33. That is why read storage is still in
    // the list logged after the version check.
    EXPECT_TRUE(log.Has("GetAndroidSdkVersion. Android Version: -1"));
    EXPECT_TRUE(log.Has("PermissionManager.StartCheckPermission. after android version check m_waitCheckPermissions:\n"
                        "android.permission.INTERNET\nandroid.permission.WRITE_EXTERNAL_STORAGE\n"
                        "android.permission.READ_EXTERNAL_STORAGE\n\n"));
    EXPECT_TRUE(AndroidServices::Requests().empty());
    // All-files access is the exception to the desktop rule and counts as not granted, while an
    // ordinary permission such as camera does.
    EXPECT_FALSE(manager->HasUserAuthorizedPermission(kManage));
    EXPECT_TRUE(manager->HasUserAuthorizedPermission(kCamera));
}

TEST_F(PermissionManagerTest, TheFlagsAreInThePreferenceFile) {
    testsupport::TempDir profile("parkrescue-permissions");
    ASSERT_TRUE(PlayerPrefs::Open(profile.path()));
    Check(kStartUpList);
    Frames(3);
    PlayerPrefs::Close();
    // Empties the values in memory after the file is closed, so what the second Open brings back
    // can only have come from the file.
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Open(profile.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("HasRequestPermission_(android.permission.INTERNET)", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("HasRequestPermission_(android.permission.WRITE_EXTERNAL_STORAGE)", 0), 1);
    // At the default level the version filter removes read storage before the flags are set, so
    // there is no key to save.
    EXPECT_FALSE(PlayerPrefs::HasKey("HasRequestPermission_(android.permission.READ_EXTERNAL_STORAGE)"));
    // Runs while the temporary directory still exists, since profile is destroyed at the end of
    // this scope.
    testsupport::ResetPrefs();
}

// Needs no fixture: the list helpers are static and work on the lists passed to them.
TEST(PermissionListsTest, TheVersionSwapTakesOutBothSidesAndPutsInTheOneThatApplies) {
    struct Case {
        List all, oldPers, newPers;
        // Picks the side that goes back in after both are removed: true for oldPers, false for
        // newPers. Nothing is added unless one of the two sides was present.
        bool oldFlag;
        List result;
    };
    // The chosen side is appended at the end, so order can change. In the third row R, I, R loses
    // both R entries, leaving I, and M is added to give I, M.
    const Case cases[] = {
        {{"I", "W", "R"}, {"R"}, {}, false, {"I", "W"}},          // SDK 33 on: read removed, nothing added
        {{"I", "W", "R"}, {"R"}, {}, true, {"I", "W", "R"}},      // below 33: unchanged
        {{"R", "I", "R"}, {"R"}, {"M"}, false, {"I", "M"}},       // every occurrence goes
        {{"M", "I"}, {"R"}, {"M"}, true, {"I", "R"}},             // the old side comes back
        {{"I"}, {"R"}, {"M"}, false, {"I"}},                      // neither side: unchanged
    };
    for (const auto& c : cases) {
        List all = c.all;
        PermissionManager::CheckPermissionVerions(all, c.oldPers, c.newPers, c.oldFlag);
        EXPECT_EQ(all, c.result);
    }
    List all{"a", "b"};
    // Already present, b is skipped. The first c is added and the second then finds it, so
    // duplicates inside the added list are dropped too.
    PermissionManager::AddPerListByCheckContain(all, {"b", "c", "c"});
    EXPECT_EQ(all, (List{"a", "b", "c"}));
    // One match is enough: x is missing but c is there. An empty list matches nothing.
    EXPECT_TRUE(PermissionManager::CheckPerListContain(all, {"x", "c"}));
    EXPECT_FALSE(PermissionManager::CheckPerListContain(all, {}));
}
