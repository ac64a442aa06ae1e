// The gas pedal of the shipped car panel with its fuel hook: held by the throttle key or a finger,
// it drains the free ride's tank and delivers nothing once the tank is empty; the drive/reverse
// switch keeps its sign through the gate; the career mode never drains.
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touch.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/ui/PointerInput.h"
#include "gameplay/vehicles/DirCtrl.h"
#include "meta/fuel/OilUseCheck.h"
#include "tests/meta/fuel/FuelFixture.h"

using namespace engine;
using fueltest::FuelTest;

// Presses the gas pedal of the car panel template and reads the result on the "Vertical" axis, the
// place where key, finger, direction switch and fuel gate meet. A press travels from the injected
// key or touch through the pedal to the axis, while the fuel clock's decreaseOil flag and the
// tank's nowOil show the drain alongside. The tests that use the panel load the scene and choose
// the mode before they call LoadPanel, which sets the panel_ that Gas and Switch search. Later
// tests leave the pedal out and check the plain keyboard axis, the counting of key claims and the
// shop panel's offer.
class FuelPedalTest : public FuelTest {
protected:
    GameObject* LoadPanel() {
        panel_ = Instantiate(Resources::Load<Template>("MobileCarControl"));
        Frames(1);
        return panel_;
    }
    GameObject* Gas() { return panel_->transform()->Find("Pedals/Gas")->gameObject(); }
    DirCtrl* Switch() { return panel_->transform()->Find("Pedals/DriveReverse")->gameObject()->GetComponent<DirCtrl>(); }
    static float Vertical() { return VirtualJoystick::GetAxis("Vertical"); }
    static void Key(bool down) { InputSystem::InjectKey("W", down); }
    static void Finger(TouchPhase phase) {
        const Vector2 gas(1184, 128);
        InputSystem::InjectTouch(1, phase, gas.x, gas.y);
        // The same finger, id 1 at the same point, goes to the input system and to the UI pointer.
        // The cast through int holds only while both TouchPhase enums number their phases alike.
        ui::PointerInput::Touch(1, gas, static_cast<ui::TouchPhase>(static_cast<int>(phase)));
    }
    GameObject* panel_ = nullptr;
};

TEST_F(FuelPedalTest, TheThrottleKeyAndAFingerPressThePedalThatTheTankGates) {
    LoadScene("ingame");
    UseMode(ModeTypes::FreeMode1);
    ASSERT_NE(LoadPanel(), nullptr);
    ASSERT_NE(Gas()->GetComponent<OilUseCheck>(), nullptr);
    Tank().nowOil = 0.05f;

    struct Press {
        const char* what;
        // Plain function pointers suffice because the lambdas capture nothing and Key and Finger
        // are static.
        void (*down)();
        void (*up)();
    } presses[] = {
        {"the throttle key", [] { Key(true); }, [] { Key(false); }},
        {"a finger", [] { Finger(TouchPhase::Began); }, [] { Finger(TouchPhase::Ended); }},
    };
    for (const Press& p : presses) {
        // The press before this one ran the tank dry, so it is refilled for each way of pressing.
        Tank().nowOil = 0.05f;
        p.down();
        // Two frames are about 0.033 s: enough for the press to reach the axis, and the tank must
        // not be empty yet.
        Frames(2);
        EXPECT_FLOAT_EQ(Vertical(), 1) << p.what << " delivers the pedal at once";
        EXPECT_TRUE(Clock()->decreaseOil) << p.what;
        Seconds(0.5);  // the tank runs dry
        EXPECT_FLOAT_EQ(Tank().nowOil, 0) << p.what;
        EXPECT_FLOAT_EQ(Vertical(), 0) << p.what << " on an empty tank moves nothing";
        p.up();
        Frames(2);
        EXPECT_FALSE(Clock()->decreaseOil) << p.what;
        EXPECT_FLOAT_EQ(Vertical(), 0);
        Clock()->postOnBuyOil = true;
    }
}

TEST_F(FuelPedalTest, ReverseKeepsItsSignThroughTheFuelGate) {
    LoadScene("ingame");
    UseMode(ModeTypes::FreeMode1);
    LoadPanel();
    Switch()->Toggle();
    Key(true);
    Frames(2);
    EXPECT_FLOAT_EQ(Vertical(), -1);
    // The key stays held from here to the end, so the gate has to close, and later open again,
    // without a new press.
    Tank().nowOil = 0;
    Frames(2);
    EXPECT_FLOAT_EQ(Vertical(), 0);
    Switch()->Toggle();
    Frames(2);
    EXPECT_FLOAT_EQ(Vertical(), 0) << "a flip does not open the gate";
    // The refill reopens the gate. The switch was flipped twice by now, so the axis returns as +1,
    // and the next flip makes it -1.
    Clock()->WatchADsdPlayerLife(50);
    Frames(2);
    EXPECT_FLOAT_EQ(Vertical(), 1);
    Switch()->Toggle();
    Frames(2);
    EXPECT_FLOAT_EQ(Vertical(), -1);
    Key(false);
    Frames(2);
}

TEST_F(FuelPedalTest, TheCareerModeNeverDrainsOrGates) {
    LoadScene("ingame");
    UseMode(ModeTypes::LevelMode);
    LoadPanel();
    // The same empty tank that stops a free ride must leave this mode's axis at 1.
    Tank().nowOil = 0;
    Key(true);
    Seconds(1);
    EXPECT_FLOAT_EQ(Vertical(), 1);
    EXPECT_FALSE(Clock()->decreaseOil);
    Key(false);
    Frames(2);
    EXPECT_FLOAT_EQ(Vertical(), 0);
}

TEST_F(FuelPedalTest, WithoutThePanelTheKeyboardDrivesTheDeviceAxisAsBefore) {
    InputSystem::InjectKey("W", true);
    Seconds(0.5);
    EXPECT_NEAR(Vertical(), 1.0f, 1e-4f);
    InputSystem::InjectKey("W", false);
    Seconds(0.5);
    EXPECT_NEAR(Vertical(), 0.0f, 1e-4f);
}

TEST_F(FuelPedalTest, KeyClaimsCountAndLeaveTheKeyReadable) {
    // Claims are counted: two claims need two releases, so the key feeds the axis again only when
    // the count goes 2, 1, 0.
    InputSystem::ClaimKey(KeyCode::W);
    InputSystem::ClaimKey(KeyCode::W);
    InputSystem::InjectKey("W", true);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Vertical(), 0) << "a claimed key feeds no device axis";
    EXPECT_TRUE(Input::GetKey(KeyCode::W)) << "but still reads as held";
    InputSystem::ReleaseKeyClaim(KeyCode::W);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Vertical(), 0) << "one claim is left";
    InputSystem::ReleaseKeyClaim(KeyCode::W);
    Seconds(0.5);
    EXPECT_NEAR(Vertical(), 1.0f, 1e-4f);
    EXPECT_FALSE(InputSystem::IsKeyClaimed(KeyCode::W));
    InputSystem::InjectKey("W", false);
    Frames(1);
}

TEST_F(FuelPedalTest, TheShippedShopOfferShowsNoAdWithTheShippedHub) {
    GameObject* shop = Instantiate(Resources::Load<Template>("UIPrefabs/ShopPanel"));
    ASSERT_NE(shop, nullptr);
    Frames(2);
    // The offer's three states are all present as objects, and the one in force is told by its
    // scale of 1 against 0.
    auto scale = [&](const char* path) { return shop->transform()->Find(path)->localScale().x; };
    EXPECT_FLOAT_EQ(scale("WatchAdOffer/NoAdToWatch"), 1);
    EXPECT_FLOAT_EQ(scale("WatchAdOffer/WatchAd"), 0);
    EXPECT_FLOAT_EQ(scale("WatchAdOffer/Wait"), 0);
}
