// The time-scale arbiter: requested scale, freeze locks, destroyed holders, re-assertion.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/ports/TimeFreezer.h"
#include "framework/ports/TimeManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

// Exercises TimeManager, which owns the engine's time scale: it keeps the requested scale and a
// set of freeze locks, and writes zero while a lock is held or the request otherwise. The static
// calls go through one instance that lives across scenes. Each frame it drops the locks of
// destroyed holders and writes the scale again, which is why many checks run a frame first.
// TimeFreezer is a component that takes and releases such a lock with its object's active state.
class TimeManagerTest : public testsupport::EngineTest {};

TEST_F(TimeManagerTest, RequestedScaleAppliesAtOnceWithoutLocks) {
    TimeManager::set_scale(0.5f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(TimeManager::scale(), 0.5f);
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
    EXPECT_EQ(TimeManager::GetInstance()->gameObject()->name(), "TimeManager");
    EXPECT_EQ(TimeManager::GetInstance()->gameObject()->scene()->name(), "DontDestroyOnLoad");
}

TEST_F(TimeManagerTest, LockHoldsZeroAndReleasingRestoresTheRequestWithTheFixLine) {
    auto* holder = GameObject::Create("holder");
    TimeManager::FreezeTime(holder);
    // The request is remembered although the lock wins: both scales read 0 until the release, and
    // then this 1 takes effect.
    TimeManager::set_scale(1);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(TimeManager::scale(), 0);
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    TimeManager::UnFreezeTime(holder);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(log.Has("Fix TimeSale :1"));
}

TEST_F(TimeManagerTest, SameOwnerTwiceIsOneLock) {
    auto* holder = GameObject::Create("holder");
    TimeManager::FreezeTime(holder);
    TimeManager::FreezeTime(holder);
    // Locks are counted by owner, not by call, so a single release is enough however often the
    // same holder froze time.
    EXPECT_EQ(TimeManager::GetInstance()->lockTimeFreezeItemsCount(), 1);
    TimeManager::UnFreezeTime(holder);
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
}

TEST_F(TimeManagerTest, DestroyedHolderFreezesForAtMostTheNextFrame) {
    auto* holder = GameObject::Create("holder");
    TimeManager::FreezeTime(holder);
    Frames(1);
    Destroy(holder);
    Frames(1);  // destroyed at the end of this frame
    Frames(1);  // the lock is pruned here
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
    // One more frame lets the scale follow, since the lock may be pruned after the scale was
    // written in the frame before.
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(TimeManagerTest, ScaleIsReassertedEveryFrame) {
    TimeManager::set_scale(0.5f);
    Time::set_timeScale(1);  // something wrote the engine's scale behind the arbiter's back
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    // The line gives the value put back, 0.5, not the foreign 1 that was found.
    EXPECT_TRUE(log.Has("Fix TimeSale :0.5"));
}

TEST_F(TimeManagerTest, FreezeThresholdIsOneThousandth) {
    // The limit itself counts as frozen: 0.001 does and 0.01 does not, with no lock held in either
    // case.
    TimeManager::set_scale(0.001f);
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    TimeManager::set_scale(0.01f);
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
}

TEST_F(TimeManagerTest, UnfreezeWithoutAnInstanceCreatesNone) {
    auto* holder = GameObject::Create("holder");
    TimeManager::UnFreezeTime(holder);
    // Releasing has nothing to do when no manager exists, so it must not make one, for instance
    // while a scene is being torn down.
    EXPECT_EQ(TimeManager::UnSafeInstance(), nullptr);
}

TEST_F(TimeManagerTest, LaterDuplicateDestroysItself) {
    TimeManager* first = TimeManager::GetInstance();
    auto* dup = GameObject::Create("dup");
    auto* second = dup->AddComponent<TimeManager>();
    EXPECT_TRUE(second->WillBeDestroyed());
    Frames(1);
    EXPECT_EQ(GameObject::Find("dup"), nullptr);
    EXPECT_EQ(TimeManager::GetInstance(), first);
}

TEST_F(TimeManagerTest, TimeFreezerFollowsItsFlagsAndSceneKeywords) {
    struct Case {
        bool alwaysFreeze;
        std::vector<std::string> keywords;
        bool freezes;
    };
    // The active scene here is the untitled start scene "".
    SceneManager::SetBuildList({"Garage"});
    // The keywords are matched against this scene's name: "gar" becomes GAR, which GARAGE
    // contains, while INGAME does not occur in it.
    SceneManager::LoadScene("Garage");
    Frames(1);
    const Case cases[] = {
        {true, {}, true},
        {false, {}, false},
        {false, {"ingame"}, false},
        {false, {"gar"}, true},  // compared in upper case
    };
    for (const auto& c : cases) {
        auto* go = GameObject::Create("screen");
        // The object is inactive while the fields are set, because the freezer acts when it
        // becomes active and would otherwise read its defaults.
        go->SetActive(false);
        auto* f = go->AddComponent<TimeFreezer>();
        f->alwaysFreeze = c.alwaysFreeze;
        f->alwaysUnFreeze = true;
        f->freezeTimeSceneKeywords = c.keywords;
        go->SetActive(true);
        EXPECT_EQ(TimeManager::IsTimeFreeze(), c.freezes);
        go->SetActive(false);
        // Turning the object off must give the lock back, or it would still be held when the next
        // case starts.
        EXPECT_FALSE(TimeManager::IsTimeFreeze());
        DestroyImmediate(go);
    }
}
