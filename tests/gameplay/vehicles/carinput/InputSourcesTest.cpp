// The game's own axis sources and panel controls, driven directly: two-button steering, tilt on
// the cross-platform layer, the cross-platform throttle, the drive/reverse switch, two-state
// buttons and the first-person body swap.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/input/DpadAxis.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "gameplay/vehicles/AccelerometerAxis.h"
#include "gameplay/vehicles/CrossPlatformAccelerometerAxis.h"
#include "gameplay/vehicles/DirCtrl.h"
#include "gameplay/vehicles/FirstViewObj.h"
#include "gameplay/vehicles/MobileButtonDirHandle.h"
#include "gameplay/vehicles/ThrottleCtrl1.h"
#include "gameplay/vehicles/TwoStateButton.h"
#include "tests/gameplay/vehicles/carinput/CarInputFixture.h"

using namespace engine;
using namespace carinput;
using XInput = CrossPlatformInputManager;

namespace {

// The handle has no buttons assigned here; tests using it call the press and release handlers
// directly, which keeps canvas and pointer handling out of the timing checks.
MobileButtonDirHandle* MakeDirHandle() {
    auto* go = GameObject::Create("Steer");
    auto* handle = go->AddComponent<MobileButtonDirHandle>();
    return handle;
}

// The sprite has no texture. Tests tell icons apart by pointer, and the width together with the
// fixed height of 20 gives the size expected from native sizing.
std::shared_ptr<Sprite> Icon(float width) { return Sprite::Create(nullptr, Rect(0, 0, width, 20)); }

}  // namespace

// The axis moves 3 units a second, or 0.05 a frame. After 19 frames it stands at 0.95 and after 20
// at 1, where it stops; on release, 10 frames bring it to 0.5 and 10 more to 0.
TEST_F(CarInputTest, TwoButtonSteeringReachesFullLockInAThirdOfASecondAndComesBack) {
    MobileButtonDirHandle* steer = MakeDirHandle();
    steer->OnAddDown();
    Frames(19);
    EXPECT_LT(Axis("Horizontal"), 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Axis("Horizontal"), 1.0f) << "20 frames of 1/60 s = 1/3 s";
    Frames(5);
    EXPECT_FLOAT_EQ(Axis("Horizontal"), 1.0f) << "and no further";
    steer->OnAddUp();
    Frames(10);
    EXPECT_NEAR(Axis("Horizontal"), 0.5f, 1e-4f);
    Frames(10);
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
}

// While both buttons are held the later press decides, and when one is let go the other takes
// over. The steps share one handle, so each starts from the buttons the previous ones left held.
TEST_F(CarInputTest, TwoButtonSteeringFollowsTheButtonPressedLast) {
    MobileButtonDirHandle* steer = MakeDirHandle();
    struct Step {
        void (MobileButtonDirHandle::*press)();
        float target;
    } steps[] = {
        {&MobileButtonDirHandle::OnAddDown, 1},  // plus
        {&MobileButtonDirHandle::OnSubDown, -1}, // plus and minus: minus came last
        {&MobileButtonDirHandle::OnSubUp, 1},    // minus let go, plus still held
        {&MobileButtonDirHandle::OnSubDown, -1},
        {&MobileButtonDirHandle::OnAddUp, -1},   // only minus
        {&MobileButtonDirHandle::OnSubUp, 0},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        (steer->*s.press)();
        // The target changes in the handler itself, before any frame; the axis only then starts
        // moving towards it.
        EXPECT_EQ(steer->TargetValue(), s.target);
        Frames(45);  // more than the 2/3 s a full swing takes
        EXPECT_FLOAT_EQ(Axis("Horizontal"), s.target);
    }
}

TEST_F(CarInputTest, TwoButtonSteeringIsPressedThroughItsButtons) {
    auto* canvas = RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<Canvas>();
    auto makeButton = [canvas](const char* name, float x) {
        RectTransform* rt = RectTransform::Create(name, canvas);
        // The finger positions used below repeat this x and y, so the two have to be changed
        // together.
        rt->SetLayoutValues(Vector2(0, 0), Vector2(0, 0), Vector2(100, 100), Vector2(x, 100));
        rt->gameObject()->AddComponent<Image>();
        return rt->gameObject()->AddComponent<Button>();
    };
    Button* plus = makeButton("Plus", 400);
    Button* minus = makeButton("Minus", 150);
    auto* go = GameObject::Create("Steer");
    // The object stays inactive until both buttons are assigned, so the component wakes with them
    // in place and can listen to them.
    go->SetActive(false);
    auto* steer = go->AddComponent<MobileButtonDirHandle>();
    steer->addButton = plus;
    steer->subButton = minus;
    go->SetActive(true);

    Down(0, Vector2(400, 100));
    EXPECT_TRUE(steer->isAdd);
    Down(1, Vector2(150, 100));
    EXPECT_TRUE(steer->isSub);
    // Minus was pressed second, so it sets the direction although plus is still held by finger 0.
    EXPECT_EQ(steer->lastDir, -1);
    Up(1, Vector2(150, 100));
    EXPECT_FALSE(steer->isSub);
    EXPECT_TRUE(steer->isAdd);
    Up(0, Vector2(400, 100));
    EXPECT_FALSE(steer->isAdd);
}

TEST_F(CarInputTest, CrossPlatformTiltSharesAnExistingAxisAndRestsWhenSwitchedOff) {
    // The axis is registered before the component exists, so the component has to find it and use
    // it instead of adding a second one under the same name. The pointer comparison below proves
    // that it is the same object.
    auto existing = std::make_shared<XInput::VirtualAxis>("Horizontal");
    XInput::RegisterVirtualAxis(existing);
    auto* go = GameObject::Create("Tilt");
    auto* tilt = go->AddComponent<CrossPlatformInput::AccelerometerAxis>();
    EXPECT_EQ(tilt->valueAxis, existing);
    InputSystem::SetAcceleration(Vector3(-0.75f, 0, -1));
    Frames(1);
    EXPECT_FLOAT_EQ(XInput::GetAxis("Horizontal"), -1.5f);
    EXPECT_EQ(Axis("Horizontal"), 0.0f) << "the cross-platform twin does not feed the joystick layer";
    // Disabling this component only zeroes the shared axis. The joystick-layer component further
    // down behaves differently and removes its source altogether.
    tilt->set_enabled(false);
    EXPECT_TRUE(XInput::AxisExists("Horizontal")) << "it stays registered";
    EXPECT_EQ(XInput::GetAxis("Horizontal"), 0.0f);
    // Sharing an axis that is already registered is a normal case and must not log anything.
    EXPECT_EQ(log.Lines().size(), 0u);

    // The joystick-layer tilt takes its axis off the layer when disabled.
    auto* joyTilt = GameObject::Create("JoyTilt")->AddComponent<AccelerometerAxis>();
    // The acceleration of -0.75 set above is still in force, so doubling it gives -1.5 here too.
    Frames(1);
    EXPECT_FLOAT_EQ(Axis("Horizontal"), -1.5f);
    joyTilt->set_enabled(false);
    EXPECT_EQ(VirtualJoystick::AxisSourceCount("Horizontal"), 0);
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
}

// The toggle is read when the pedal goes down: on gives 1 and off gives -1. The value goes to the
// cross-platform layer only, and lifting returns it to 0 in either gear.
TEST_F(CarInputTest, CrossPlatformThrottleFollowsTheGearToggle) {
    auto* go = RectTransform::Create("Gears")->gameObject();
    auto* gears = go->AddComponent<Toggle>();
    auto* throttle = GameObject::Create("Throttle")->AddComponent<ThrottleCtrl1>();
    throttle->gears = gears;
    throttle->Name = "Vertical";
    struct Case {
        bool forward;
        float value;
    } cases[] = {{true, 1}, {false, -1}};
    for (const Case& c : cases) {
        gears->set_isOn(c.forward);
        throttle->OnThrottleDown();
        EXPECT_EQ(XInput::GetAxis("Vertical"), c.value);
        EXPECT_EQ(Axis("Vertical"), 0.0f);
        throttle->OnThrottleUp();
        EXPECT_EQ(XInput::GetAxis("Vertical"), 0.0f);
    }
    throttle->gears = nullptr;  // no toggle wired: counts as not forward, no crash
    throttle->OnThrottleDown();
    // Without a toggle the throttle still works, with the same -1 as when the toggle is off.
    EXPECT_EQ(XInput::GetAxis("Vertical"), -1.0f);
}

TEST_F(CarInputTest, DriveReverseSwitchFlipsThePedalsMultiplier) {
    auto* pedal = GameObject::Create("Gas")->AddComponent<DpadAxis>();
    pedal->AxisName = "Vertical";
    auto* label = RectTransform::Create("DR")->gameObject();
    label->AddComponent<Image>();
    auto* d = label->AddComponent<TwoStateButton>();
    auto reverse = Icon(10), drive = Icon(20);
    // The order is part of the contract: index 0 is the reverse picture and index 1 the drive
    // picture, matching the two states the switch selects.
    d->icons = {reverse, drive};
    auto* go = GameObject::Create("DirCtrl");
    // The switch must not wake before its pedal and label are assigned, because waking is what
    // sets the multiplier and the picture.
    go->SetActive(false);
    auto* sw = go->AddComponent<DirCtrl>();
    sw->button = pedal;
    sw->dButton = d;
    pedal->AxisMultiplier = 0.5f;  // whatever it was: the switch starts in drive
    go->SetActive(true);
    EXPECT_TRUE(sw->isD);
    EXPECT_EQ(pedal->AxisMultiplier, 1.0f);
    EXPECT_EQ(label->GetComponent<Image>()->sprite(), drive);

    // The pedal is held through all the steps, so a change of direction has to reach the axis
    // without a new press.
    pedal->OnPointerDown(2);
    // Both handlers do the same thing: each flips the direction once and logs "OnDown", so four
    // calls in a row give reverse, drive, reverse, drive.
    struct Step {
        void (DirCtrl::*press)();
        bool drive;
    } steps[] = {{&DirCtrl::OnDown, false}, {&DirCtrl::OnDown, true}, {&DirCtrl::OnUp, false}, {&DirCtrl::OnUp, true}};
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        log.Clear();
        (sw->*s.press)();
        EXPECT_EQ(log.Count("OnDown"), 1);
        EXPECT_EQ(sw->isD, s.drive);
        EXPECT_EQ(pedal->AxisMultiplier, s.drive ? 1.0f : -1.0f);
        EXPECT_EQ(label->GetComponent<Image>()->sprite(), s.drive ? drive : reverse);
        // The held pedal writes its value again in the frame update, so the new multiplier shows
        // on the axis one frame later.
        Frames(1);
        EXPECT_EQ(Axis("Vertical"), s.drive ? 1.0f : -1.0f) << "the held pedal follows";
    }
}

TEST_F(CarInputTest, TwoStateButtonShowsItsStateOnTheRightImage) {
    // Each call builds a fresh button, with three icons and optionally a second image on a child,
    // so no case inherits the state or visibility of another.
    auto make = [](bool isHide, bool withImage, bool native) {
        auto* go = RectTransform::Create("Button")->gameObject();
        go->AddComponent<Image>();
        auto* b = go->AddComponent<TwoStateButton>();
        b->icons = {Icon(10), Icon(20), Icon(30)};
        b->isHide = isHide;
        b->isSetNative = native;
        if (withImage) {
            auto* other = RectTransform::Create("Lamp", go->transform())->gameObject();
            b->image = other->AddComponent<Image>();
        }
        return b;
    };
    // With isHide false the button deactivates itself in state 0 and stays active in the others;
    // with it true it stays active in state 0 as well. The object that disappears is the button's
    // own, even when the picture is shown on a separate image.
    struct Case {
        bool isHide, withImage, native;
        int to;
        bool activeAfter;
    } cases[] = {
        {true, false, false, 0, true},  {true, false, false, 2, true}, {false, false, false, 0, false},
        {false, false, false, 1, true}, {true, true, true, 2, true},   {false, true, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isHide << c.withImage << c.native << " -> " << c.to);
        TwoStateButton* b = make(c.isHide, c.withImage, c.native);
        Image* own = b->GetComponent<Image>();
        // An assigned image takes the picture in place of the button's own one.
        Image* shown = c.withImage ? b->image.get() : own;
        b->ChangeTo(c.to);
        EXPECT_EQ(b->stateId, c.to);
        EXPECT_EQ(shown->sprite(), b->icons[c.to]);
        if (c.withImage) {
            EXPECT_EQ(own->sprite(), nullptr) << "its own image is left alone";
        }
        EXPECT_EQ(b->gameObject()->activeSelf(), c.activeAfter);
        if (c.native) {
            // The case asks for state 2, whose icon is 30 by 20, and the image must take exactly
            // that size.
            EXPECT_EQ(shown->rectTransform()->sizeDelta(), Vector2(30, 20));
        }
    }

    // Select / normal without an image change only the picture; with one they change state.
    TwoStateButton* plain = make(false, false, false);
    // The state is set directly to 2, a value neither call below would produce, so any write to it
    // would be noticed.
    plain->stateId = 2;
    plain->ChangeToSelect();
    EXPECT_TRUE(plain->gameObject()->activeSelf());
    EXPECT_EQ(plain->GetComponent<Image>()->sprite(), plain->icons[1]);
    EXPECT_EQ(plain->stateId, 2);
    // The picture returns to icon 0, and as isHide is false the button hides as it would in state
    // 0.
    plain->ChangeToNormal();
    EXPECT_FALSE(plain->gameObject()->activeSelf());
    EXPECT_EQ(plain->GetComponent<Image>()->sprite(), plain->icons[0]);
    EXPECT_EQ(plain->stateId, 2);
    TwoStateButton* lamp = make(true, true, false);
    lamp->ChangeToSelect();
    EXPECT_EQ(lamp->stateId, 1);
    lamp->ChangeToNormal();
    EXPECT_EQ(lamp->stateId, 0);

    // A state without an icon keeps the picture and says so.
    log.Clear();
    TwoStateButton* few = make(true, false, false);
    few->ChangeTo(1);
    // There are only three icons, so 7 has no picture. The state is still recorded, icon 1 from
    // the previous call stays, and one line is logged for the two calls together.
    few->ChangeTo(7);
    EXPECT_EQ(few->stateId, 7);
    EXPECT_EQ(few->GetComponent<Image>()->sprite(), few->icons[1]);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Exactly one of the two bodies is active after each swap. The last part starts from the inside
// body being hidden, so its final check shows that a missing outside body does not stop the swap.
TEST_F(CarInputTest, FirstViewSwapsTheBodies) {
    auto* inside = GameObject::Create("Inside");
    auto* outside = GameObject::Create("Outside");
    auto* swap = GameObject::Create("Plane")->AddComponent<FirstViewObj>();
    swap->insideObj = inside;
    swap->outSideObj = outside;
    swap->ChangeToFirstView();
    EXPECT_TRUE(inside->activeSelf());
    EXPECT_FALSE(outside->activeSelf());
    swap->ChangeBack();
    EXPECT_FALSE(inside->activeSelf());
    EXPECT_TRUE(outside->activeSelf());
    swap->outSideObj = nullptr;  // a vehicle without a second body
    swap->ChangeToFirstView();
    EXPECT_TRUE(inside->activeSelf());
}
