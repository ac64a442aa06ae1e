// Keys by code and by SDL name, their per-frame flags, and the smoothed device axes.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;

// Follows a key from its name or code to what a game reads: per-frame down, held and up flags,
// smoothed axes, buttons and typed text. InjectKey and its siblings queue an event, the next frame
// applies it, and the static Input calls then report the state for that frame. Expected axis
// values follow from a step of 3/60 = 0.05 per frame. State lasts from frame to frame within a
// test, so the order of injections and Frames calls matters.
TEST(KeyCodeNames, SdlNamesAndCodeNamesFindTheSameKeysWithoutCase) {
    // Key names match in any case, both as SDL spells them and as the enum does. "1" is the key in
    // the top row, while the keypad key needs its full name. An unknown or empty name gives None.
    struct Case {
        const char* name;
        KeyCode code;
    } cases[] = {
        {"Left", KeyCode::LeftArrow},  {"left", KeyCode::LeftArrow},     {"LeftArrow", KeyCode::LeftArrow},
        {"Escape", KeyCode::Escape},   {"W", KeyCode::W},                {"w", KeyCode::W},
        {"Space", KeyCode::Space},     {"Left Shift", KeyCode::LeftShift}, {"Keypad 1", KeyCode::Keypad1},
        {"1", KeyCode::Alpha1},        {"Alpha1", KeyCode::Alpha1},      {"Return", KeyCode::Return},
        {"F12", KeyCode::F12},         {"Mouse0", KeyCode::Mouse0},      {"JoystickButton3", KeyCode::JoystickButton3},
        {"NoSuchKey", KeyCode::None},  {"", KeyCode::None},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
    EXPECT_EQ(KeyCodeName(KeyCode::LeftArrow), "Left");
    EXPECT_EQ(KeyCodeName(KeyCode::Keypad1), "Keypad 1");
    // Every SDL name written back reads as its key.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        std::string n = KeyCodeName(static_cast<KeyCode>(i));
        if (!n.empty()) {
            EXPECT_EQ(static_cast<int>(KeyCodeFromName(n)), i) << n;
        }
    }
}

TEST_F(InputTest, KeyIsDownForOneFrameHeldUntilReleasedThenUpForOneFrame) {
    // The key is followed through four frames: down, held, up, idle. The edge flags clear by
    // themselves in the next frame; the held flag changes only with an event.
    InputSystem::InjectKey("Escape", true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << "injected input waits for the next frame";
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey("Escape"));
    EXPECT_TRUE(Input::anyKeyDown());
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    InputSystem::InjectKey(KeyCode::Escape, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesStillShowsBothEdges) {
    InputSystem::InjectKey("Space", true);
    // Both events are applied in the same frame. The edges are kept apart from the held state, so
    // a quick tap is not lost although the key already reads as not held.
    InputSystem::InjectKey("Space", false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

TEST_F(InputTest, RepeatedDownWithoutUpIsNotANewPress) {
    InputSystem::InjectKey("W", true);
    Frames(1);
    // The key is already held, so this second down raises no edge. Otherwise a source that repeats
    // its downs would trigger an action again and again.
    InputSystem::InjectKey("W", true);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
}

TEST_F(InputTest, UnknownNamesAreReportedOnceAndReadFalse) {
    EXPECT_FALSE(InputSystem::InjectKey("Hyperspace", true));
    EXPECT_EQ(log.Count("Unknown key name: Hyperspace"), 1);
    // Games ask for the same name in frame after frame, so each unknown name is logged on its
    // first use only; three rounds leave one line each.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Input::GetKeyDown("Warp"));
        EXPECT_EQ(Input::GetAxis("Throttle2"), 0.0f);
        EXPECT_FALSE(Input::GetButton("Fire9"));
    }
    EXPECT_EQ(log.Count("Unknown key name: Warp"), 1);
    EXPECT_EQ(log.Count("Input axis is not set up: Throttle2"), 1);
    EXPECT_EQ(log.Count("Input button is not set up: Fire9"), 1);
}

TEST_F(InputTest, AskingWhetherAnAxisIsBoundLogsNothing) {
    // Axis names are matched exactly, unlike key names: "horizontal" is not bound. HasAxis lets a
    // caller test a name without the warning that GetAxis would log.
    struct Case { const char* name; bool bound; };
    const Case cases[] = {{"Horizontal", true}, {"Vertical", true}, {"Jump", true},
                          {"Mouse X", true}, {"Throttle2", false}, {"", false}, {"horizontal", false}};
    for (const Case& c : cases) EXPECT_EQ(Input::HasAxis(c.name), c.bound) << c.name;
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(InputTest, KeyAxisRisesAtSensitivityAndFallsAtGravity) {
    // Horizontal: sensitivity 3 and gravity 3 per second; 1/60 s frames.
    InputSystem::InjectKey("Right", true);
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.05f, 1e-5);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // Ten frames in all, 10 x 0.05 = 0.5.
    Frames(9);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4);
    // 25 frames would add up to 1.25, so an exact 1 shows the cap.
    Frames(15);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "1/3 s reaches full and stays there";
    InputSystem::InjectKey("Right", false);
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.95f, 1e-4);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // 21 frames of gravity come to 1.05, more than the full range, so the value has to stop at 0
    // and not swing to the other side.
    Frames(20);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, OppositeKeySnapsThroughZeroAndBothKeysCancel) {
    InputSystem::InjectKey("D", true);
    // 20 frames at 0.05 are just enough to reach 1.
    Frames(20);
    ASSERT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    InputSystem::InjectKey("D", false);
    InputSystem::InjectKey("A", true);
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-5) << "snap: starts from 0, not from 1";
    // A and Left are both held against Right. Keys of one direction count once, so the raw value
    // is 0; adding them up would give -1.
    InputSystem::InjectKey("Left", true);  // a second key of the same direction
    InputSystem::InjectKey("Right", true);
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5) << "both directions: back toward 0";
}

TEST_F(InputTest, AxesTableArrowsWasdAndJump) {
    struct Case {
        const char* key;
        const char* axis;
        float raw;
    } cases[] = {
        {"Up", "Vertical", 1},       {"W", "Vertical", 1},        {"Down", "Vertical", -1},  {"S", "Vertical", -1},
        {"Left", "Horizontal", -1},  {"A", "Horizontal", -1},     {"Right", "Horizontal", 1}, {"D", "Horizontal", 1},
        {"Space", "Jump", 1},        {"E", "LeftHorizontal", 1},  {"R", "LeftVertical", 1},
    };
    for (const auto& c : cases) {
        InputSystem::InjectKey(c.key, true);
        Frames(1);
        EXPECT_EQ(Input::GetAxisRaw(c.axis), c.raw) << c.key;
        InputSystem::InjectKey(c.key, false);
        // Several rows share an axis, so it gets time to fall back to 0. At 0.05 per frame, 20
        // frames would do for Horizontal.
        Frames(60);
        EXPECT_EQ(Input::GetAxis(c.axis), 0.0f) << c.key;
    }
    InputSystem::InjectKey("Space", true);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Jump"), 1.0f) << "Jump has no smoothing to speak of";
    EXPECT_TRUE(Input::GetButton("Jump"));
}

TEST_F(InputTest, GamepadStickFeedsTheSameAxesWithADeadZone) {
    // 0.1 lies within the dead zone and reads as 0. The 0.6 on the other axis arrives whole in its
    // first frame, without the ramp that keys have, and with its sign turned.
    InputSystem::InjectGamepadAxis(0, 0.1f);
    InputSystem::InjectGamepadAxis(1, -0.6f);  // SDL: down is positive, so this is up
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.6f, 1e-6);
    // Gamepad buttons are key codes too, so they go in through InjectKey and can be bound to Jump.
    InputSystem::InjectKey(KeyCode::JoystickButton0, true);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

TEST_F(InputTest, TypedTextLastsOneFrameAndBackspaceAndReturnAreInIt) {
    InputSystem::InjectText("hé");
    InputSystem::InjectKey("Backspace", true);
    InputSystem::InjectKey("Return", true);
    InputSystem::InjectText("!");
    Frames(1);
    // Backspace and Return appear as \b and \n at their place in the sequence, so a text field can
    // apply the string from left to right.
    EXPECT_EQ(Input::inputString(), "hé\b\n!");
    const auto& typed = Input::typed();
    ASSERT_EQ(typed.size(), 4u) << "text and keys keep their order";
    EXPECT_EQ(typed[0].text, "hé");
    EXPECT_EQ(typed[1].key, KeyCode::Backspace);
    EXPECT_EQ(typed[2].key, KeyCode::Return);
    EXPECT_EQ(typed[3].text, "!");
    Frames(1);
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_TRUE(Input::typed().empty());
}

TEST_F(InputTest, TiltStandInRestsAtGravityIsSettableAndCanFollowTheKeys) {
    EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1));
    InputSystem::SetAcceleration(Vector3(1.5f, 0, -1));
    EXPECT_EQ(Input::acceleration().x, 1.5f) << "values beyond 1 pass through";
    InputSystem::SetTiltFromKeys(true);
    InputSystem::InjectKey("Right", true);
    Frames(20);
    // The axis is at 1 after 20 frames and gives a tilt of 0.5. It replaces the 1.5 set by hand
    // instead of adding to it.
    EXPECT_NEAR(Input::acceleration().x, 0.5f, 1e-5);
}

TEST_F(InputTest, InstallAgainStartsCleanAndKeepsOneHook) {
    InputSystem::InjectKey("Right", true);
    Frames(2);
    ASSERT_TRUE(Input::GetKey(KeyCode::RightArrow));
    // Installed twice in a row: a hook left over from an earlier call would step the axis more
    // than once per frame, and the check below would see 0.10 or more.
    InputSystem::Install();
    InputSystem::Install();
    // Install clears the held key itself; no frame has run since.
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
    InputSystem::InjectKey("Right", true);
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.05f, 1e-5) << "one hook: one step per frame";
    // The reset engine needs its hook put in again, and the key pressed before the reset must not
    // come back with it.
    engine::Engine::Get().ResetForTests();
    InputSystem::Install();
    Frames(2);
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
}
