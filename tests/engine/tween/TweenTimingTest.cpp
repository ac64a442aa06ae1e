// Value tweens over time: eases, delay, loops, relative and From, time kinds, controls and the
// order of callbacks. Frames are 0.125 s.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/DOVirtual.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

// A float with a getter and setter for DOTween::To, counting reads.
struct Value {
    float v = 0;
    // Lets a test check when, and how often, a tween fetches its start value.
    int reads = 0;
    // Getter and setter keep a pointer to this `Value`, so it must not move or go out of scope
    // while a tween can still use it.
    std::function<float()> getter() {
        return [this] {
            ++reads;
            return v;
        };
    }
    std::function<void(float)> setter() {
        return [this](float x) { v = x; };
    }
};

}  // namespace

class TweenTimingTest : public TweenTest {};

TEST_F(TweenTimingTest, MovesLinearlyAndCompletesOnceAtTheEnd) {
    Value x;
    int completed = 0;
    // 8 units in 1 s is one unit a frame, so the value equals the number of frames run.
    TweenHandle h = DOTween::To(x.getter(), x.setter(), 8.0f, 1.0f)
                        ->SetEase(Ease::Linear)
                        ->OnComplete([&] { ++completed; });
    EXPECT_EQ(x.reads, 0) << "the start value is read at the first update";
    Frames(1);
    EXPECT_FLOAT_EQ(x.v, 1);
    Frames(3);
    EXPECT_FLOAT_EQ(x.v, 4);
    EXPECT_TRUE(h);
    Frames(4);
    EXPECT_FLOAT_EQ(x.v, 8);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h) << "auto-killed at completion";
    Frames(3);
    EXPECT_EQ(completed, 1);
    // The start is read once and kept. Later frames interpolate from it and do not read back what
    // the setter wrote.
    EXPECT_EQ(x.reads, 1);
}

TEST_F(TweenTimingTest, DefaultEaseIsOutQuad) {
    Value x;
    DOTween::To(x.getter(), x.setter(), 1.0f, 1.0f);
    Frames(4);
    // OutQuad at half time: 1 - (1 - 0.5)^2 = 0.75. A linear tween would be at 0.5.
    EXPECT_NEAR(x.v, 0.75f, 1e-5f);
}

TEST_F(TweenTimingTest, DelayWaitsOnceThenReadsTheStartValue) {
    Value x;
    std::vector<std::string> events;
    DOTween::To(x.getter(), x.setter(), 10.0f, 0.5f)
        ->SetEase(Ease::Linear)
        ->SetDelay(0.5f)
        ->SetLoops(2)
        ->OnStart([&] { events.push_back("start@" + std::to_string(Time::frameCount())); });
    // Three frames use 0.375 s of the 0.5 s delay, so the getter has not been called yet.
    Frames(3);
    x.v = 6;  // changed during the delay: the tween starts from here
    EXPECT_EQ(x.reads, 0);
    EXPECT_TRUE(events.empty());
    Frames(1);  // the delay is over: the tween starts, at its start value
    EXPECT_EQ(x.reads, 1);
    EXPECT_FLOAT_EQ(x.v, 6);
    ASSERT_EQ(events.size(), 1u);
    // One frame is a quarter of the 0.5 s loop, so the value has gone a quarter of the way from 6
    // to 10.
    Frames(1);
    EXPECT_NEAR(x.v, 6 + 4 * 0.25f, 1e-5f);
    // These bring the loop to its full 0.5 s. With another loop to come, the value shown is the
    // start of that loop, 6, and not the end, 10.
    Frames(3);  // loop 1 ends, loop 2 starts at once: no second delay
    EXPECT_FLOAT_EQ(x.v, 6);
    Frames(1);
    EXPECT_NEAR(x.v, 7, 1e-5f);
    EXPECT_EQ(events.size(), 1u);
}

// On a loop boundary the value belongs to the next loop if there is one: Restart shows 0 after 8
// frames, but 8 after the last of its 24. Yoyo runs every second loop backwards, so 14 frames give
// 8 - 6 = 2. Incremental starts each loop where the last ended, so 12 frames give 8 + 4 = 12, and
// frames past the end leave it at 24.
TEST_F(TweenTimingTest, LoopKindsGiveTheseValues) {
    struct Case {
        LoopType type;
        int loops;
        int frames;
        float expected;
    };
    // 0 -> 8 in 1 s: one unit a frame.
    const Case cases[] = {
        {LoopType::Restart, 3, 4, 4},  {LoopType::Restart, 3, 8, 0},   {LoopType::Restart, 3, 12, 4},
        {LoopType::Restart, 3, 24, 8}, {LoopType::Yoyo, 2, 4, 4},      {LoopType::Yoyo, 2, 8, 8},
        {LoopType::Yoyo, 2, 14, 2},    {LoopType::Yoyo, 2, 16, 0},     {LoopType::Yoyo, 3, 24, 8},
        {LoopType::Incremental, 3, 4, 4}, {LoopType::Incremental, 3, 12, 12},
        {LoopType::Incremental, 3, 24, 24}, {LoopType::Incremental, 3, 30, 24},
    };
    for (const auto& c : cases) {
        // Cases that stop early leave a tween pointing at the previous round's `x`, which is gone.
        // The reset drops it before any frame runs.
        TweenSystem::Get().Reset();
        Value x;
        int steps = 0, completes = 0;
        DOTween::To(x.getter(), x.setter(), 8.0f, 1.0f)
            ->SetEase(Ease::Linear)
            ->SetLoops(c.loops, c.type)
            ->OnStepComplete([&] { ++steps; })
            ->OnComplete([&] { ++completes; });
        Frames(c.frames);
        const char* name = c.type == LoopType::Restart ? "restart" : c.type == LoopType::Yoyo ? "yoyo" : "incremental";
        EXPECT_NEAR(x.v, c.expected, 1e-4f) << name << " x" << c.loops << " after " << c.frames;
        // A loop takes 8 frames. The minimum covers the case that runs on after the end: 30 / 8 is
        // 3, the number of loops.
        EXPECT_EQ(steps, std::min(c.frames / 8, c.loops)) << name << " after " << c.frames;
        EXPECT_EQ(completes, c.frames >= 8 * c.loops ? 1 : 0) << name << " after " << c.frames;
    }
}

TEST_F(TweenTimingTest, EndlessLoopsNeverComplete) {
    Value x;
    bool completed = false;
    TweenHandle h = DOTween::To(x.getter(), x.setter(), 1.0f, 0.25f)->SetLoops(-1, LoopType::Yoyo)->OnComplete([&] {
        completed = true;
    });
    // 12.5 s, or 50 loops of 0.25 s.
    Frames(100);
    EXPECT_TRUE(h);
    EXPECT_FALSE(completed);
    // The duration counts all loops, so it is infinite here. There is then no end for `Complete`
    // to jump to, and the call leaves the tween running.
    EXPECT_TRUE(std::isinf(h->Duration()));
    h->Complete();  // an endless tween cannot be completed
    EXPECT_TRUE(h);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTimingTest, RelativeAndFromSetTheStartAndEnd) {
    struct Case {
        const char* name;
        std::function<void(Tween*)> configure;
        // The plain and relative forms leave the value at 5 until the tween runs; the `From` forms
        // write the new start at once, except where the second argument is false.
        float immediately;  // the value right after the call
        float end;
    };
    // The value is 5 and the tween goes to 10. Relative adds the end to the current value, 5 + 10
    // = 15. A bare `From` swaps the ends, so it jumps to 10 and returns to 5; the relative form
    // jumps to 15 first. `From(1.0f, true, true)` counts its start from the current value, 5 + 1 =
    // 6.
    const Case cases[] = {
        {"relative", [](Tween* t) { t->SetRelative(); }, 5, 15},
        {"from", [](Tween* t) { t->From(); }, 10, 5},
        {"from relative", [](Tween* t) { t->From(true); }, 15, 5},
        {"from value", [](Tween* t) { t->From(2.0f); }, 2, 10},
        {"from value later", [](Tween* t) { t->From(2.0f, false); }, 5, 10},
        {"from value relative", [](Tween* t) { t->From(1.0f, true, true); }, 6, 10},
        {"from whole number", [](Tween* t) { t->From(3); }, 3, 10},
    };
    for (const auto& c : cases) {
        TweenSystem::Get().Reset();
        Value x;
        x.v = 5;
        Tween* t = DOTween::To(x.getter(), x.setter(), 10.0f, 0.5f)->SetEase(Ease::Linear);
        c.configure(t);
        EXPECT_FLOAT_EQ(x.v, c.immediately) << c.name;
        Frames(2);
        // Two of four frames, so the value is the mean of start and end. The "later" case still
        // shows 5 right after the call but starts from 2, so its middle is 2 * 0.5 + 10 * 0.5 = 6.
        EXPECT_NEAR(x.v, (c.name == std::string("from value later") ? 2.0f : c.immediately) * 0.5f + c.end * 0.5f,
                    1e-4f)
            << c.name;
        Frames(2);
        EXPECT_FLOAT_EQ(x.v, c.end) << c.name;
    }
}

TEST_F(TweenTimingTest, FromAfterTheStartOrOfTheWrongTypeIsIgnoredWithAWarning) {
    Value x;
    Tween* t = DOTween::To(x.getter(), x.setter(), 1.0f, 1.0f);
    // A vector cannot be the start of a float tween. The call is refused with a warning and the
    // tween stays as it was.
    t->From(Vector3(1, 2, 3));
    EXPECT_TRUE(log.HasContaining("does not fit this tween"));
    // Starts the tween. From here its start value is fixed and `From()` comes too late.
    Frames(1);
    t->From();
    EXPECT_TRUE(log.HasContaining("From() ignored"));
    EXPECT_TRUE(t->IsActive());
}

TEST_F(TweenTimingTest, IntTweensRoundAndNumberLambdasKeepTheirType) {
    int i = 0;
    float f = 0;
    // The tween moves 0.375 a frame and rounds only what it hands to the setter. Adding rounded
    // steps to `i` would never leave 0.
    DOTween::To([&] { return i; }, [&](int v) { i = v; }, 3, 1.0f)->SetEase(Ease::Linear);
    // An int end value with float lambdas still tweens a float.
    DOTween::To([&] { return f; }, [&](float v) { f = v; }, 1, 1.0f)->SetEase(Ease::Linear);
    Frames(2);
    EXPECT_EQ(i, 1);  // 0.75 rounds to 1
    // As an int tween this would have rounded to 0; the lambdas' type decides, not that of the end
    // value.
    EXPECT_FLOAT_EQ(f, 0.25f);
    Frames(2);
    EXPECT_EQ(i, 2);  // 1.5
    EXPECT_FLOAT_EQ(f, 0.5f);
    Frames(4);
    EXPECT_EQ(i, 3);
}

TEST_F(TweenTimingTest, VectorColourAndQuaternionTweensInterpolate) {
    Vector3 p(0, 0, 0);
    Color c(0, 0, 0, 0);
    Quaternion q = Quaternion::identity();
    DOTween::To([&] { return p; }, [&](Vector3 v) { p = v; }, Vector3(2, 4, 8), 1.0f)->SetEase(Ease::Linear);
    DOTween::To([&] { return c; }, [&](Color v) { c = v; }, Color(1, 0.5f, 0, 1), 1.0f)->SetEase(Ease::Linear);
    DOTween::To([&] { return q; }, [&](Quaternion v) { q = v; }, Quaternion::Euler(0, 90, 0), 1.0f)
        ->SetEase(Ease::Linear);
    // Halfway, so each component is half its end value. The rotation is checked by its angle with
    // a tolerance, since it goes through trigonometry.
    Frames(4);
    EXPECT_EQ(p, Vector3(1, 2, 4));
    EXPECT_EQ(c, Color(0.5f, 0.25f, 0, 0.5f));
    EXPECT_NEAR(q.eulerAngles().y, 45, 1e-3f);
}

TEST_F(TweenTimingTest, RealTimeTweensRunWhileGameTimeStandsStill) {
    Value game, real;
    DOTween::To(game.getter(), game.setter(), 1.0f, 1.0f)->SetEase(Ease::Linear);
    DOTween::To(real.getter(), real.setter(), 1.0f, 1.0f)->SetEase(Ease::Linear)->SetUpdate(true);
    // With game time stopped, only the tween set to real time moves: 4 * 0.125 = 0.5.
    Time::set_timeScale(0);
    Frames(4);
    EXPECT_FLOAT_EQ(game.v, 0);
    EXPECT_FLOAT_EQ(real.v, 0.5f);
    Time::set_timeScale(0.5f);
    // Game time adds 2 * 0.125 * 0.5 = 0.125 while real time adds 0.25.
    Frames(2);
    EXPECT_FLOAT_EQ(game.v, 0.125f);
    EXPECT_FLOAT_EQ(real.v, 0.75f);
    // The library's own scale speeds up both kinds; a tween's own scale only itself.
    Time::set_timeScale(1);
    DOTween::timeScale = 2;
    // The doubled frame is worth 0.25 s to both tweens: 0.125 + 0.25 = 0.375 and 0.75 + 0.25 = 1.
    Frames(1);
    EXPECT_FLOAT_EQ(game.v, 0.375f);
    EXPECT_FLOAT_EQ(real.v, 1.0f);
}

TEST_F(TweenTimingTest, ManualAndFixedTweensRunOnTheirOwnClock) {
    Value manual, fixed;
    DOTween::To(manual.getter(), manual.setter(), 1.0f, 1.0f)->SetEase(Ease::Linear)->SetUpdate(UpdateType::Manual);
    DOTween::To(fixed.getter(), fixed.setter(), 1.0f, 1.0f)->SetEase(Ease::Linear)->SetUpdate(UpdateType::Fixed);
    // Frames drive the fixed tween through the fixed steps that fit in them. The tolerance used
    // below is just over one such step, so one step more or less is accepted.
    Frames(4);
    EXPECT_FLOAT_EQ(manual.v, 0);
    // The manual tween moves only by the time passed in here, whatever the frames did.
    DOTween::ManualUpdate(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(manual.v, 0.25f);
    // 0.5 s of game time is 25 fixed steps of 0.02 s.
    EXPECT_NEAR(fixed.v, 0.5f, 0.021f);
}

TEST_F(TweenTimingTest, ZeroDurationCompletesAtTheNextUpdateNotInsideTheCall) {
    Value x;
    int completed = 0;
    // `OnComplete` is attached after `To` has returned. A tween that completed inside the call
    // would miss it.
    DOTween::To(x.getter(), x.setter(), 5.0f, 0.0f)->OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(x.v, 0);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(x.v, 5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTimingTest, CallbacksComeInThisOrder) {
    Value x;
    std::vector<std::string> events;
    // `what` is kept as a pointer, which is fine for the literals passed here; `events` is shared
    // by reference so that all callbacks write to one list.
    auto note = [&](const char* what) { return [&events, what] { events.push_back(what); }; };
    DOTween::To(x.getter(), x.setter(), 1.0f, 0.25f)
        ->SetLoops(2)
        ->OnStart(note("start"))
        ->OnPlay(note("play"))
        ->OnUpdate(note("update"))
        ->OnStepComplete(note("step"))
        ->OnComplete(note("complete"))
        ->OnKill(note("kill"));
    // Each loop is two frames, so four frames show the whole life. In a frame that ends a loop the
    // update comes before the step; the last one then adds complete and kill.
    Frames(4);
    const std::vector<std::string> expected = {"start", "play",   "update", "update",   "step", "update",
                                               "update", "step", "complete", "kill"};
    EXPECT_EQ(events, expected);
}

TEST_F(TweenTimingTest, ControlsPauseRestartRewindCompleteAndGoto) {
    Value x;
    std::vector<std::string> events;
    TweenHandle h = DOTween::To(x.getter(), x.setter(), 8.0f, 1.0f)
                        ->SetEase(Ease::Linear)
                        ->SetAutoKill(false)
                        ->OnComplete([&] { events.push_back("complete"); })
                        ->OnPause([&] { events.push_back("pause"); })
                        ->OnRewind([&] { events.push_back("rewind"); });
    Frames(2);
    h->Pause();
    Frames(3);
    EXPECT_FLOAT_EQ(x.v, 2);
    EXPECT_FALSE(h->IsPlaying());
    h->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(x.v, 3);
    // 0.75 s of an 8 unit tween is 6. The value is written during the call, without waiting for a
    // frame.
    h->Goto(0.75f);
    EXPECT_FLOAT_EQ(x.v, 6);
    EXPECT_FALSE(h->IsPlaying()) << "Goto without andPlay pauses";
    h->Complete();
    EXPECT_FLOAT_EQ(x.v, 8);
    EXPECT_TRUE(h) << "no auto-kill";
    h->Rewind();
    EXPECT_FLOAT_EQ(x.v, 0);
    h->Restart();
    Frames(1);
    EXPECT_FLOAT_EQ(x.v, 1);
    EXPECT_FLOAT_EQ(h->Elapsed(), 0.125f);
    // The second pause comes from `Goto`. `Complete` and `Rewind` act on a tween that is already
    // paused and add none, and `Restart` does not report a rewind here.
    const std::vector<std::string> expected = {"pause", "pause", "complete", "rewind"};
    EXPECT_EQ(events, expected);
}

TEST_F(TweenTimingTest, PlaysBackwardsToTheStartAndStops) {
    Value x;
    TweenHandle h = DOTween::To(x.getter(), x.setter(), 8.0f, 1.0f)->SetEase(Ease::Linear)->SetAutoKill(false);
    Frames(4);
    h->PlayBackwards();
    Frames(2);
    EXPECT_FLOAT_EQ(x.v, 2);
    // Two frames are enough to get from 2 to 0. The other three show that the tween stops there
    // and does not run below its start.
    Frames(5);
    EXPECT_FLOAT_EQ(x.v, 0);
    EXPECT_FALSE(h->IsPlaying());
    h->PlayForward();
    Frames(1);
    EXPECT_FLOAT_EQ(x.v, 1);
}

TEST_F(TweenTimingTest, ElapsedAndDurationCountLoopsButNotTheDelay) {
    Value x;
    TweenHandle h = DOTween::To(x.getter(), x.setter(), 1.0f, 1.0f)->SetLoops(2)->SetDelay(0.25f);
    EXPECT_FLOAT_EQ(h->Duration(), 2);
    EXPECT_FLOAT_EQ(h->Duration(false), 1);
    Frames(14);  // 1.75 s: 0.25 delay, 1.5 played
    // The whole elapsed time leaves out the 0.25 s delay. With false it counts within the current
    // loop: 1.5 - 1 = 0.5. The percentage is over all loops, 1.5 / 2 = 0.75.
    EXPECT_FLOAT_EQ(h->Elapsed(), 1.5f);
    EXPECT_FLOAT_EQ(h->Elapsed(false), 0.5f);
    EXPECT_EQ(h->CompletedLoops(), 1);
    EXPECT_FLOAT_EQ(h->ElapsedPercentage(), 0.75f);
}

TEST_F(TweenTimingTest, KillWithCompleteRunsCompletionFirst) {
    Value x;
    std::vector<std::string> events;
    DOTween::To(x.getter(), x.setter(), 4.0f, 1.0f)
        ->SetId(3)
        ->OnComplete([&] { events.push_back("complete"); })
        ->OnKill([&] { events.push_back("kill"); });
    Frames(1);
    // The tween is only an eighth of the way. Asking for completion first moves it to 4 and runs
    // `OnComplete`, and only then `OnKill`.
    EXPECT_EQ(DOTween::Kill(3, true), 1);
    EXPECT_FLOAT_EQ(x.v, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTimingTest, VirtualValuesGoFromTheirStartValue) {
    std::vector<float> seen;
    DOVirtual::Float(2, 4, 0.5f, [&](float v) { seen.push_back(v); })->SetEase(Ease::Linear);
    Frames(4);
    // Two units over four frames is 0.5 a frame. The start value 2 is never passed to the
    // callback; the first call already has one frame of progress.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 3, 3.5f, 4}));
    // Worked out directly, without a tween: InQuad of 0.5 is 0.25, and 10 + 0.25 * 10 = 12.5.
    EXPECT_FLOAT_EQ(DOVirtual::EasedValue(10, 20, 0.5f, Ease::InQuad), 12.5f);
}

TEST_F(TweenTimingTest, TinyEndlessLoopsCannotStallAFrame) {
    float f = 0;
    int steps = 0, calls = 0;
    DOTween::To([&] { return f; }, [&](float v) { f = v; }, 1.0f, 1e-6f)->SetLoops(-1)->OnStepComplete([&] { ++steps; });
    DOTween::Sequence()->AppendInterval(1e-6f)->AppendCallback([&] { ++calls; })->SetLoops(-1);
    Frames(1);  // 125,000 loops' worth of time
    EXPECT_GT(steps, 0);
    // Far fewer than the loops that fit in the frame: the work done in one update is capped. The
    // sequence is checked as well because its callbacks run from inside its loops.
    EXPECT_LE(steps, 1000);
    EXPECT_GT(calls, 0);
    EXPECT_LE(calls, 1001);
}
