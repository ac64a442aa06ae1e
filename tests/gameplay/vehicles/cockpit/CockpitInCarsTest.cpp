// The cockpit in the generated cars and in the play scene: every car template wires its cabin,
// lamps, wipers, glowing lamps and smoke; in "ingame" the player's car answers the panel's
// buttons and the keys.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PointerInput.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "gameplay/vehicles/BackLight.h"
#include "gameplay/vehicles/CarComponent.h"
#include "gameplay/vehicles/DriverMan.h"
#include "gameplay/vehicles/SmokePar.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"
#include "tests/gameplay/vehicles/cockpit/CockpitFixture.h"

using namespace engine;
using namespace cockpit;

TEST_F(CockpitTest, EveryCarTemplateWiresItsCockpit) {
    for (int n = 1; n <= 8; ++n) {
        const std::string key = "car" + std::to_string(n);
        auto t = Resources::Load<Template>("Car/" + key);
        ASSERT_TRUE(t) << key;
        log.Clear();
        GameObject* made = Instantiate(t);
        auto* cockpit = made->GetComponent<CarMachineCtrl>();
        ASSERT_NE(cockpit, nullptr) << key;
        // The cabin sits in the driver's view body.
        Transform* cabin = made->transform()->Find("fristBody");
        ASSERT_NE(cabin, nullptr) << key;
        for (Transform* t2 : {cockpit->steeringWheel.get(), cockpit->insideSpeedArrow.get(),
                              cockpit->insideRpmArrow.get(), cockpit->insideWaterArrow.get()}) {
            ASSERT_NE(t2, nullptr) << key;
            EXPECT_TRUE(t2->IsChildOf(cabin)) << key << " " << t2->name();
        }
        EXPECT_TRUE(cockpit->leftFlashUiLight && cockpit->rightFlashUiLight && cockpit->nearUiLight &&
                    cockpit->farUiLight && cockpit->noLightUi)
            << key;
        EXPECT_TRUE(cockpit->speedText && cockpit->dirText && cockpit->radioui) << key;
        EXPECT_EQ(cockpit->radioui->bars.size(), 6u) << key;
        EXPECT_TRUE(cockpit->breakLight && cockpit->nearLight && cockpit->farLight) << key;
        EXPECT_TRUE(cockpit->swperLeft && cockpit->swperRight) << key;
        EXPECT_TRUE(cockpit->flashSoundClip && cockpit->breakSoundClip) << key;
        EXPECT_EQ(made->GetComponentsInChildren<BackLight>(true).size(), 2u) << key;
        EXPECT_EQ(made->GetComponentsInChildren<SmokePar>(true).size(), 1u) << key;
        for (auto* lamp : made->GetComponentsInChildren<BackLight>(true)) {
            EXPECT_NE(lamp->sprite.get(), nullptr) << key;
            EXPECT_EQ(lamp->targetCar.get(), made->GetComponent<CarController>()) << key;
        }
        // Lamps start dark; a car may lack indicator or reverse lamps.
        for (auto* lamp : {&cockpit->leftBackLight, &cockpit->rightBackLight, &cockpit->backRunLight, &cockpit->breakLight})
            EXPECT_FALSE(Active(*lamp)) << key;
        Frames(2);
        EXPECT_EQ(cockpit->dirText->text(), "D") << key;
        EXPECT_EQ(log.CountContaining("lacks"), 0) << key;
        EXPECT_EQ(log.CountContaining("not found"), 0) << key;
        DestroyImmediate(made);
        Frames(1);
    }
}

namespace {

class CockpitSceneTest : public levelrule::LevelRuleTest {
protected:
    void SetUp() override {
        LevelRuleTest::SetUp();
        InputSystem::Install();
    }
    struct PlayersCar {
        CarParkGameRule* rule = nullptr;
        GameObject* car = nullptr;
        CarMachineCtrl* cockpit = nullptr;  // null when the scene, the car or the cockpit is missing
    };
    // "ingame" with the generated vehicles: the rule, the player's car and its cockpit.
    PlayersCar DriveTheGeneratedCar() {
        WithGeneratedVehicles();
        PlayersCar p;
        p.rule = LoadIngame();
        p.car = p.rule ? p.rule->userCar.get() : nullptr;
        p.cockpit = p.car ? p.car->GetComponent<CarMachineCtrl>() : nullptr;
        return p;
    }
    static void Tap(const Vector2& at) {
        ui::PointerInput::Touch(4, at, ui::TouchPhase::Began);
        InputSystem::InjectTouch(4, TouchPhase::Began, at.x, at.y);
    }
    static void Release(const Vector2& at) {
        ui::PointerInput::Touch(4, at, ui::TouchPhase::Ended);
        InputSystem::InjectTouch(4, TouchPhase::Ended, at.x, at.y);
    }
};

}  // namespace

TEST_F(CockpitSceneTest, ThePlayersCarAnswersThePanelAndTheKeys) {
    const auto [rule, car, cockpit] = DriveTheGeneratedCar();
    ASSERT_NE(cockpit, nullptr) << "the play scene, its player's car and the car's cockpit";
    ASSERT_NE(cockpit->ui.get(), nullptr);
    ASSERT_TRUE(cockpit->panel->activeInHierarchy()) << "the panel shows while the car is driven";

    // The hazard button of the panel blinks the car's indicators.
    const Vector2 hazard(638, 198);
    Seconds(1);  // the start's black flash is over
    Tap(hazard);
    Seconds(0.1);
    Release(hazard);
    Seconds(0.1);
    EXPECT_EQ(cockpit->backFlashType, CarMachineCtrl::kFlashHazard);
    if (cockpit->leftBackLight) EXPECT_TRUE(cockpit->leftBackLight->activeSelf());
    EXPECT_EQ(cockpit->leftFlashUiLight->color(), Color(0, 1, 0, 1));

    // Steering with the keys turns the cabin wheel; the handbrake lights the brake lamp.
    InputSystem::InjectKey("D", true);
    Seconds(1);
    EXPECT_GT(cockpit->nowWheelAngle, 200);
    InputSystem::InjectKey("D", false);
    InputSystem::InjectKey("Space", true);
    Seconds(0.5);
    EXPECT_TRUE(cockpit->breakLight->activeSelf());
    InputSystem::InjectKey("Space", false);
    Seconds(0.2);
    EXPECT_FALSE(cockpit->breakLight->activeSelf());
    EXPECT_EQ(cockpit->ui->speedText->text().find("KM/H") != std::string::npos, true);
}

TEST_F(CockpitSceneTest, TheDriversViewKeepsTheCabinInSightAtSpeed) {
    const auto [rule, car, cockpit] = DriveTheGeneratedCar();
    ASSERT_NE(cockpit, nullptr) << "the play scene, its player's car and the car's cockpit";
    Seconds(1);
    rule->nowCameraIndex = 2;  // "CameraCar3"
    rule->ChangeCarCamera(false);
    ASSERT_TRUE(log.CountContaining("Change first!!!") > 0);
    Transform* needle = cockpit->insideSpeedArrow.get();
    Transform* wheel = cockpit->steeringWheel.get();
    ASSERT_TRUE(needle && wheel);
    ASSERT_TRUE(needle->gameObject()->activeInHierarchy()) << "the cabin shows in the driver's view";
    // Driven along its nose at 30 m/s (a physics step of travel is 0.6 m, more than the room
    // between the eyes and the gauges).
    auto* body = car->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    for (int i = 0; i < 3 * 32; ++i) {
        const Vector3 ahead = car->transform()->forward() * 30.0f;
        body->set_velocity(Vector3(ahead.x, body->velocity().y, ahead.z));
        Frames(1);
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        // As drawn: the eyes where the view puts them above the car's camera target, the gauges
        // and the wheel ahead of the near plane and inside the picture.
        Transform* seat = car->GetComponent<CarComponent>()->fristTarget.get();
        ASSERT_NE(seat, nullptr);
        const Vector3 eyes = car->transform()->InverseTransformPoint(cam->transform()->position());
        const Vector3 designed = car->transform()->InverseTransformPoint(seat->TransformPoint(Vector3(0, 1.2f, 0.3f)));
        ASSERT_LT(Vector3::Distance(eyes, designed), 0.1f) << "frame " << i << " eyes at z " << eyes.z;
        for (Transform* part : {needle, wheel}) {
            const Vector3 v = cam->WorldToViewportPoint(part->position());
            ASSERT_GT(v.z, cam->nearClipPlane + 0.05f) << part->name() << " at frame " << i;
            ASSERT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << part->name() << " at frame " << i;
        }
    }
}

TEST_F(CockpitTest, EveryCarsDriverHoldsTheWheelAndTurnsWithHorizontalWithoutRestarting) {
    CrossAxis h("Horizontal");
    struct Step {
        float h;
        const char* state;
    };
    const Step steps[] = {{0, "IdleDrive"}, {1, "DriveTurnRight"}, {0.3f, "DriveTurnRight"}, {-1, "DriveTurnLeft"},
                          {0, "IdleDrive"}};
    for (int n = 1; n <= 8; ++n) {
        const std::string key = "car" + std::to_string(n);
        h.Set(0);
        GameObject* made = Instantiate(Resources::Load<Template>("Car/" + key));
        ASSERT_NE(made, nullptr) << key;
        // The driver's view shows the cabin.
        Transform* cabin = made->transform()->Find("fristBody");
        ASSERT_NE(cabin, nullptr) << key;
        cabin->gameObject()->SetActive(true);
        Transform* seat = cabin->Find("Driver");
        ASSERT_NE(seat, nullptr) << key;
        auto* man = seat->GetComponent<DriverMan>();
        ASSERT_NE(man, nullptr) << key;
        Animator* animator = man->animator.get();
        ASSERT_NE(animator, nullptr) << key;
        for (const Step& s : steps) {
            h.Set(s.h);
            Frames(1);
            EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(s.state)) << key << " " << s.h;
            const float started = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
            Seconds(0.5);
            // Held in one state, it plays on rather than starting over every frame.
            EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, started + 0.2f) << key << " " << s.state;
        }
        // Idle, both hands rest on the rim of the steering wheel.
        Transform* wheel = made->GetComponent<CarMachineCtrl>()->steeringWheel.get();
        ASSERT_NE(wheel, nullptr) << key;
        for (const char* hand : {"Hips/Spine/LeftUpperArm/LeftLowerArm/LeftHand",
                                 "Hips/Spine/RightUpperArm/RightLowerArm/RightHand"}) {
            Transform* t = seat->Find(hand);
            ASSERT_NE(t, nullptr) << key << " " << hand;
            const Vector3 local = wheel->InverseTransformPoint(t->position());
            const Vector3 scaled = Vector3::Scale(local, wheel->lossyScale());
            const float fromAxis = Vector2(scaled.x, scaled.y).magnitude();
            EXPECT_NEAR(fromAxis, 0.18f, 0.07f) << key << " " << hand;
            EXPECT_NEAR(scaled.z, 0, 0.08f) << key << " " << hand;
        }
        DestroyImmediate(made);
        Frames(1);
    }
    h.Set(0);
}
