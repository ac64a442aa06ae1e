// The black flash: callbacks at half time on game time, the image off at the end, shared
// callbacks of overlapping flashes, owners, frozen time, and scenes without an authored flash.
#include "engine/core/Template.h"
#include "framework/shell/BlackScreen.h"
#include "tests/framework/shell/loading/LoadingFixture.h"

using namespace engine;
using loadingtest::kStep;

namespace {

// Plays BlackScreen flashes and measures them on the game clock, with kStep, the fixture's frame
// step, as the tolerance. PlayBlack switches the black image on, queues the callback, runs the
// queue when half the duration has passed, and switches the image off at the end. It uses the
// scene's own flash if one has registered and makes a plain one otherwise. This template is the
// authored kind: its tween curve rises to 1 at 0.5 and falls back to 0, so the screen is darkest
// when the callbacks run.
const char* kFlashTemplate = R"({
  "name": "Flash", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 500}}],
  "children": [{"name": "Black", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Image", "fields": {"color": [0, 0, 0, 0]}},
    {"type": "UITween", "fields": {"tweenType": 4, "tweenName": "Black", "showStartColor": [0, 0, 0, 0],
       "showTargetColor": [0, 0, 0, 1], "ignoreTimeScale": false, "useShowAnmation": true,
       "showAnimationCurve": {"keys": [[0, 0, 0, 4], [0.5, 1, 0, 0], [1, 0, -4, 0]]}}},
    {"type": "BlackScreen"}]}]
})";

}  // namespace

class BlackScreenTest : public loadingtest::LoadingTest {
protected:
    // Looks without creating, so a scene that has no flash gives null, and BlackShown then answers
    // false.
    static Image* BlackImage() {
        BlackScreen* b = BlackScreen::UnSafeInstance();
        return b ? b->blackimage.get() : nullptr;
    }
    static bool BlackShown() { return BlackImage() && BlackImage()->enabled(); }
};

TEST_F(BlackScreenTest, SceneWithoutAFlashGetsOneThatCallsBackAtHalfTime) {
    Enter("Cover");
    const double t0 = Now();
    double calledAt = -1;
    BlackScreen::PlayBlack([&] { calledAt = Now(); }, 1.0f);
    EXPECT_TRUE(log.Has("BlackScreen: the scene has none; a plain black flash was made"));
    EXPECT_TRUE(BlackShown());

    // Stops one step short of half time to catch a callback that comes early; the wait after it
    // allows two steps of lateness.
    Seconds(0.5 - kStep);
    EXPECT_LT(calledAt, 0) << "not before half time";
    ASSERT_TRUE(RunUntil([&] { return calledAt >= 0; }, 1));
    EXPECT_NEAR(calledAt - t0, 0.5, 2 * kStep);
    EXPECT_GT(BlackImage()->color().a, 0.8f) << "darkest at half time";
    ASSERT_TRUE(RunUntil([] { return !BlackShown(); }, 1));
    // Measured from the call to PlayBlack, not from the callback, so the whole flash lasts the
    // requested second.
    EXPECT_NEAR(Now() - t0, 1.0, 2 * kStep);

    // A second flash in the same scene reuses the same one.
    log.Clear();
    BlackScreen::PlayBlack(nullptr, 0.5f);
    EXPECT_FALSE(log.HasContaining("a plain black flash was made"));
    EXPECT_TRUE(BlackShown());
    EXPECT_TRUE(RunUntil([] { return !BlackShown(); }, 1)) << "a flash with nothing to call only flashes";
}

TEST_F(BlackScreenTest, AuthoredFlashRegistersWhenItStartsAndPlaysItsTween) {
    Enter("Cover");
    Instantiate(Template::Parse(kFlashTemplate, "flash"));
    // The authored flash registers only when it starts, which takes a frame. A flash requested
    // before that would find none and make a plain one.
    Frames(1);
    ASSERT_NE(BlackScreen::UnSafeInstance(), nullptr);
    EXPECT_FALSE(BlackShown()) << "off until a flash";
    ASSERT_NE(BlackScreen::blackanim.get(), nullptr);
    EXPECT_EQ(BlackScreen::blackanim->gameObject()->name(), "Black");

    int calls = 0;
    BlackScreen::PlayBlack([&] { ++calls; }, 0.8f);
    EXPECT_FALSE(log.HasContaining("a plain black flash was made"));
    // The requested duration is written into the tween, so its peak moves to 0.4 seconds, in step
    // with the callback.
    EXPECT_FLOAT_EQ(BlackScreen::blackanim->showTime, 0.8f);
    Seconds(0.4 + kStep);
    EXPECT_EQ(calls, 1);
    EXPECT_GT(BlackImage()->color().a, 0.8f);
    EXPECT_TRUE(RunUntil([] { return !BlackShown(); }, 1));
}

TEST_F(BlackScreenTest, OverlappingFlashesShareTheFirstHalfTimePoint) {
    Enter("Cover");
    std::vector<std::string> calls;
    BlackScreen::PlayBlack([&] { calls.push_back("a"); }, 1.0f);
    // The first flash runs from 0 to 1.0 with its half at 0.5, the second from 0.25 to 1.25 with
    // its half at 0.75. Both callbacks are waiting at 0.5, so both run there, in the order they
    // were added.
    Seconds(0.25);
    BlackScreen::PlayBlack([&] { calls.push_back("b"); }, 1.0f);
    EXPECT_EQ(BlackScreen::UnSafeInstance()->pendingCount(), 2);
    Seconds(0.25 + kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // Now just past 1.0: the second half-time point and the end of the first flash are behind, and
    // the image must stay on until 1.25.
    Seconds(0.5);
    EXPECT_EQ(calls.size(), 2u) << "the second half-time point finds nothing left";
    EXPECT_TRUE(BlackShown()) << "the later flash still runs at the end of the first";
    EXPECT_TRUE(RunUntil([] { return !BlackShown(); }, 1));
}

TEST_F(BlackScreenTest, CallbackOfADestroyedOwnerIsDropped) {
    Enter("Cover");
    GameObject* owner = GameObject::Create("Owner");
    int calls = 0;
    BlackScreen::PlayBlack([&] { ++calls; }, 0.5f, owner);
    // The different amounts tell the outcomes apart: 10 means only the callback without an owner
    // ran, 11 would mean both did.
    BlackScreen::PlayBlack([&] { calls += 10; }, 0.5f);
    DestroyImmediate(owner);
    Seconds(0.5);
    EXPECT_EQ(calls, 10);
}

TEST_F(BlackScreenTest, FrozenTimeHoldsTheFlash) {
    Enter("Cover");
    GameObject* freezer = FreezeTime();
    // Lets the zero scale take hold before the flash begins.
    Frames(1);
    int calls = 0;
    BlackScreen::PlayBlack([&] { ++calls; }, 0.5f);
    // Four times the length of the flash, yet it neither calls back nor ends, because its clock
    // stands still.
    Seconds(2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(BlackShown());
    TimeManager::UnFreezeTime(freezer);
    // The full half of 0.5 seconds is still to run after the release, so none of the frozen time
    // was counted.
    Seconds(0.25 + kStep);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(RunUntil([] { return !BlackShown(); }, 1));
}

TEST_F(BlackScreenTest, NewSceneGetsItsOwnFlash) {
    Enter("Cover");
    BlackScreen::PlayBlack(nullptr, 0.2f);
    BlackScreen* first = BlackScreen::UnSafeInstance();
    ASSERT_NE(first, nullptr);
    Enter("Garage");
    // The flash belongs to its scene and goes with it. The reference must read null here, or the
    // next PlayBlack would use a destroyed object instead of making one in Garage.
    EXPECT_EQ(BlackScreen::UnSafeInstance(), nullptr);
    int calls = 0;
    BlackScreen::PlayBlack([&] { ++calls; }, 0.2f);
    ASSERT_NE(BlackScreen::UnSafeInstance(), nullptr);
    EXPECT_EQ(BlackScreen::UnSafeInstance()->gameObject()->scene()->name(), "Garage");
    Seconds(0.2);
    EXPECT_EQ(calls, 1);
}
