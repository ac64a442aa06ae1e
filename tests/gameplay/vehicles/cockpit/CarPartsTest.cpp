// The cockpit's small parts: the driver figure's steering states, the steered front part, wheel
// models on their physics wheels, the sprite lamps, the exhaust smoke and the car's sound source.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/shell/SoundSetting.h"
#include "gameplay/vehicles/BackLight.h"
#include "gameplay/vehicles/CarAudioDeal.h"
#include "gameplay/vehicles/DriverMan.h"
#include "gameplay/vehicles/SmokePar.h"
#include "gameplay/vehicles/TLJHear.h"
#include "tests/gameplay/vehicles/cockpit/CockpitFixture.h"

using namespace engine;
using namespace cockpit;

namespace {

// A driver whose three states each move a hand differently.
std::shared_ptr<const AnimatorController> DriverRig() {
    // Each state lasts one second, so normalized time can be read as seconds in the test. The
    // state names must match those expected in the steps.
    return AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [{"name": "Base", "states": [
        {"name": "IdleDrive", "length": 1, "tracks": [{"part": "Hand", "position": [[0, 0, 0, 0], [1, 0, 0, 0]]}]},
        {"name": "DriveTurnRight", "length": 1, "tracks": [{"part": "Hand", "position": [[0, 1, 0, 0], [1, 1, 0, 0]]}]},
        {"name": "DriveTurnLeft", "length": 1, "tracks": [{"part": "Hand", "position": [[0, -1, 0, 0], [1, -1, 0, 0]]}]}
    ]}]})"),
                                        "driver");
}

}  // namespace

// Any non-zero input picks a side, as the step of -0.01 shows, and only 0 is idle. The second step
// keeps the same side with a smaller value, so it must not restart the state.
TEST_F(CockpitTest, DriverTurnsTheWheelWithHorizontalWithoutRestartingItsState) {
    auto* driver = GameObject::Create("Driver");
    // The child's name has to equal the part named in the rig's tracks.
    GameObject::Create("Hand")->transform()->SetParent(driver->transform(), false);
    auto* animator = driver->AddComponent<Animator>();
    animator->set_controller(DriverRig());
    auto* man = driver->AddComponent<DriverMan>();
    man->animator = animator;
    CrossAxis h("Horizontal");
    struct Step {
        float h;
        const char* state;
    };
    const Step steps[] = {{1, "DriveTurnRight"}, {0.2f, "DriveTurnRight"}, {-1, "DriveTurnLeft"}, {0, "IdleDrive"},
                          {-0.01f, "DriveTurnLeft"}};
    for (const Step& s : steps) {
        h.Set(s.h);
        Frames(1);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(s.state)) << s.h;
        // Taken one frame after the change, as the base for measuring whether the state goes on
        // playing.
        const float started = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
        // Half a second of a one-second state adds about 0.5, well over the 0.4 required; a state
        // restarted every frame would stay close to its start.
        Seconds(0.5);
        // Held in one state, it plays on rather than starting over every frame.
        EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, started + 0.4f) << s.state;
    }
    // CrossAxis does not unregister its axis when it goes out of scope, so the value is put back
    // to rest by hand.
    h.Set(0);
}

TEST_F(CockpitTest, FrontPartTurnsTowardTenTimesHorizontalAtFiftyDegreesPerSecond) {
    auto* part = GameObject::Create("Front")->AddComponent<TLJHear>();
    CrossAxis h("Horizontal");
    struct Step {
        float h, seconds, angle;
    };
    // The steps continue from one another: 0.1 s at 50 degrees a second gives 5, the next 0.5 s
    // would add 25 but stops at the target of 10, and 0.2 s the other way returns to 0.
    const Step steps[] = {{1, 0.1f, 5}, {1, 0.5f, 10}, {-1, 0.2f, 0}, {-1, 1, -10}, {0, 1, 0}};
    for (const Step& s : steps) {
        h.Set(s.h);
        Seconds(s.seconds);
        // One frame covers 50/60, or about 0.83 degrees, so the tolerance of 0.9 allows for a
        // single frame more or less.
        EXPECT_NEAR(part->nowangel, s.angle, 0.9f) << s.h;
        const Quaternion expected = Quaternion::Euler(-90, part->nowangel, 0);
        EXPECT_NEAR(Quaternion::Angle(part->transform()->localRotation(), expected), 0, 0.05f);
    }
    h.Set(0);
}

TEST_F(CockpitTest, BackLightGlowsWithBrakeOrSteeringToItsSideWhileTheCarIsControllable) {
    MakeCar();
    auto* lampObject = GameObject::Create("RightLampSprite");
    // The lamp is kept asleep until it sits under the car and its side is set, since it looks up
    // the car's controller when it wakes.
    lampObject->SetActive(false);
    lampObject->transform()->SetParent(car->transform(), false);
    auto* sprite = lampObject->AddComponent<SpriteRenderer>();
    auto* lamp = lampObject->AddComponent<BackLight>();
    lamp->isRight = true;
    lamp->darkAlpha = 0.2f;
    lampObject->SetActive(true);
    EXPECT_EQ(lamp->targetCar.get(), controller) << "the controller on the root";
    // The sprite starts fully transparent rather than at darkAlpha; it only reaches the dark level
    // by fading.
    EXPECT_EQ(sprite->color.a, 0);
    struct Case {
        float vertical, horizontal;
        bool brake, controllable, lit;
    };
    // Steering to the right lights the lamp only together with some Vertical input, forward or
    // backward, so (0, 1) stays dark and (-1, 0.5) glows. The brake lights it alone, and a car
    // that cannot be controlled keeps it dark in every case.
    const Case cases[] = {
        {0, 0, false, true, false},  {1, 1, false, true, true},    {1, -1, false, true, false},
        {0, 1, false, true, false},  {-1, 0.5f, false, true, true}, {0, 0, true, true, true},
        {0, 0, true, false, false},  {1, 1, false, false, false},
    };
    for (const Case& k : cases) {
        SetAxis("Vertical", k.vertical);
        SetAxis("Horizontal", k.horizontal);
        if (k.brake) InputSystem::InjectKey("Space", true);
        controller->canControl = k.controllable;
        // The fade closes 5/60 of the remaining gap each frame, so after 120 frames practically
        // nothing of it is left.
        Seconds(2);
        EXPECT_EQ(lamp->lit(), k.lit) << k.vertical << " " << k.horizontal << " " << k.brake << " " << k.controllable;
        EXPECT_NEAR(sprite->color.a, k.lit ? 1 : 0.2f, 0.01f);
        // The key is lifted and one frame run after every case, so that a held brake cannot light
        // the next one.
        InputSystem::InjectKey("Space", false);
        Frames(1);
    }
    // One frame moves the share 5 x frame time of the way.
    SetAxis("Vertical", 0);
    sprite->color.a = 1;
    controller->canControl = true;
    Frames(1);
    // The lamp is unlit, so it heads from 1 towards 0.2: the gap is 0.8, one frame takes 5/60 of
    // it, and about 0.933 remains.
    EXPECT_NEAR(sprite->color.a, 1 - 0.8f * 5.0f / 60, 1e-3f);
}

TEST_F(CockpitTest, SmokeStopsAboveSpeedFiveAndReturnsToItsRate) {
    auto* exhaust = GameObject::Create("Exhaust");
    exhaust->SetActive(false);
    auto* ps = exhaust->AddComponent<ParticleSystem>();
    // The rate is set before the component wakes, because 25 is the value it has to restore later.
    ps->emissionRate = 25;
    auto* smoke = exhaust->AddComponent<SmokePar>();
    smoke->smoke = ps;
    exhaust->SetActive(true);
    // This frame gives the component a position to measure the first movement from.
    Frames(1);
    struct Case {
        float speed, rate;
    };
    // The rows lie close on both sides of 5, and the last one comes after two stopped rows to show
    // that the original rate returns.
    const Case cases[] = {{0, 25}, {4.9f, 25}, {5.1f, 0}, {30, 0}, {1, 25}};
    for (const Case& k : cases) {
        for (int i = 0; i < 3; ++i) {
            // The speed comes from movement alone, without a rigidbody: a step of speed/60 per
            // frame of 1/60 s amounts to that speed.
            exhaust->transform()->set_position(exhaust->transform()->position() + Vector3(k.speed / 60, 0, 0));
            Frames(1);
        }
        EXPECT_EQ(ps->emissionRate, k.rate) << k.speed;
    }
}

TEST_F(CockpitTest, CarSoundSourcesFollowTheSoundSwitches) {
    auto* g = GameObject::Create("Siren");
    g->SetActive(false);
    auto* source = g->AddComponent<AudioSource>();
    g->AddComponent<CarAudioDeal>();
    // The source already exists when the object wakes, so the component can find it and add it to
    // the list checked below.
    g->SetActive(true);
    const auto& list = SoundSetting::viewAdditionSoundMuteInTimeFreezeList();
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const Handle<AudioSource>& s) { return s.get() == source; }));
    // Without a source it does nothing.
    GameObject::Create("Quiet")->AddComponent<CarAudioDeal>();
    // The first letter is left out so that both "Error" and "error" are counted.
    EXPECT_EQ(log.CountContaining("rror"), 0);
}
