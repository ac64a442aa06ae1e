// The car panel's three control layouts and its shared pedals, pressed like a player's fingers:
// which joystick-layer axes each writes, that only the active layout steers, that fingers
// lifting (and layouts switching away) let go, and that the keyboard feeds the same axes.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/CrossPlatformInputManager.h"
#include "engine/input/DpadAxis.h"
#include "tests/gameplay/vehicles/carinput/CarInputFixture.h"

using namespace engine;
using namespace carinput;
using XInput = CrossPlatformInputManager;

// The axis moves gradually both when a button is pressed and when it is lifted, so each check
// waits half a second for the end value. Left follows right from a rested axis, so its ramp starts
// at 0.
TEST_F(CarInputTest, SteeringButtonsLayoutRampsTheHorizontalAxis) {
    ASSERT_TRUE(LoadPanel());
    Switcher()->ChangeCtrl(0);
    Down(1, kRightArrow);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Axis("Horizontal"), 1.0f);
    Up(1, kRightArrow);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Axis("Horizontal"), 0.0f);
    Down(2, kLeftArrow);
    // Three frames are 0.05 s at 60 frames a second: enough to leave 0, but too short to get
    // halfway to full lock.
    Frames(3);
    EXPECT_LT(Axis("Horizontal"), 0.0f);
    EXPECT_GT(Axis("Horizontal"), -0.5f) << "eases rather than jumps";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Axis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(Axis("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(XInput::GetAxis("Horizontal"), 0.0f) << "the buttons feed the joystick layer only";
}

// The axis is twice the sideways acceleration, so 0.3 gives 0.6 and 0.8 gives 1.6. That last row
// passes 1 on purpose, to show that neither layer cuts the value off.
TEST_F(CarInputTest, TiltLayoutFeedsBothLayersUnclamped) {
    ASSERT_TRUE(LoadPanel());
    Switcher()->ChangeCtrl(1);
    struct Case {
        float tiltX, axis;
    } cases[] = {{0.3f, 0.6f}, {-0.2f, -0.4f}, {0.8f, 1.6f}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tiltX);
        InputSystem::SetAcceleration(Vector3(c.tiltX, 0, -1));
        // The new tilt reaches the axes through the frame update, so it cannot be read straight
        // after SetAcceleration.
        Frames(2);
        EXPECT_NEAR(Axis("Horizontal"), c.axis, 1e-5f);
        EXPECT_NEAR(XInput::GetAxis("Horizontal"), c.axis, 1e-5f);
    }
}

TEST_F(CarInputTest, StickLayoutSteersAndDrivesFromTheFingersOffset) {
    ASSERT_TRUE(LoadPanel());
    Switcher()->ChangeCtrl(2);
    Down(3, kStickArea);
    // An offset of 30 gives 0.5, which puts full deflection at 60. The later offset of 90 would be
    // 1.5 and is held at 1.
    Move(3, kStickArea + Vector2(30, 0));
    EXPECT_NEAR(Axis("Horizontal"), 0.5f, 1e-5f);
    EXPECT_NEAR(Axis("Vertical"), 0.0f, 1e-5f);
    Move(3, kStickArea + Vector2(0, 90));
    EXPECT_NEAR(Axis("Vertical"), 1.0f, 1e-5f) << "beyond the range it stays at 1";
    // The finger lifts while still displaced, so the zeros that follow come from the release and
    // not from a return to the centre.
    Up(3, kStickArea + Vector2(0, 90));
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
    EXPECT_EQ(Axis("Vertical"), 0.0f);
}

// The pedals sit outside the three layouts, so switching layouts must not change what they write.
// The whole set is therefore pressed once under each layout, with each pedal back at zero before
// the next.
TEST_F(CarInputTest, PedalsWorkInEveryLayout) {
    ASSERT_TRUE(LoadPanel());
    struct Pedal {
        const char* name;
        Vector2 at;
        const char* axis;
        float value;
    } pedals[] = {{"gas", kGas, "Vertical", 1}, {"brake", kBrake, "Vertical", -1}, {"handbrake", kHandbrake, "Jump", 1}};
    for (int layout = 0; layout < 3; ++layout) {
        Switcher()->ChangeCtrl(layout);
        for (const Pedal& p : pedals) {
            SCOPED_TRACE(testing::Message() << "layout " << layout << ", " << p.name);
            Down(4, p.at);
            // No frame runs between the press and this check: a pedal writes its full value at
            // once, unlike the steering buttons.
            EXPECT_EQ(Axis(p.axis), p.value);
            Frames(5);
            EXPECT_EQ(Axis(p.axis), p.value) << "held while the finger rests";
            // The handbrake is read as a button as well as an axis, so both views of "Jump" must
            // agree.
            if (std::string(p.axis) == "Jump") {
                EXPECT_TRUE(VirtualJoystick::GetButton("Jump"));
            }
            Up(4, p.at);
            EXPECT_EQ(Axis(p.axis), 0.0f);
            EXPECT_FALSE(VirtualJoystick::GetButton("Jump"));
        }
    }
    EXPECT_EQ(log.Lines().size(), 0u);
}

// All nine pairs of layout and gesture are tried. The three pairs on the diagonal must steer and
// the other six must leave the axis at exactly 0.
TEST_F(CarInputTest, OnlyTheActiveLayoutSteers) {
    ASSERT_TRUE(LoadPanel());
    // One steering gesture per layout, each ending with the finger (or the tilt) still held.
    std::function<void()> gestures[3] = {
        [this] { Down(5, kRightArrow), Seconds(0.5); },
        [] { InputSystem::SetAcceleration(Vector3(0.4f, 0, -1)); },
        [this] { Down(5, kStickArea), Move(5, kStickArea + Vector2(40, 0)); },
    };
    // Each entry undoes the gesture with the same index, lifting the finger where that gesture
    // left it.
    std::function<void()> letGo[3] = {
        [this] { Up(5, kRightArrow); },
        [] { InputSystem::SetAcceleration(Vector3(0, 0, -1)); },
        [this] { Up(5, kStickArea + Vector2(40, 0)); },
    };
    for (int active = 0; active < 3; ++active) {
        for (int gesture = 0; gesture < 3; ++gesture) {
            SCOPED_TRACE(testing::Message() << "layout " << active << ", gesture " << gesture);
            Switcher()->ChangeCtrl(active);
            gestures[gesture]();
            Frames(2);
            if (gesture == active) {
                // All three gestures clear 0.5: the held button reaches 1, a tilt of 0.4 gives
                // 0.8, and a stick offset of 40 out of 60 gives about 0.67.
                EXPECT_GT(Axis("Horizontal"), 0.5f);
            } else {
                EXPECT_EQ(Axis("Horizontal"), 0.0f);
            }
            // The gesture is undone even when its layout was inactive, because a resting finger or
            // a lasting tilt would otherwise carry over into the next pair.
            letGo[gesture]();
            Seconds(0.5);
            // This is an assertion that stops the test, since a leftover value would make every
            // later pair meaningless.
            ASSERT_EQ(Axis("Horizontal"), 0.0f);
        }
    }
}

// The first argument of Down, Move and Up identifies the finger. A pedal remembers the finger that
// pressed it, so sliding off does not release it and another finger's lift is ignored.
TEST_F(CarInputTest, APedalIsReleasedOnlyByItsOwnFingerWhereverItLifts) {
    ASSERT_TRUE(LoadPanel());
    Down(1, kGas);
    Move(1, kEmptySky);  // the finger slides off the pedal
    EXPECT_EQ(Axis("Vertical"), 1.0f);
    Down(2, kEmptySky);
    Up(2, kEmptySky);  // another finger taps and lifts elsewhere
    EXPECT_EQ(Axis("Vertical"), 1.0f);
    Up(1, kEmptySky);
    EXPECT_EQ(Axis("Vertical"), 0.0f);

    // Two fingers on two pedals: lifting one leaves the other pressed.
    Down(1, kBrake);
    Down(2, kHandbrake);
    Up(1, kBrake);
    // Only the brake's axis returns to 0, since finger 2 still holds the handbrake on an axis of
    // its own.
    EXPECT_EQ(Axis("Vertical"), 0.0f);
    EXPECT_EQ(Axis("Jump"), 1.0f);
    Up(2, kHandbrake);
    EXPECT_EQ(Axis("Jump"), 0.0f);
}

TEST_F(CarInputTest, SwitchingLayoutLetsGoOfTheOldLayoutsSteering) {
    ASSERT_TRUE(LoadPanel());
    // Layout 1 is not a starting case because it is the one switched to; it has no finger to let
    // go of.
    struct Case {
        int from;
        std::function<void()> hold;
        Vector2 liftAt;
    } cases[] = {
        {0, [this] { Down(6, kRightArrow), Seconds(0.5); }, kRightArrow},
        {2, [this] { Down(6, kStickArea), Move(6, kStickArea + Vector2(0, 60)); }, kStickArea + Vector2(0, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Switcher()->ChangeCtrl(c.from);
        c.hold();
        // The sum covers both cases with one check: the button case holds only Horizontal and the
        // stick case only Vertical.
        ASSERT_GT(Axis("Horizontal") + Axis("Vertical"), 0.5f);
        Switcher()->ChangeCtrl(1);
        EXPECT_EQ(Axis("Horizontal"), 0.0f) << "at once, before any frame";
        EXPECT_EQ(Axis("Vertical"), 0.0f);
        Up(6, c.liftAt);  // the finger lifts while its layout is hidden
        Switcher()->ChangeCtrl(c.from);
        // Thirty frames are half a second, long enough for a button still believed to be pressed
        // to ramp up and show itself.
        Frames(30);
        EXPECT_EQ(Axis("Horizontal"), 0.0f) << "nothing stuck when the layout comes back";
        EXPECT_EQ(Axis("Vertical"), 0.0f);
    }
}

TEST_F(CarInputTest, PanelsDriveReverseSwitchTurnsTheGasPedalIntoReverse) {
    ASSERT_TRUE(LoadPanel());
    // The path must match the panel's own hierarchy. The pedal is fetched so that its multiplier
    // can be read before any tap.
    auto* gas = panel_->transform()->Find("Pedals/Gas")->gameObject()->GetComponent<DpadAxis>();
    EXPECT_EQ(gas->AxisMultiplier, 1.0f) << "the panel starts in drive";
    // Each pass is one full tap, press and lift, and must flip the direction once. From drive the
    // results are -1, then 1, then -1 again.
    for (float expected : {-1.0f, 1.0f, -1.0f}) {
        SCOPED_TRACE(expected);
        log.Clear();
        Down(2, kDriveReverse);
        Up(2, kDriveReverse);
        EXPECT_EQ(log.Count("OnDown"), 1);
        Down(1, kGas);
        EXPECT_EQ(Axis("Vertical"), expected);
        Up(1, kGas);
        EXPECT_EQ(Axis("Vertical"), 0.0f);
    }
    EXPECT_FLOAT_EQ(Axis("Horizontal"), 0.0f);
}

TEST_F(CarInputTest, ResumingFromPauseFreesAHeldPedal) {
    ASSERT_TRUE(LoadPanel());
    Down(1, kGas);
    // The call is static and takes no pedal or finger, so it must reach the held pedal by itself.
    DpadAxis::ForceReleaseAllItems();
    EXPECT_EQ(Axis("Vertical"), 0.0f);
    // The expected text has to keep the spelling of the logged message, or the lookup fails.
    EXPECT_TRUE(log.Has("Gas:Vertical relsease from 1"));
    Frames(3);
    EXPECT_EQ(Axis("Vertical"), 0.0f) << "the finger still resting does not press it again";
}

TEST_F(CarInputTest, KeyboardFeedsTheSameJoystickAxes) {
    ASSERT_TRUE(LoadPanel());
    struct Case {
        const char* key;
        const char* axis;
        float raw;
    } cases[] = {{"Up", "Vertical", 1},      {"W", "Vertical", 1},       {"Down", "Vertical", -1},
                 {"S", "Vertical", -1},      {"Left", "Horizontal", -1}, {"A", "Horizontal", -1},
                 {"Right", "Horizontal", 1}, {"D", "Horizontal", 1},     {"Space", "Jump", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The return value is asserted so that an unknown key name stops the test here and does
        // not show up later as a dead axis.
        ASSERT_TRUE(InputSystem::InjectKey(c.key, true));
        Seconds(0.5);
        // The raw value is compared exactly, while the smoothed one only has to come within 1e-4
        // of it.
        EXPECT_EQ(VirtualJoystick::GetAxisRaw(c.axis), c.raw);
        EXPECT_NEAR(Axis(c.axis), c.raw, 1e-4f) << "the smoothed value arrives within half a second";
        if (std::string(c.axis) == "Jump") {
            EXPECT_TRUE(VirtualJoystick::GetButton("Jump"));
        }
        InputSystem::InjectKey(c.key, false);
        Seconds(0.5);
        EXPECT_EQ(Axis(c.axis), 0.0f);
    }
    // A key and a held pedal together: the key, read first, wins while it is down.
    Down(1, kGas);
    InputSystem::InjectKey("S", true);
    Seconds(0.5);
    // The two sources are not added up, which would give 0: the key's -1 hides the pedal's 1.
    EXPECT_NEAR(Axis("Vertical"), -1.0f, 1e-4f);
    InputSystem::InjectKey("S", false);
    Seconds(0.5);
    // The pedal was never lifted, so its value comes back without a new press once the key has
    // eased out.
    EXPECT_EQ(Axis("Vertical"), 1.0f);
}
