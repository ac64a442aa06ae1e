/*
 * Builds a car whose cockpit can be driven entirely from a test, on top of the input fixture's
 * panel and log. MakeCar assembles the parts under an inactive car, wires them and then activates
 * it, leaving pointers to the main pieces in the fixture's members. It has to run before the
 * helpers that create children, since they attach to that car. Afterwards a test feeds input
 * through SetAxis for the joystick layer or through CrossAxis for the cross-platform one, runs
 * frames and reads the parts back.
 */
#pragma once
// A small car with a full cabin for the cockpit's tests: indicator, reverse, brake and beam lamps
// (each may be left out), tell-tales, needles, texts, steering wheel, wipers and radio bars, a
// body whose velocity the test sets, a car controller the test writes speed and revolutions
// into (disabled, so nothing overwrites them), and the real panel "MobileCarControl".
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/input/VirtualAxis.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "gameplay/vehicles/CarInsideRadio.h"
#include "gameplay/vehicles/CarMachineCtrl.h"
#include "gameplay/vehicles/NewAudioSource.h"
#include "tests/gameplay/vehicles/carinput/CarInputFixture.h"

namespace cockpit {

// Setting a flag to false leaves the matching lamp fields unassigned, which lets a test check a
// cabin that lacks them.
struct CabinOptions {
    bool indicatorLamps = true;
    bool reverseLamp = true;
};

class CockpitTest : public carinput::CarInputTest {
protected:
    // The base fixture comes up first and the audio system before NewAudioSource; TearDown undoes
    // the three in the opposite order.
    void SetUp() override {
        CarInputTest::SetUp();
        engine::AudioSystem::Install(true);
        NewAudioSource::Install();
    }
    void TearDown() override {
        NewAudioSource::Uninstall();
        engine::AudioSystem::Shutdown();
        CarInputTest::TearDown();
    }

    // UI parts need a RectTransform, which has to be chosen at creation, while other parts get a
    // plain object. Either way the new part hangs directly under the car.
    engine::GameObject* Child(const std::string& name, bool ui = false) {
        engine::Transform* t = ui ? engine::RectTransform::Create(name, car->transform()) : nullptr;
        // The comma joins creation and parenting into one statement, so both happen only when no
        // UI transform was made.
        if (!t) t = engine::GameObject::Create(name)->transform(), t->SetParent(car->transform(), false);
        return t->gameObject();
    }
    engine::Image* TellTale(const std::string& name) { return Child(name, true)->AddComponent<engine::Image>(); }
    engine::Text* Label(const std::string& name) { return Child(name, true)->AddComponent<engine::Text>(); }

    CarMachineCtrl* MakeCar(CabinOptions options = {}) {
        car = engine::GameObject::Create("car1");
        car->SetActive(false);  // the cockpit wakes once its cabin is wired
        body = car->AddComponent<engine::Rigidbody>();
        // Without gravity the body does not pick up falling speed, which would disturb the
        // velocity a test sets.
        body->set_useGravity(false);
        controller = car->AddComponent<engine::CarController>();
        controller->runEngineAtAwake = false;
        controller->set_enabled(false);
        c = car->AddComponent<CarMachineCtrl>();
        // Both indicator lamps depend on one flag, so they are present or missing together.
        if (options.indicatorLamps) {
            c->leftBackLight = Child("LeftLamp");
            c->rightBackLight = Child("RightLamp");
        }
        if (options.reverseLamp) c->backRunLight = Child("ReverseLamp");
        c->breakLight = Child("BrakeLamp");
        c->nearLight = Child("LowBeam");
        c->farLight = Child("HighBeam");
        c->swperLeft = Child("WiperLeft")->transform();
        c->swperRight = Child("WiperRight")->transform();
        c->leftFlashUiLight = TellTale("LeftTellTale");
        c->rightFlashUiLight = TellTale("RightTellTale");
        c->nearUiLight = TellTale("LowTellTale");
        c->farUiLight = TellTale("HighTellTale");
        c->noLightUi = TellTale("NoLightTellTale");
        c->dirText = Label("Gear");
        c->speedText = Label("Speed");
        c->steeringWheel = Child("SteeringWheel")->transform();
        c->insideSpeedArrow = Child("SpeedNeedle")->transform();
        c->insideRpmArrow = Child("RpmNeedle")->transform();
        c->insideWaterArrow = Child("WaterNeedle")->transform();
        engine::GameObject* radio = Child("Radio", true);
        auto* r = radio->AddComponent<CarInsideRadio>();
        // All four bars start at the same size, so a later difference in size comes from the
        // radio.
        for (int i = 0; i < 4; ++i) {
            auto* bar = engine::RectTransform::Create("Bar" + std::to_string(i), radio->transform());
            bar->set_sizeDelta(engine::Vector2(15, 40));
            r->bars.emplace_back(bar);
        }
        c->radioui = r;
        // The length is the sample count divided by the rate: 44100 / 44100 gives a clip of one
        // second.
        c->flashSoundClip = engine::AudioClip::Create("tick", 44100, 1, 44100);
        c->breakSoundClip = engine::AudioClip::Create("squeal", 22050, 1, 44100);  // 0.5 s
        car->SetActive(true);
        return c;
    }

    // A joystick-layer source for `name` the test writes.
    void SetAxis(const std::string& name, float value) {
        // Indexing creates an empty entry on first use, which is then filled and registered once;
        // later calls with the same name only change the value.
        auto& axis = axes_[name];
        if (!axis) {
            axis = std::make_shared<engine::VirtualAxis>(name);
            engine::VirtualJoystick::RegisterVirtualAxis(axis);
        }
        axis->set_value(value);
    }

    // Gives false for an empty handle too, so lamps left out of the cabin can be queried. It reads
    // the object's own flag, not that of its parents.
    bool Active(const engine::Handle<engine::GameObject>& g) const { return g && g->activeSelf(); }

    // These stay null until MakeCar has run, and a second call points them at the new car.
    engine::GameObject* car = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::CarController* controller = nullptr;
    CarMachineCtrl* c = nullptr;

private:
    // Keeps each axis reachable by name, so repeated writes go to the source already registered.
    std::map<std::string, std::shared_ptr<engine::VirtualAxis>> axes_;
};

// A cross-platform axis the test sets (registered when missing).
class CrossAxis {
public:
    // An axis that already exists is reused, so several objects with one name write to the same
    // value, as do any components sharing it.
    explicit CrossAxis(const std::string& name) {
        if (!engine::CrossPlatformInputManager::AxisExists(name))
            engine::CrossPlatformInputManager::RegisterVirtualAxis(std::make_shared<engine::CrossPlatformInputManager::VirtualAxis>(name));
        axis_ = engine::CrossPlatformInputManager::VirtualAxisReference(name);
    }
    void Set(float v) { axis_->Update(v); }

private:
    std::shared_ptr<engine::CrossPlatformInputManager::VirtualAxis> axis_;
};

}  // namespace cockpit
