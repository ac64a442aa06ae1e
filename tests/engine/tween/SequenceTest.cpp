// Sequences: placement by append, join, insert, prepend and intervals; callbacks in the
// timeline; nested start values; loops; delayed calls; misuse. Frames are 0.125 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/DOVirtual.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tweentest::TweenTest;

namespace {

// Makes the plain linear tween that the tests here place on sequences, so that expected values
// follow directly from elapsed time. A test builds a sequence, steps whole frames and compares the
// driven floats. Callbacks made by Note add their label and frame number to one shared list, so a
// single comparison checks both order and timing. The getter and setter hold v by reference, so
// the variable must live as long as the tween is updated.
Tween* Linear(float& v, float end, float duration) {
    return DOTween::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration)->SetEase(Ease::Linear);
}

}  // namespace

class SequenceTest : public TweenTest {
protected:
    std::vector<std::string> events;
    // Produces entries such as "end@2", counted in frames since SetUp. The label is captured by
    // value because the callback runs long after Note has returned.
    TweenCallback Note(const std::string& what) {
        return [this, what] { events.push_back(what + "@" + std::to_string(Time::frameCount() - startFrame)); };
    }
    int startFrame = 0;
    // The base set-up runs first, so the baseline is the frame number the test really starts from.
    void SetUp() override {
        TweenTest::SetUp();
        startFrame = Time::frameCount();
    }
};

// Append places at the current end, Join at the start of the last appended tween, and Insert at an
// absolute time. Only what reaches past the end lengthens the timeline: 0.5 + 0.25 + 0.5 = 1.25,
// with the joined and inserted tweens inside it.
TEST_F(SequenceTest, PlacesTweensIntervalsAndCallbacks) {
    float a = 0, b = 0, c = 0, d = 0;
    bool cStarted = false;
    Sequence* s = DOTween::Sequence();
    s->Append(Linear(a, 1, 0.5f))                                          // 0 .. 0.5
        ->Join(Linear(b, 1, 0.25f))                                        // 0 .. 0.25
        ->AppendInterval(0.25f)                                            // to 0.75
        ->AppendCallback(Note("appended"))                                 // 0.75
        ->Append(Linear(c, 1, 0.5f)->OnStart([&] { cStarted = true; }))    // 0.75 .. 1.25
        ->Insert(0.25f, Linear(d, 1, 0.25f))                               // 0.25 .. 0.5
        ->InsertCallback(0.5f, Note("inserted"))
        ->OnComplete(Note("complete"));
    EXPECT_FLOAT_EQ(s->Duration(), 1.25f);
    Frames(2);  // 0.25
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1);
    // The playhead is exactly on the start of d, which therefore has no progress yet.
    EXPECT_FLOAT_EQ(d, 0);
    Frames(1);  // 0.375
    EXPECT_FLOAT_EQ(d, 0.5f);
    Frames(3);  // 0.75
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(d, 1);
    // At 0.75 the third tween has been reached, so its OnStart has run although its value is still
    // 0.
    EXPECT_TRUE(cStarted);
    EXPECT_FLOAT_EQ(c, 0);
    Frames(4);  // 1.25
    EXPECT_FLOAT_EQ(c, 1);
    const std::vector<std::string> expected = {"inserted@4", "appended@6", "complete@10"};
    EXPECT_EQ(events, expected);
}

// The getter count shows that each start value is read once, when the playhead arrives. Had the
// second tween read its start on creation, it would run from 0 and stand at 4 after 0.75 s;
// starting from 4 it stands at 6.
TEST_F(SequenceTest, NestedTweensReadTheirStartWhenReached) {
    float x = 0;
    int reads = 0;
    auto get = [&] {
        ++reads;
        return x;
    };
    auto set = [&](float v) { x = v; };
    DOTween::Sequence()
        ->Append(DOTween::To(get, set, 4.0f, 0.5f)->SetEase(Ease::Linear))
        ->Append(DOTween::To(get, set, 8.0f, 0.5f)->SetEase(Ease::Linear));
    Frames(2);
    EXPECT_EQ(reads, 1);
    EXPECT_FLOAT_EQ(x, 2);
    Frames(4);  // 0.75: the second starts from 4
    EXPECT_EQ(reads, 2);
    EXPECT_FLOAT_EQ(x, 6);
    Frames(2);
    EXPECT_FLOAT_EQ(x, 8);
}

// Each prepend shifts what is already there. The first tween begins at 0, moves to 0.25 with the
// interval and to 0.5 with the second tween, which takes 0 to 0.25. The callback sits at time 0
// but runs in the first update, hence frame 1.
TEST_F(SequenceTest, PrependAndPrependIntervalMoveEverythingLater) {
    float a = 0, b = 0;
    DOTween::Sequence()
        ->Append(Linear(a, 1, 0.25f))
        ->PrependInterval(0.25f)
        ->Prepend(Linear(b, 1, 0.25f))
        ->PrependCallback(Note("first"));
    Frames(2);  // b played first
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(a, 0);
    Frames(3);  // a at 0.5 .. 0.75
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"first@1"});
}

// The delay counts once, not per loop: 0.25 + 2 * 0.25 = 0.75. The yoyo's second loop brings the
// value back to 0 by frame 6, when the callback runs.
TEST_F(SequenceTest, NestedDelayAndLoopsCountInTheLength) {
    float a = 0;
    Sequence* s = DOTween::Sequence();
    s->Append(Linear(a, 1, 0.25f)->SetDelay(0.25f)->SetLoops(2, LoopType::Yoyo))->AppendCallback(Note("after"));
    EXPECT_FLOAT_EQ(s->Duration(), 0.75f);
    Frames(3);  // 0.125 into the first loop
    EXPECT_FLOAT_EQ(a, 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(a, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_EQ(events, std::vector<std::string>{"after@6"});
}

// One loop lasts 0.25 s, or two frames. The final boundary at frame 6 has no "start" entry because
// no further loop begins.
TEST_F(SequenceTest, RestartLoopsReplayCallbacksAndNestedTweens) {
    float a = 0;
    int nestedCompletes = 0;
    DOTween::Sequence()
        ->AppendCallback(Note("start"))
        ->Append(Linear(a, 1, 0.25f)->OnComplete([&] { ++nestedCompletes; }))
        ->AppendCallback(Note("end"))
        ->SetLoops(3)
        ->OnStepComplete(Note("step"));
    Frames(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Frames(2);  // second loop, a restarted
    EXPECT_FLOAT_EQ(a, 0.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(a, 1);
    // At a loop boundary the new loop has begun: its start callback runs in the same update.
    const std::vector<std::string> expected = {"start@1", "end@2", "start@2", "step@2", "end@4",
                                               "start@4", "step@4", "end@6",   "step@6"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(nestedCompletes, 3);
}

// The callback at 0.25 is passed twice, going forward at frame 2 and coming back at 0.5 + 0.25 =
// 0.75 s, frame 6.
TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    float a = 0;
    DOTween::Sequence()->Append(Linear(a, 1, 0.5f))->InsertCallback(0.25f, Note("middle"))->SetLoops(2, LoopType::Yoyo);
    Frames(4);
    EXPECT_FLOAT_EQ(a, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0);
    // The extra parentheses keep the macro from splitting the braced list at its comma;
    // one-element lists do not need them.
    EXPECT_EQ(events, (std::vector<std::string>{"middle@2", "middle@6"}));
}

// A delayed call runs on real time unless its third argument is false. Game time stands still for
// the first 8 frames, so the game-time call needs 4 more once the scale is back at 1 and runs at
// frame 12. A zero delay still waits for the next update.
TEST_F(SequenceTest, DelayedCallsOnRealOrGameTime) {
    Time::set_timeScale(0);
    DOVirtual::DelayedCall(0.5f, Note("real"));
    DOVirtual::DelayedCall(0.5f, Note("game"), false);
    DOVirtual::DelayedCall(0, Note("zero"));
    EXPECT_TRUE(events.empty()) << "never inside the call";
    Frames(8);
    EXPECT_EQ(events, (std::vector<std::string>{"zero@1", "real@4"}));
    Time::set_timeScale(1);
    Frames(4);
    EXPECT_EQ(events.back(), "game@12");
}

// The owner dies after one frame, halfway through the delay, so the call is still pending when its
// target goes.
TEST_F(SequenceTest, ADelayedCallWithADeadTargetIsDropped) {
    GameObject* owner = GameObject::Create("owner");
    DOVirtual::DelayedCall(0.25f, Note("late"))->SetTarget(owner);
    Frames(1);
    DestroyImmediate(owner);
    Frames(4);
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsNestedTweensWithIt) {
    float a = 0;
    Tween* nested = Linear(a, 1, 1.0f);
    TweenHandle nestedHandle = nested;
    TweenHandle s = DOTween::Sequence()->Append(nested)->SetId("seq");
    Frames(2);
    nested->Kill();  // ignored: the sequence drives it
    nested->Pause();
    EXPECT_TRUE(nestedHandle);
    // The count is 1 because the nested tween goes down with its sequence and is not counted
    // separately.
    EXPECT_EQ(DOTween::Kill("seq"), 1);
    EXPECT_FALSE(s);
    EXPECT_FALSE(nestedHandle);
    float frozen = a;
    Frames(3);
    EXPECT_FLOAT_EQ(a, frozen);
}

// The log is not cleared between steps; each step looks for different text, so an earlier warning
// cannot stand in for a later one.
TEST_F(SequenceTest, MisuseWarnsAndIsIgnored) {
    float a = 0, b = 0, c = 0;
    Tween* started = Linear(a, 1, 1.0f);
    // One update is enough to start the tween, which makes it unfit for a sequence.
    Frames(1);
    Sequence* s = DOTween::Sequence();
    s->Append(started);
    EXPECT_TRUE(log.HasContaining("the tween has already started"));
    s->Append(nullptr)->Append(Tween::Inert());
    EXPECT_TRUE(log.HasContaining("the tween is not active"));
    s->Append(s);
    EXPECT_TRUE(log.HasContaining("cannot contain itself"));
    // Unlike the other misuses, this tween is accepted after the warning, but for a single loop.
    // That also makes it already owned when the other sequence asks for it.
    Tween* endless = Linear(b, 1, 0.25f)->SetLoops(-1);
    s->Append(endless);
    EXPECT_TRUE(log.HasContaining("cannot loop for ever"));
    Sequence* other = DOTween::Sequence();
    other->Append(endless);
    EXPECT_TRUE(log.HasContaining("already in a sequence"));
    Frames(1);
    s->Append(Linear(c, 1, 0.25f));
    EXPECT_TRUE(log.HasContaining("the sequence has already started"));
    // The sequence holds only that one loop of 0.25 s, as the other appends were refused, so three
    // frames in all finish it.
    Frames(2);
    EXPECT_FLOAT_EQ(b, 1) << "the endless nested tween played once";
    EXPECT_FALSE(s->IsActive());
}

// The scope of a target's death depends on where the target was set: on a nested tween it ends
// that tween alone, on the sequence it ends everything in it, including callbacks still to come.
TEST_F(SequenceTest, OwnersOfTheSequenceAndOfNestedTweens) {
    GameObject* seqOwner = GameObject::Create("sequence owner");
    GameObject* nestedOwner = GameObject::Create("nested owner");
    float a = 0, b = 0, c = 0;
    DOTween::Sequence()
        ->Append(Linear(a, 1, 0.5f)->SetTarget(nestedOwner))
        ->Join(Linear(b, 1, 0.5f))
        ->AppendCallback(Note("done"));
    DOTween::Sequence()->Append(Linear(c, 1, 0.5f))->AppendCallback(Note("never"))->SetTarget(seqOwner);
    Frames(2);
    DestroyImmediate(nestedOwner);
    DestroyImmediate(seqOwner);
    const float aFrozen = a, cFrozen = c;
    Frames(4);
    EXPECT_FLOAT_EQ(a, aFrozen) << "the nested tween died with its target";
    EXPECT_FLOAT_EQ(b, 1) << "the rest of its sequence played on";
    EXPECT_FLOAT_EQ(c, cFrozen) << "the whole sequence died with its target";
    EXPECT_EQ(events, std::vector<std::string>{"done@4"});
}

TEST_F(SequenceTest, ATimelineCallbackMayKillItsSequence) {
    float a = 0;
    TweenHandle s;
    // The callback captures the handle by reference because the handle is assigned only after the
    // chain is built; by the first update it is set. The kill happens in the middle of that
    // update, and the tween behind it must not advance any more.
    s = DOTween::Sequence()
            ->AppendCallback([&] { s.Kill(); })
            ->Append(Linear(a, 1, 0.5f))
            ->OnKill(Note("killed"));
    Frames(3);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_EQ(events, std::vector<std::string>{"killed@1"});
}
