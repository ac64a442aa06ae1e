// Touches: phases frame by frame, finger ids, taps, the mouse as finger 0, and touch areas.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchArea.h"
#include "engine/input/TouchAreaInput.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;

namespace {
// Looks a touch up by finger id, because its index in the list need not match: finger 2 is
// GetTouch(0) when it is the only one down. Gives null when no current touch has that id. The
// tests call it again after each frame instead of holding the pointer, since the touches change
// from frame to frame.
const Touch* Finger(int id) {
    for (const auto& t : Input::touches())
        if (t.fingerId == id) return &t;
    return nullptr;
}
}  // namespace

// Injected events become visible only once Frames runs, so each step is inject, advance, check.
// The same finger is followed through its whole life, and GetTouch(0) stays valid as the index
// because no other finger is down.
TEST_F(InputTest, TouchGoesBeganStationaryMovedEndedThenDisappears) {
    InputSystem::InjectTouch(2, TouchPhase::Began, 100, 200);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    // Nothing is injected for this frame: a held finger has to turn from Began to Stationary by
    // itself.
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    InputSystem::InjectTouch(2, TouchPhase::Moved, 110, 190);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the new position minus last frame's: 110 - 100 = 10 and 190 - 200 = -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));
    InputSystem::InjectTouch(2, TouchPhase::Ended, 110, 190);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Ended is shown for one frame only; one more frame removes the touch from the list.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "out of range gives a default touch";
}

// All three events arrive before a single frame, yet game code must still see both phases. The end
// is held back: the first frame reports Began at the moved position (7, 5), and the second reports
// Ended at (9, 5).
TEST_F(InputTest, DownAndUpBetweenTwoFramesShowBeganThenEnded) {
    InputSystem::InjectTouch(1, TouchPhase::Began, 5, 5);
    InputSystem::InjectTouch(1, TouchPhase::Moved, 7, 5);
    InputSystem::InjectTouch(1, TouchPhase::Ended, 9, 5);
    Frames(1);
    ASSERT_NE(Finger(1), nullptr);
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Began);
    EXPECT_EQ(Finger(1)->position, Vector2(7, 5)) << "a move in the first frame still counts";
    Frames(1);
    ASSERT_NE(Finger(1), nullptr);
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(1)->position, Vector2(9, 5));
    Frames(1);
    EXPECT_EQ(Finger(1), nullptr);
}

// With finger 0 held, the two taps must take fingers 1 and 2 in the order they were injected. One
// InjectTap call supplies both the press and the release, spread over two frames.
TEST_F(InputTest, TapIsDownOneFrameAndUpTheNextOnTheLowestFreeFinger) {
    InputSystem::InjectTouch(0, TouchPhase::Began, 1, 1);  // finger 0 is busy
    Frames(1);
    InputSystem::InjectTap(640, 360);
    InputSystem::InjectTap(10, 10);
    Frames(1);
    ASSERT_NE(Finger(1), nullptr);
    ASSERT_NE(Finger(2), nullptr);
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Began);
    EXPECT_EQ(Finger(1)->position, Vector2(640, 360));
    EXPECT_EQ(Finger(2)->position, Vector2(10, 10));
    Frames(1);
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(2)->phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Stationary);
    Frames(1);
    // Both taps are gone and only the held finger 0 is left.
    EXPECT_EQ(Input::touchCount(), 1);
}

// The second tap lands 5 and 2 pixels from the first, so nearby taps count as the same place.
TEST_F(InputTest, QuickRepeatedTapsAtOnePlaceCountUp) {
    InputSystem::InjectTap(300, 300);
    // Three frames let the first tap begin, end and vanish, so GetTouch(0) below is the second
    // tap.
    Frames(3);
    InputSystem::InjectTap(305, 302);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    Frames(60);  // a second later the count starts again
    InputSystem::InjectTap(305, 302);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

// The link is checked both ways: mouse events must show up as finger 0, and a touch on finger 0
// must drive mouse button 0 and the mouse position.
TEST_F(InputTest, MouseButtonZeroIsFingerZeroAndFingerZeroIsMouseButtonZero) {
    InputSystem::InjectMouseButton(0, true, 50, 60);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_NE(Finger(0), nullptr);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
    InputSystem::InjectMouseMove(70, 60);
    Frames(1);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(Input::mousePosition(), Vector3(70, 60, 0));
    InputSystem::InjectMouseButton(0, false, 70, 60);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    // Lets the ended touch disappear, so that finger 0 is free again and the tap below takes it.
    Frames(1);

    InputSystem::InjectTap(20, 30);  // a tap on finger 0 clicks the mouse too
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(20, 30, 0));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    InputSystem::InjectMouseButton(1, true, 5, 5);  // other buttons are mouse only
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::touchCount(), 0);
}

// Events that do not fit the finger's state must not create touches. A move or an end for a finger
// that is not down is dropped.
TEST_F(InputTest, MovesWithoutAPressAndSecondDownsAreHarmless) {
    InputSystem::InjectTouch(4, TouchPhase::Moved, 1, 1);
    InputSystem::InjectTouch(4, TouchPhase::Ended, 1, 1);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    InputSystem::InjectTouch(4, TouchPhase::Began, 1, 1);
    Frames(1);
    // A second Began for a finger already down counts as a move from x = 1 to x = 3: still one
    // touch, now in phase Moved.
    InputSystem::InjectTouch(4, TouchPhase::Began, 3, 1);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
}

class TouchAreaTest : public InputTest {};

// The area follows the finger that went down inside its rectangle, and only that finger feeds the
// axes. The order matters: the area must exist before the touches begin.
TEST_F(TouchAreaTest, DragThatBeganInsideTheAreaGivesTxAndTyOthersDoNot) {
    auto* area = GameObject::Create("Orbit")->AddComponent<TouchArea>();
    area->area = Rect(0, 0, 640, 720);  // left half of the screen
    InputSystem::InjectTouch(1, TouchPhase::Began, 900, 300);  // right half: ignored
    InputSystem::InjectTouch(2, TouchPhase::Began, 100, 300);
    Frames(1);
    EXPECT_EQ(area->fingerId(), 2);
    InputSystem::InjectTouch(1, TouchPhase::Moved, 950, 300);
    // Finger 2 moves by 112 - 100 = 12 and 297 - 300 = -3, which are the axis values expected
    // below. Finger 1 moves 50 pixels in the same frame and must add nothing.
    InputSystem::InjectTouch(2, TouchPhase::Moved, 112, 297);
    Frames(1);
    // Pixels per 1/60 s: at 60 frames per second, this frame's movement.
    EXPECT_NEAR(TouchAreaInput::GetAxis("TX"), 12.0f, 1e-3);
    EXPECT_NEAR(TouchAreaInput::GetAxis("TY"), -3.0f, 1e-3);
    Frames(1);
    EXPECT_EQ(TouchAreaInput::GetAxis("TX"), 0.0f) << "a resting finger gives 0";
    InputSystem::InjectTouch(2, TouchPhase::Ended, 112, 297);
    // The first frame shows the end of the touch; by the second the area has let go. -1 means no
    // finger, as 0 is a valid id.
    Frames(2);
    EXPECT_EQ(area->fingerId(), -1);
    area->set_enabled(false);
    InputSystem::InjectTouch(3, TouchPhase::Began, 100, 100);
    Frames(1);
    // A 50 pixel drag inside the rectangle, which would give a nonzero TX if the area were
    // enabled.
    InputSystem::InjectTouch(3, TouchPhase::Moved, 150, 100);
    Frames(1);
    EXPECT_EQ(TouchAreaInput::GetAxis("TX"), 0.0f) << "a disabled area writes nothing";
}
