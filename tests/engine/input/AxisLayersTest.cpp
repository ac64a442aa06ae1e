// The three named-axis layers (joystick, cross-platform, touch area) as separate registries, the
// joystick layer's read rule, and its directional pads with their release operations.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/input/DpadAxis.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/JoystickButton.h"
#include "engine/input/JoystickStick.h"
#include "engine/input/TouchAreaInput.h"
#include "engine/input/VirtualJoystick.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;
using XInput = CrossPlatformInputManager;

// Drives virtual axes and buttons through three static front ends, VirtualJoystick,
// CrossPlatformInputManager (XInput here) and TouchAreaInput, and reads them back by name. A value
// gets in through an axis object, a setter or an injected key or touch. Injected events are
// queued, so those tests run a frame before they read. The DpadTest cases add pads that publish
// into the joystick layer and let go by finger id or all at once. The registries are static, so a
// test relies on its fixture's Install call to start with empty ones.
TEST_F(InputTest, AValueWrittenInOneLayerIsNotSeenInTheOthers) {
    auto joy = std::make_shared<VirtualAxis>("TX");
    VirtualJoystick::RegisterVirtualAxis(joy);
    // The axis is shared with the registry, so a value set after registration shows at once,
    // without a frame.
    joy->set_value(0.7f);
    XInput::SetAxis("Horizontal", 0.3f);
    TouchAreaInput::SetAxis("TY", 0.9f);

    EXPECT_EQ(VirtualJoystick::GetAxis("TX"), 0.7f);
    EXPECT_EQ(XInput::GetAxis("TX"), 0.0f);
    EXPECT_EQ(TouchAreaInput::GetAxis("TX"), 0.0f);

    EXPECT_EQ(XInput::GetAxis("Horizontal"), 0.3f);
    EXPECT_EQ(VirtualJoystick::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(TouchAreaInput::GetAxis("Horizontal"), 0.0f);

    EXPECT_EQ(TouchAreaInput::GetAxis("TY"), 0.9f);
    EXPECT_EQ(VirtualJoystick::GetAxis("TY"), 0.0f);
    EXPECT_EQ(XInput::GetAxis("TY"), 0.0f);
}

TEST_F(InputTest, KeyboardDrivesTheJoystickLayerOnlyAndWinsOverItsSources) {
    auto pad = std::make_shared<VirtualAxis>("Horizontal");
    VirtualJoystick::RegisterVirtualAxis(pad);
    pad->set_value(0.25f);
    // No key is held yet, so the device axis reads 0 and the registered source shows through.
    EXPECT_EQ(VirtualJoystick::GetAxis("Horizontal"), 0.25f);
    InputSystem::InjectKey("Left", true);
    InputSystem::InjectKey("Space", true);
    Frames(1);
    // Sensitivity 3 per second over one 1/60 s frame gives 0.05, negative for Left. That small
    // value still hides the pad's 0.25, because the sources are neither added nor compared by
    // size.
    EXPECT_NEAR(VirtualJoystick::GetAxis("Horizontal"), -0.05f, 1e-5) << "the device axis comes first";
    EXPECT_EQ(VirtualJoystick::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_TRUE(VirtualJoystick::GetButtonDown("Jump"));
    EXPECT_EQ(VirtualJoystick::GetAxis("Jump"), 1.0f);
    EXPECT_EQ(XInput::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(XInput::GetButton("Jump"));
}

TEST_F(InputTest, JoystickReadsTheFirstNonZeroSourceOfAName) {
    auto a = std::make_shared<VirtualAxis>("LeftVertical");
    auto b = std::make_shared<VirtualAxis>("LeftVertical");
    VirtualJoystick::RegisterVirtualAxis(a);
    VirtualJoystick::RegisterVirtualAxis(b);
    VirtualJoystick::RegisterVirtualAxis(b);  // twice: listed once
    EXPECT_EQ(VirtualJoystick::AxisSourceCount("LeftVertical"), 2);
    // The first source wins even when a later one is larger: 0.5 beats -1. A value as tiny as 1e-9
    // counts as zero and falls through to 0.4, while -2.5 comes back unclamped.
    struct Case {
        float a, b, expected;
    } cases[] = {{0, 0, 0}, {0.5f, -1, 0.5f}, {0, -1, -1}, {1e-9f, 0.4f, 0.4f}, {-2.5f, 0, -2.5f}};
    for (const auto& c : cases) {
        a->set_value(c.a);
        b->set_value(c.b);
        EXPECT_EQ(VirtualJoystick::GetAxis("LeftVertical"), c.expected) << c.a << " " << c.b;
    }
    a->set_value(0.5f);
    // Removal goes by object, not by name, so the other source called LeftVertical stays
    // registered.
    VirtualJoystick::UnregisterVirtualAxis(a);
    EXPECT_EQ(VirtualJoystick::GetAxis("LeftVertical"), 0.0f) << "b rests at 0 and a is gone";
    b->set_value(-0.3f);
    EXPECT_EQ(VirtualJoystick::GetAxis("LeftVertical"), -0.3f) << "falls back to the remaining source";
}

TEST_F(InputTest, CrossPlatformLayerKeepsOneSourcePerName) {
    auto first = std::make_shared<XInput::VirtualAxis>("Vertical");
    XInput::RegisterVirtualAxis(first);
    // The second object is logged and dropped. The reference must still be the first one, or its
    // owner would go on updating an axis that is no longer read.
    XInput::RegisterVirtualAxis(std::make_shared<XInput::VirtualAxis>("Vertical"));
    EXPECT_EQ(log.Count("There is already a virtual axis named Vertical registered."), 1);
    EXPECT_EQ(XInput::VirtualAxisReference("Vertical"), first);
    first->Update(-1);
    EXPECT_EQ(XInput::GetAxis("Vertical"), -1.0f);
    // This check has to come before GetAxis, which creates the missing axis as a side effect.
    EXPECT_FALSE(XInput::AxisExists("Throttle"));
    EXPECT_EQ(XInput::GetAxis("Throttle"), 0.0f);
    EXPECT_TRUE(XInput::AxisExists("Throttle")) << "asking registers it at rest";
    first->Remove();
    EXPECT_FALSE(XInput::AxisExists("Vertical"));
}

TEST_F(InputTest, VirtualButtonEdgesLastOneFrameWhateverPhaseTheyCameIn) {
    XInput::SetButtonDown("Jump");  // between frames: seen in the next one
    // The held state changes at once, but the down edge waits for the next frame. Code that ran
    // earlier in the current frame would otherwise miss it.
    EXPECT_FALSE(XInput::GetButtonDown("Jump"));
    EXPECT_TRUE(XInput::GetButton("Jump"));
    Frames(1);
    EXPECT_TRUE(XInput::GetButtonDown("Jump"));
    Frames(1);
    EXPECT_FALSE(XInput::GetButtonDown("Jump"));
    XInput::SetButtonUp("Jump");
    Frames(1);
    EXPECT_TRUE(XInput::GetButtonUp("Jump"));
    EXPECT_FALSE(XInput::GetButton("Jump"));

    auto* go = GameObject::Create("Handbrake");
    auto* button = go->AddComponent<JoystickButton>();
    // The rectangle covers x 1000 to 1280 and y 0 to 200, so the touch at (1100, 100) lands
    // inside. No button name is set here; the checks below rely on the default being Jump.
    button->touchRect = Rect(1000, 0, 280, 200);
    InputSystem::InjectTouch(5, TouchPhase::Began, 1100, 100);
    Frames(1);  // pressed in the Input phase: down in this very frame
    EXPECT_TRUE(VirtualJoystick::GetButtonDown("Jump"));
    EXPECT_TRUE(VirtualJoystick::GetButton("Jump"));
    Frames(1);
    EXPECT_FALSE(VirtualJoystick::GetButtonDown("Jump"));
    EXPECT_TRUE(VirtualJoystick::GetButton("Jump"));
    InputSystem::InjectTouch(5, TouchPhase::Ended, 1100, 100);
    Frames(1);
    EXPECT_TRUE(VirtualJoystick::GetButtonUp("Jump"));
    EXPECT_FALSE(VirtualJoystick::GetButton("Jump"));
}

TEST_F(InputTest, StickOffsetOverItsRangeGivesBothAxesAtMostOne) {
    auto* stick = GameObject::Create("Stick")->AddComponent<JoystickStick>();
    stick->HorizontalAxisName = "LeftHorizontal";
    stick->VerticalAxisName = "LeftVertical";
    stick->touchRect = Rect(0, 0, 400, 400);
    InputSystem::InjectTouch(1, TouchPhase::Began, 200, 200);
    Frames(1);
    // 25 units right of the touch-down point reads 0.5, so full deflection is 50 units.
    InputSystem::InjectTouch(1, TouchPhase::Moved, 225, 200);
    Frames(1);
    EXPECT_NEAR(VirtualJoystick::GetAxis("LeftHorizontal"), 0.5f, 1e-6);
    // The finger is now 300 units above its start and outside the 400-unit rectangle. The stick
    // keeps following it, and the axis stops at 1 instead of reading 6.
    InputSystem::InjectTouch(1, TouchPhase::Moved, 200, 500);
    Frames(1);
    EXPECT_NEAR(VirtualJoystick::GetAxis("LeftVertical"), 1.0f, 1e-6);
    InputSystem::InjectTouch(1, TouchPhase::Ended, 200, 500);
    Frames(1);
    EXPECT_EQ(stick->value(), Vector2(0, 0));
}

// Builds pads on top of the input fixture for the tests below.
class DpadTest : public InputTest {
protected:
    // The axis name is set after AddComponent, and tests read the axis by that name without
    // running a frame. A pad must therefore honour a name it is given after its creation.
    DpadAxis* MakePad(const std::string& objectName, const std::string& axis, float multiplier = 1) {
        auto* pad = GameObject::Create(objectName)->AddComponent<DpadAxis>();
        pad->AxisName = axis;
        pad->AxisMultiplier = multiplier;
        return pad;
    }
};

TEST_F(DpadTest, PressedByAFingerReleasedOnlyByThatFinger) {
    auto* pedal = MakePad("Throttle", "Vertical", -1);
    EXPECT_EQ(DpadAxis::AllItems(), std::vector<DpadAxis*>{pedal});
    pedal->OnPointerDown(3);
    // A press is worth 1 times the multiplier, here -1, and is published immediately.
    EXPECT_EQ(VirtualJoystick::GetAxis("Vertical"), -1.0f);
    EXPECT_EQ(pedal->LastFingerId, 3);
    // Both release paths compare the finger id, so a second finger on the screen cannot let go of
    // a pedal held by finger 3.
    pedal->OnPointerUp(4);
    pedal->TryRelease(4);
    EXPECT_EQ(VirtualJoystick::GetAxis("Vertical"), -1.0f) << "another finger changes nothing";
    EXPECT_EQ(pedal->LastFingerId, 3);
    pedal->TryRelease(3);
    EXPECT_EQ(VirtualJoystick::GetAxis("Vertical"), 0.0f);
    // -1 marks a pad that no finger holds.
    EXPECT_EQ(pedal->LastFingerId, -1);
    // An ordinary release is silent; only a forced one logs.
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(DpadTest, HeldPadFollowsItsMultiplier) {
    auto* pedal = MakePad("Throttle", "Vertical", 1);
    pedal->OnPointerDown(0);
    pedal->AxisMultiplier = -1;  // the drive/reverse switch
    // The multiplier is applied again in each frame while the pad is held, so a change needs a
    // frame to reach the axis but no new press.
    Frames(1);
    EXPECT_EQ(VirtualJoystick::GetAxis("Vertical"), -1.0f);
    pedal->AxisMultiplier = 0;  // the fuel gate
    Frames(1);
    EXPECT_EQ(VirtualJoystick::GetAxis("Vertical"), 0.0f);
}

TEST_F(DpadTest, ForceReleaseAllLogsEachHeldPadAndZeroesIt) {
    auto* gas = MakePad("GasPad", "Vertical", 1);
    auto* left = MakePad("LeftPad", "Horizontal", -0.5f);
    auto* idle = MakePad("IdlePad", "Jump", 1);
    gas->OnPointerDown(1);
    left->OnPointerDown(2);
    DpadAxis::ForceReleaseAllItems();
    // Two of the three pads are held, so two lines appear, in the order the pads were created. The
    // idle pad adds none.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "GasPad:Vertical relsease from 1");
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].context, "GasPad");
    // The number at the end is the axis value before release, 1 times -0.5, and not the finger id,
    // which is 2.
    EXPECT_EQ(log.Lines()[1].text, "LeftPad:Horizontal relsease from -0.5");
    for (auto* p : {gas, left, idle}) {
        EXPECT_EQ(p->value(), 0.0f);
        EXPECT_EQ(p->LastFingerId, -1);
    }
    log.Clear();
    DpadAxis::ForceReleaseAllItems();
    EXPECT_EQ(log.Lines().size(), 0u) << "pads already at 0 log nothing";
}

TEST_F(DpadTest, DisablingAHeldPadForceReleasesAndUnregistersIt) {
    auto* gas = MakePad("GasPad", "Vertical", 1);
    gas->OnPointerDown(7);
    // No finger lifts here, so disabling has to do the release itself. Otherwise the axis would
    // stay at 1 with nothing left to reset it.
    gas->set_enabled(false);
    EXPECT_TRUE(log.Has("GasPad:Vertical relsease from 1"));
    EXPECT_EQ(VirtualJoystick::AxisSourceCount("Vertical"), 0);
    EXPECT_TRUE(DpadAxis::AllItems().empty());
    // Enabling registers the pad again at rest; the earlier press by finger 7 does not come back.
    gas->set_enabled(true);
    EXPECT_EQ(DpadAxis::AllItems().size(), 1u);
    EXPECT_EQ(VirtualJoystick::GetAxis("Vertical"), 0.0f);
}

TEST_F(DpadTest, TouchInsideItsRectPressesItAndLiftingReleases) {
    auto* gas = MakePad("GasPad", "Vertical", 1);
    // The rectangle spans x 1100 to 1280 and y 0 to 300: finger 1 at (1200, 100) hits it, finger 0
    // at (50, 50) does not.
    gas->touchRect = Rect(1100, 0, 180, 300);
    InputSystem::InjectTouch(0, TouchPhase::Began, 50, 50);  // elsewhere on the screen
    InputSystem::InjectTouch(1, TouchPhase::Began, 1200, 100);
    Frames(1);
    EXPECT_EQ(gas->LastFingerId, 1);
    EXPECT_EQ(VirtualJoystick::GetAxis("Vertical"), 1.0f);
    InputSystem::InjectTouch(0, TouchPhase::Ended, 50, 50);
    Frames(2);
    EXPECT_EQ(VirtualJoystick::GetAxis("Vertical"), 1.0f) << "another finger lifting changes nothing";
    gas->TryRelease(1);  // freed while the finger still rests on it
    // The touch is still on the pad in this frame, but only a touch that begins there presses it.
    // Without that rule the pad would grab the finger again at once.
    Frames(1);
    EXPECT_EQ(VirtualJoystick::GetAxis("Vertical"), 0.0f);
    InputSystem::InjectTouch(1, TouchPhase::Ended, 1200, 100);
    Frames(2);
    EXPECT_EQ(gas->LastFingerId, -1);
}

TEST_F(DpadTest, RegistriesStartEmptyAfterInstall) {
    MakePad("GasPad", "Vertical")->OnPointerDown(1);
    XInput::SetAxis("Horizontal", 1);
    // A held pad and a written axis are left behind on purpose. If reset and Install kept either,
    // the next test would start with stale input.
    Engine::Get().ResetForTests();
    InputSystem::Install();
    EXPECT_TRUE(DpadAxis::AllItems().empty());
    EXPECT_EQ(VirtualJoystick::AxisSourceCount("Vertical"), 0);
    EXPECT_FALSE(XInput::AxisExists("Horizontal"));
}
