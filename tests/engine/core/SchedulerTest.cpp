// Routines, invokes and delayed calls: timing on game and real time, and what happens when the
// owner is deactivated or destroyed.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Runs coroutines and timed calls on one component and reads their order and timing from its event
// list. The routines wait in different ways and add an entry after a wait, so the last entry shows
// how far a routine has got. SetUp makes the ticker and runs one frame, because the first frame
// has no delta and would shift the timings. Setting the time scale to zero separates game time
// from real time, and deactivating or destroying the ticker shows which work ends with it.
class Ticker : public MonoBehaviour {
    PR_TYPE(Ticker, MonoBehaviour)
public:
    std::vector<std::string> events;
    // The frame number in the entry lets a test check in which frame the call came, not just that
    // it came.
    void Tick() { events.push_back("tick@" + std::to_string(Time::frameCount())); }

    Routine Steps() {
        events.push_back("begin");
        co_await NextFrame();
        events.push_back("after-frame");
        co_await WaitForSeconds(0.5f);
        events.push_back("after-game-0.5");
        co_await WaitForSecondsRealtime(0.5f);
        events.push_back("after-real-0.5");
    }
    Routine Forever() {
        // Has no end of its own, so its entries stop only when something else stops the routine.
        for (;;) {
            co_await NextFrame();
            events.push_back("loop");
        }
    }
    Routine Child() {
        co_await WaitForSeconds(0.1f);
        events.push_back("child-done");
    }
    Routine Parent() {
        // StartCoroutine sets the child going, and awaiting its result holds the parent until the
        // child has finished.
        co_await StartCoroutine(Child());
        events.push_back("parent-after-child");
    }
    Routine EndOfFrameThenDone() {
        co_await WaitForEndOfFrame();
        events.push_back("end-of-frame@" + std::to_string(Time::frameCount()));
    }
};

}  // namespace

// Invoke looks the method up by this name; a name that isn't registered is logged and nothing is
// scheduled.
PR_REGISTER(Ticker) { type.Method("Tick", &Ticker::Tick); }

class SchedulerTest : public testsupport::EngineTest {
protected:
    Ticker* t = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        t = GameObject::Create("ticker")->AddComponent<Ticker>();
        Frames(1);
    }
};

TEST_F(SchedulerTest, RoutineRunsSynchronouslyToItsFirstWait) {
    t->StartCoroutine(t->Steps());
    EXPECT_EQ(t->events, (std::vector<std::string>{"begin"}));
    Frames(1);
    EXPECT_EQ(t->events.back(), "after-frame");
    // The half second counts from after-frame, so 0.45 s is still too early and 0.55 s is enough.
    RunFor(0.45);
    EXPECT_EQ(t->events.back(), "after-frame");
    RunFor(0.1);
    EXPECT_EQ(t->events.back(), "after-game-0.5");
}

TEST_F(SchedulerTest, GameTimeWaitsStandStillAtTimeScaleZeroRealTimeWaitsDoNot) {
    t->StartCoroutine(t->Steps());
    Frames(1);
    Time::set_timeScale(0);
    // Two real seconds are four times the wait, and must not use up any of it while game time
    // stands still.
    RunFor(2);
    EXPECT_EQ(t->events.back(), "after-frame");
    Time::set_timeScale(1);
    RunFor(0.6);
    EXPECT_EQ(t->events.back(), "after-game-0.5");
    Time::set_timeScale(0);
    // The real-time wait began during the run before and ends here although game time is stopped
    // again.
    RunFor(0.6);
    EXPECT_EQ(t->events.back(), "after-real-0.5");
}

TEST_F(SchedulerTest, DeactivatingStopsRoutinesButNotInvokes) {
    t->StartCoroutine(t->Forever());
    // An interval of one frame makes the call due about once per frame.
    t->InvokeRepeating("Tick", 0, 1.0f / 60.0f);
    Frames(3);
    size_t loops = std::count(t->events.begin(), t->events.end(), "loop");
    EXPECT_EQ(loops, 3u);
    t->gameObject()->SetActive(false);
    t->events.clear();
    Frames(3);
    EXPECT_EQ(std::count(t->events.begin(), t->events.end(), "loop"), 0);
    // Two of three frames are enough, since an interval of exactly one frame can round to just
    // after a frame and slip to the next. The rfind with position 0 tests for the prefix.
    EXPECT_GE(std::count_if(t->events.begin(), t->events.end(), [](auto& e) { return e.rfind("tick", 0) == 0; }), 2);
    t->gameObject()->SetActive(true);
    t->events.clear();
    Frames(2);
    EXPECT_EQ(std::count(t->events.begin(), t->events.end(), "loop"), 0);  // a stopped routine stays stopped
}

TEST_F(SchedulerTest, NothingScheduledRunsAfterItsOwnerIsDestroyed) {
    bool ran = false;
    t->StartCoroutine(t->Forever());
    t->Invoke("Tick", 0.1f);
    auto* other = GameObject::Create("other");
    Scheduler::Get().DelayedCall(t, 0.1f, [&ran] { ran = true; });
    Scheduler::Get().DelayedCall(other, 0.0f, [] {});
    // A routine, an invoke and a delayed call are all still waiting when their owner goes.
    Destroy(t->gameObject());
    Frames(1);  // destroyed at the end of this frame
    Frames(30);
    // ran belongs to the test and can still be read; the ticker's own event list is gone with it.
    EXPECT_FALSE(ran);
}

TEST_F(SchedulerTest, ZeroDelayCallsFireAtTheNextUpdateNeverInsideTheCall) {
    int calls = 0;
    Scheduler::Get().DelayedCall(t, 0, [&calls] { ++calls; });
    EXPECT_EQ(calls, 0);
    t->Invoke("Tick", 0);
    EXPECT_TRUE(t->events.empty());
    int frame = Time::frameCount();
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->events, (std::vector<std::string>{"tick@" + std::to_string(frame + 1)}));
}

TEST_F(SchedulerTest, InvokeRepeatingAndCancel) {
    t->InvokeRepeating("Tick", 0.1f, 0.1f);
    EXPECT_TRUE(t->IsInvoking("Tick"));
    // Due at 0.1, 0.2, 0.3, 0.4 and 0.5 s. Stopping at 0.55 s keeps clear of the edges, so a call
    // that is one frame late doesn't change the count.
    RunFor(0.55);
    EXPECT_EQ(t->events.size(), 5u);
    t->CancelInvoke("Tick");
    // Without a name this asks about any pending invoke.
    EXPECT_FALSE(t->IsInvoking());
    RunFor(0.5);
    EXPECT_EQ(t->events.size(), 5u);
}

TEST_F(SchedulerTest, InvokeOfAnUnregisteredMethodLogsAndDoesNothing) {
    t->Invoke("Missing", 0);
    EXPECT_TRUE(log.HasContaining("Missing couldn't be called"));
    EXPECT_FALSE(t->IsInvoking());
}

TEST_F(SchedulerTest, RealtimeInvokeRunsWhileFrozen) {
    Time::set_timeScale(0);
    t->InvokeRealtime("Tick", 0.25f);
    t->Invoke("Tick", 0.25f);
    RunFor(0.3);
    // Both were due after 0.25 s, but game time is frozen, so the one entry comes from the
    // real-time call.
    EXPECT_EQ(t->events.size(), 1u);
    Time::set_timeScale(1);
}

TEST_F(SchedulerTest, AwaitingAStartedRoutineAndEndOfFrame) {
    t->StartCoroutine(t->Parent());
    RunFor(0.2);
    // The child waits 0.1 s and the parent goes on only after it, so both are done within 0.2 s,
    // in this order.
    EXPECT_EQ(t->events, (std::vector<std::string>{"child-done", "parent-after-child"}));
    t->events.clear();
    int frame = Time::frameCount();
    t->StartCoroutine(t->EndOfFrameThenDone());
    Frames(1);
    EXPECT_EQ(t->events, (std::vector<std::string>{"end-of-frame@" + std::to_string(frame + 1)}));
}

TEST_F(SchedulerTest, StopCoroutineStopsOnlyThatRoutine) {
    auto forever = t->StartCoroutine(t->Forever());
    t->StartCoroutine(t->Steps());
    t->StopCoroutine(forever);
    Frames(2);
    // The routine had already run to its first wait, but it logs only after that wait, so being
    // stopped there leaves no entry at all.
    EXPECT_EQ(std::count(t->events.begin(), t->events.end(), "loop"), 0);
    EXPECT_EQ(std::count(t->events.begin(), t->events.end(), "after-frame"), 1);
}
