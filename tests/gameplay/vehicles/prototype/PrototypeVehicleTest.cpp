// The prototype wheel vehicle: its set-up check, riding it with V and leaving with C, drag,
// the horizontal cap, in-air control only while ridden, the rolling wheel models, the engine
// sound, and the developer scene that carries it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "framework/ports/TimeManager.h"
#include "framework/shell/NotificationCenter.h"
#include "gameplay/vehicles/AudioCtrl.h"
#include "gameplay/vehicles/GoUpTriger.h"
#include "gameplay/vehicles/RideTriger.h"
#include "gameplay/vehicles/VehicleController.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Tests the wheel vehicle by building it in code, feeding it virtual axes and injected keys, and
// reading its wheels, body, log and sounds. Make assembles an inactive car, applies the test's
// changes and then activates it, which runs the set-up check whose messages Reports collects.
// Riding goes through a trigger that posts notifications; a small watcher writes them into the
// shared list gRides, which SetUp empties before each test. Where riding is not the subject, tests
// set isCanUse directly and skip the fade. Axis values stay as last written until changed or until
// TearDown removes the axes.
std::vector<std::string> gRides;

class RideWatcher : public MonoBehaviour {
    PR_TYPE(RideWatcher, MonoBehaviour)
public:
    void RideCar(Notification* n) { Seen("RideCar", n); }
    void UnRideCar(Notification* n) { Seen("UnRideCar", n); }

private:
    // Both notifications carry their object under the key "RideCar", including the one for
    // leaving. The entry reads like "RideCar:RideZone"; a missing map, key or object leaves "?" in
    // place of the name, so a bad notification fails a comparison instead of crashing. The cast
    // relies on the stored object being a component.
    static void Seen(const char* what, Notification* n) {
        std::string about = "?";
        if (n && n->data && n->data->count("RideCar"))
            if (Object* o = n->data->at("RideCar").AsObject()) about = static_cast<Component*>(o)->gameObject()->name();
        gRides.push_back(std::string(what) + ":" + about);
    }
};

}  // namespace

// Observers are added by name, so the watcher's methods are registered under the same names as the
// notifications they receive.
PR_REGISTER(RideWatcher) {
    type.Method("RideCar", &RideWatcher::RideCar);
    type.Method("UnRideCar", &RideWatcher::UnRideCar);
}

namespace {

// The cross-platform axes the vehicle reads, written by the test.
void SetCrossAxis(const std::string& name, float value) {
    // The axis is made on first use and reused afterwards, so a test can write the same name many
    // times. The value then stays until the next write.
    if (!CrossPlatformInputManager::AxisExists(name))
        CrossPlatformInputManager::RegisterVirtualAxis(std::make_shared<CrossPlatformInputManager::VirtualAxis>(name, false));
    CrossPlatformInputManager::VirtualAxisReference(name)->Update(value);
}

}  // namespace

// Installs the services the vehicle, its trigger and its sounds use, and takes back what outlives
// a single test: registered axes, running tweens and the audio system.
class PrototypeVehicleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InputSystem::Install();
        TweenSystem::Install();
        UISystem::Install();
        AudioSystem::Install(true);
        Frames(1);
        // The list is global, so entries from an earlier test would otherwise show up in this one.
        gRides.clear();
    }
    void TearDown() override {
        // Not each test creates all three axes, hence the existence check. One left registered
        // would hand its last throttle or brake value to the next test.
        for (const char* a : {"Vertical", "Horizontal", "Jump"})
            if (CrossPlatformInputManager::AxisExists(a)) CrossPlatformInputManager::UnRegisterVirtualAxis(a);
        TweenSystem::Get().Reset();
        AudioSystem::Shutdown();
        EngineTest::TearDown();
    }

    // A four-wheeled set-up: front wheels steer 30 degrees, rear wheels drive with 300 and
    // hand-brake; every wheel has its model. `edit` changes it before the vehicle wakes.
    VehicleController* Make(const std::function<void(VehicleController&, GameObject&)>& edit = {}, int wheels = 4) {
        GameObject* car = GameObject::Create("Proto");
        // Inactive until everything is set, so that `edit` can still change the values the set-up
        // check reads when the vehicle wakes.
        car->SetActive(false);
        body = car->AddComponent<Rigidbody>();
        // Without gravity the body does not pick up falling speed, so velocities set by a test can
        // be compared with exact numbers.
        body->set_useGravity(false);
        body->set_drag(0.1f);
        auto* v = car->AddComponent<VehicleController>();
        for (int i = 0; i < wheels; ++i) {
            GameObject* wc = GameObject::Create("Wheel" + std::to_string(i));
            wc->transform()->SetParent(car->transform(), false);
            // Wheels 0 and 1 are front left and right, 2 and 3 rear left and right. Indexes from 4
            // on count as rear too and land on the same spots.
            wc->transform()->set_localPosition(Vector3(i % 2 ? 0.8f : -0.8f, 0.3f, i < 2 ? 1.3f : -1.3f));
            WheelControl w;
            w.Collider = wc->AddComponent<WheelCollider>();
            // Models are top-level objects, not children of the car, so their local rotation is
            // also their world rotation and they do not follow the car unless the vehicle moves
            // them.
            GameObject* model = GameObject::Create("Model" + std::to_string(i));
            w.Transform = model->transform();
            const bool front = i < 2;
            w.HasSteering = front;
            w.SteerAngle = front ? 30 : 0;
            w.HasTorque = !front;
            w.Torque = front ? 0 : 300;
            w.HasEBrake = !front;
            v->Wheels.push_back(w);
        }
        // Stays 4 even when more wheels were added above, which is how the case with surplus
        // wheels comes about.
        v->NumWheels = 4;
        v->EBrakePower = 500;
        v->CenterOfMass = Vector3(0, -0.3f, 0.1f);
        // Runs after the defaults so its changes win; an empty function means the plain set-up.
        if (edit) edit(*v, *car);
        // Cleared right before activation, so the log holds what the waking vehicle says and
        // nothing from building it.
        log.Clear();
        car->SetActive(true);
        return v;
    }
    // Keeps warnings and errors in the order they were logged, marked "W " or "E ", and drops
    // plain information. Comparing the whole list therefore catches a missing, extra or reordered
    // line.
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (const auto& l : log.Lines())
            if (l.level != LogLevel::Info) out.push_back((l.level == LogLevel::Error ? "E " : "W ") + l.text);
        return out;
    }
    Rigidbody* body = nullptr;
};

TEST_F(PrototypeVehicleTest, SetUpCheckReportsEveryInconsistencyWithItsOwnLine) {
    const std::string p = "VehicleController: Proto";
    const std::string fail = "E VehicleController: There were problems initializing Proto. This class will not run.";
    using Edit = std::function<void(VehicleController&, GameObject&)>;
    struct Case {
        const char* what;
        Edit edit;
        std::vector<std::string> lines;
        bool initialized;
        int wheels = 4;
    };
    // Errors stop the vehicle: those cases end with the closing line and expect initialized to be
    // false. Warnings are reported but leave it running. Wheel numbers in the messages are the
    // index plus one, so Wheels[1] is "wheel #2", and wheels are reported in list order.
    const std::vector<Case> cases = {
        {"a sound set-up", {}, {}, true},
        {"unknown throttle axis", [](VehicleController& v, GameObject&) { v.ThrottleAxisName = "Throttle2"; },
         {"E " + p + "'s throttle axis (Throttle2) is not a valid axis name.", fail}, false},
        {"unknown steering and brake names",
         [](VehicleController& v, GameObject&) { v.SteeringAxisName = "Wheel"; v.EBrakeButtonName = "Brake"; },
         {"E " + p + "'s steering axis (Wheel) is not a valid axis name.",
          "E " + p + "'s e-brake button (Brake) is not a valid button name.", fail}, false},
        {"a wheel without its collider, numbered from 1",
         [](VehicleController& v, GameObject&) { v.Wheels[1].Collider = nullptr; },
         {"E " + p + "'s wheel #2 does not have a wheel collider.", fail}, false},
        {"torque and steering flags without values",
         [](VehicleController& v, GameObject&) { v.Wheels[3].Torque = 0; v.Wheels[0].SteerAngle = 0; },
         {"W " + p + "'s wheel #1 is set to have steering but no steer angle.",
          "W " + p + "'s wheel #4 is set to have torque but no torque value."}, true},
        {"a wheel without its model", [](VehicleController& v, GameObject&) { v.Wheels[2].Transform = nullptr; },
         {"W " + p + "'s wheel #3 does not have an object."}, true},
        {"no driven and no steered wheel",
         [](VehicleController& v, GameObject&) {
             // The flags go but torque 300 and angle 30 stay on the wheels. Values without a flag
             // draw no line of their own; only the two vehicle-wide warnings are expected.
             for (auto& w : v.Wheels) w.HasTorque = w.HasSteering = false;
         },
         {"W " + p + " has a throttle axis but no wheels with torque.",
          "W " + p + " has a steering axis but no wheels with steering angles."}, true},
        {"driven and steered wheels without axes",
         [](VehicleController& v, GameObject&) { v.ThrottleAxisName = ""; v.SteeringAxisName = ""; },
         {"W " + p + " has wheels with torque but no throttle axis.",
          "W " + p + " has wheels with steering angles but no steering axis."}, true},
        {"brake power without a brake name", [](VehicleController& v, GameObject&) { v.EBrakeButtonName = ""; },
         {"W " + p + " has e-brake power but no e-brake button."}, true},
        {"no brake name and no power: nothing to say",
         [](VehicleController& v, GameObject&) { v.EBrakeButtonName = ""; v.EBrakePower = 0; }, {}, true},
        {"a brake name without power", [](VehicleController& v, GameObject&) { v.EBrakePower = 0; },
         {"W " + p + " has an e-brake button but no e-brake power."}, true},
        {"in-air control without speeds", [](VehicleController& v, GameObject&) { v.HasInAirControl = true; },
         {"W " + p + " has in-air control but has no in-air speeds."}, true},
        {"in-air speeds without control", [](VehicleController& v, GameObject&) { v.InAirRollSpeed = 20; },
         {"W " + p + " has in-air speeds but does not have in-air control."}, true},
        {"a horizontal cap of 0", [](VehicleController& v, GameObject&) { v.LimitHorizontalVelocity = true; },
         {"W " + p + " has a maximum horizontal velocity of 0."}, true},
        {"extra wheels beyond NumWheels are dropped before the checks",
         [](VehicleController& v, GameObject&) {
             // Either damage would be reported on a wheel that counts: a missing collider as an
             // error, a missing model as a warning. An empty list therefore shows that the surplus
             // wheels were cut first.
             v.Wheels[4].Collider = nullptr;
             v.Wheels[5].Transform = nullptr;
         },
         {}, true, 6},
    };
    for (const Case& c : cases) {
        VehicleController* v = Make(c.edit, c.wheels);
        EXPECT_EQ(Reports(), c.lines) << c.what;
        EXPECT_EQ(v->IsInitialized, c.initialized) << c.what;
        EXPECT_EQ(v->Wheels.size(), 4u) << c.what;
        EXPECT_EQ(body->centerOfMass(), Vector3(0, -0.3f, 0.1f)) << c.what << ": set either way";
        // The drag Make gave the body is remembered even when the check fails; later it is the
        // value used while a control is held.
        EXPECT_FLOAT_EQ(v->normalDrag, 0.1f) << c.what;
        // Each pass builds a new car and overwrites body, so the old one is removed before the
        // next check.
        DestroyImmediate(v->gameObject());
    }
}

TEST_F(PrototypeVehicleTest, AnUninitializedVehicleDoesNothing) {
    // One bad wheel is enough to stop the whole vehicle: wheel 3 is intact and would get 300 at
    // full throttle, yet its torque has to stay 0.
    VehicleController* v = Make([](VehicleController& c, GameObject&) { c.Wheels[0].Collider = nullptr; });
    v->isCanUse = true;
    SetCrossAxis("Vertical", 1);
    Frames(3);
    EXPECT_EQ(v->Wheels[3].Collider->motorTorque(), 0);
    EXPECT_FLOAT_EQ(body->drag(), 0.1f);
}

TEST_F(PrototypeVehicleTest, VRidesAfterASecondsFadeAndCGivesItBack) {
    VehicleController* v = Make();
    GameObject* trigger = GameObject::Create("RideZone");
    auto* ride = trigger->AddComponent<RideTriger>();
    ride->car = v->gameObject();
    auto* watcher = GameObject::Create("Watcher")->AddComponent<RideWatcher>();
    // The watcher is added once per notification name, so a single list shows the order of riding
    // and leaving.
    NotificationCenter::DefaultCenter()->AddObserver(watcher, "RideCar");
    NotificationCenter::DefaultCenter()->AddObserver(watcher, "UnRideCar");

    InputSystem::InjectKey("V", true);
    Frames(1);
    // The key is down for a single frame, so the ride has to start from that one press and go on
    // without it.
    InputSystem::InjectKey("V", false);
    // 0.8 s lies inside the one-second fade and 0.8 + 0.4 = 1.2 s lies past it, so together the
    // checks bracket the moment of control.
    RunFor(0.8);
    EXPECT_FALSE(v->isCanUse) << "still fading";
    RunFor(0.4);
    EXPECT_TRUE(v->isCanUse);
    // Exactly one entry, and it names the trigger's object, not the car.
    EXPECT_EQ(gRides, std::vector<std::string>{"RideCar:RideZone"});

    // Ridden, it takes the axes.
    SetCrossAxis("Vertical", 1);
    SetCrossAxis("Horizontal", -0.5f);
    Frames(1);
    // Axis times the wheel's own value: 1 * 300 = 300 for torque, and -0.5 * 30 = -15 for the
    // steering angle below.
    EXPECT_FLOAT_EQ(v->Wheels[3].Collider->motorTorque(), 300);
    EXPECT_FLOAT_EQ(v->Wheels[0].Collider->steerAngle(), -15);
    EXPECT_FLOAT_EQ(v->Wheels[0].Collider->motorTorque(), 0) << "front wheels do not drive";

    RunFor(1.5);  // the fade back
    InputSystem::InjectKey("C", true);
    Frames(1);
    InputSystem::InjectKey("C", false);
    RunFor(1.2);
    EXPECT_FALSE(v->isCanUse);
    EXPECT_EQ(gRides, (std::vector<std::string>{"RideCar:RideZone", "UnRideCar:RideZone"}));
    // Given back, the wheels keep their last settings.
    SetCrossAxis("Vertical", 0);
    Frames(2);
    // A ridden vehicle would have written 0 for the released throttle; 300 shows that the wheels
    // are no longer written to.
    EXPECT_FLOAT_EQ(v->Wheels[3].Collider->motorTorque(), 300);
}

TEST_F(PrototypeVehicleTest, HandBrakeStiffensTheDrivenWheelsAndDragFollowsTheControls) {
    VehicleController* v = Make();
    v->isCanUse = true;
    // Read from the wheel after waking, so the test does not depend on what the collider's default
    // stiffness is.
    const float normal = v->Wheels[3].nomralStiffness;
    struct Step {
        float throttle, brake;
        float drag, stiffness, brakeTorque;
    };
    // Drag is the body's own 0.1 while throttle or brake is held and 2 when both are at rest. Any
    // braking sets stiffness to 2, but brake torque scales with the axis: 0.5 * 500 = 250. The
    // last step repeats the second to show that braking leaves nothing behind.
    const Step steps[] = {
        {1, 0, 0.1f, normal, 0}, {0, 0, 2, normal, 0}, {0, 1, 0.1f, 2, 500}, {0.5f, 0.5f, 0.1f, 2, 250},
        {0, 0, 2, normal, 0},
    };
    for (const Step& s : steps) {
        SetCrossAxis("Vertical", s.throttle);
        // The vehicle's brake reads this name as an axis, so half braking is possible.
        SetCrossAxis("Jump", s.brake);
        RunFor(0.05);  // a frame and a physics step: the drag changes at once
        EXPECT_FLOAT_EQ(body->drag(), s.drag) << s.throttle << " " << s.brake;
        EXPECT_FLOAT_EQ(v->Wheels[3].Collider->forwardFriction().stiffness, s.stiffness);
        EXPECT_FLOAT_EQ(v->Wheels[3].Collider->brakeTorque(), s.brakeTorque);
        EXPECT_FLOAT_EQ(v->Wheels[0].Collider->brakeTorque(), 0) << "front wheels have no hand-brake";
    }
}

TEST_F(PrototypeVehicleTest, HorizontalCapKeepsTheVerticalSpeed) {
    VehicleController* v = Make([](VehicleController& c, GameObject&) {
        c.LimitHorizontalVelocity = true;
        c.MaxHorizontalVelocity = 10;
    });
    struct Case {
        Vector3 before, after;
    };
    // (30, 40) is 50 long, so a cap of 10 scales it by 0.2 to (6, 8) while y keeps its -5. A speed
    // of 5 is left alone. The last case has no horizontal part to divide by, and its fall of 20
    // must not be capped although it exceeds 10.
    const Case cases[] = {{{30, -5, 40}, {6, -5, 8}}, {{3, 7, 4}, {3, 7, 4}}, {{0, -20, 0}, {0, -20, 0}}};
    for (const Case& c : cases) {
        body->set_velocity(c.before);
        // Long enough for the cap to act on the velocity just set before it is read back.
        RunFor(0.03);
        const Vector3 got = body->velocity();
        EXPECT_NEAR(got.x, c.after.x, 1e-3f);
        EXPECT_NEAR(got.y, c.after.y, 1e-3f);
        EXPECT_NEAR(got.z, c.after.z, 1e-3f);
    }
    EXPECT_TRUE(v->IsInitialized);
}

TEST_F(PrototypeVehicleTest, WheelModelsRollWithTheDirectionOfTravel) {
    VehicleController* v = Make();
    struct Case {
        Vector3 velocity;
        int sign;
    };
    // The sign follows the forward part of the velocity, not the larger part: (5, 0, -1) is mostly
    // sideways but rolls backwards. Standing still gives no roll at all.
    const Case cases[] = {{{0, 0, 5}, 1}, {{0, 0, -5}, -1}, {{3, 0, 3}, 1}, {{5, 0, -1}, -1}, {{0, 0, 0}, 0}};
    for (const Case& c : cases) {
        body->set_velocity(c.velocity);
        // The rotation accumulates from case to case, so only the change over one frame is
        // compared. Nobody rides the vehicle yet; the models roll anyway.
        const float before = v->Wheels[2].Rotation;
        Frames(1);
        const float moved = v->Wheels[2].Rotation - before;
        if (c.sign == 0) EXPECT_EQ(moved, 0);
        else EXPECT_GT(moved * c.sign, 0) << c.velocity.x << " " << c.velocity.z;
        // The amount uses the full speed, sideways part included: (3, 0, 3) is about 4.24 long and
        // rolls about 424 degrees per second. deltaTime is read after the frame, so it is the step
        // that frame used.
        const float expected = 100 * c.velocity.magnitude() * Time::deltaTime();
        EXPECT_NEAR(std::fabs(moved), expected, 1e-3f);
    }
    // The model sits on its wheel and shows its steering.
    v->isCanUse = true;
    SetCrossAxis("Horizontal", 1);
    // Steering has to pass through the collider to the model before it can be compared.
    Frames(2);
    Transform* model = v->Wheels[0].Transform.get();
    EXPECT_NEAR(Vector3::Distance(model->position(), v->Wheels[0].Collider->transform()->position()), 0, 0.5f);
    // Roll about x comes from the total reached in the cases above, and yaw is 1 * 30 from full
    // steering.
    const Quaternion expected = Quaternion::Euler(v->Wheels[0].Rotation, 30, 0);
    EXPECT_NEAR(Quaternion::Angle(model->localRotation(), expected), 0, 0.1f);
}

TEST_F(PrototypeVehicleTest, InTheAirOnlyARiddenVehicleTurnsWithTheKeys) {
    VehicleController* v = Make([](VehicleController& c, GameObject&) {
        c.HasInAirControl = true;
        c.InAirYawSpeed = 90;
        c.InAirPitchSpeed = 45;
        c.InAirRollSpeed = 30;
    });
    // The key stays down through both halves, so isCanUse is the only thing that differs between
    // them.
    InputSystem::InjectKey("D", true);
    RunFor(1);
    EXPECT_NEAR(Quaternion::Angle(v->transform()->rotation(), Quaternion::identity()), 0, 1e-3f)
        << "nobody rides it: the player's keys are not for it";
    v->isCanUse = true;
    RunFor(1);
    // The bound is loose on purpose: one second at even the slowest of the three speeds would give
    // 30 degrees.
    EXPECT_GT(Quaternion::Angle(v->transform()->rotation(), Quaternion::identity()), 20);
    // Injected keys stay down until released, so this one must not be left held.
    InputSystem::InjectKey("D", false);
}

TEST_F(PrototypeVehicleTest, EngineSoundCrossFadesWithTheThrottleAndIsSilentAtTimeScaleZero) {
    VehicleController* v = Make();
    GameObject* g = GameObject::Create("Engine");
    g->SetActive(false);
    auto* audio = g->AddComponent<AudioCtrl>();
    // The vehicle is assigned while the object is inactive, so the sound component wakes with it
    // in place.
    audio->car = v;
    g->SetActive(true);
    ASSERT_TRUE(audio->motoSound && audio->runSound);
    EXPECT_FLOAT_EQ(audio->motoSound->pitch, 0.6f);
    EXPECT_TRUE(audio->motoSound->loop && audio->runSound->loop);
    EXPECT_FLOAT_EQ(audio->runSound->spatialBlend, 0.5f);
    // The vehicle is not being ridden here; the sounds answer to the throttle all the same.
    SetCrossAxis("Vertical", 1);
    body->set_velocity(Vector3(0, 0, 10));  // pitch min(0.6, 1) = 0.6
    // Two seconds let the cross-fade finish, with the running sound near 1 and the idling one near
    // 0.
    RunFor(2);
    EXPECT_NEAR(audio->runSound->volume, 1, 0.02f);
    EXPECT_NEAR(audio->motoSound->volume, 0, 0.02f);
    EXPECT_FLOAT_EQ(audio->runSound->pitch, 0.6f);
    SetCrossAxis("Vertical", 0);
    RunFor(0.3);
    // From 0.6 the pitch has dropped by about 0.3 in 0.3 s, although the body's speed was not
    // changed by the test. The tolerance covers the size of a frame.
    EXPECT_NEAR(audio->pitch, 0.3f, 0.03f);
    TimeManager::set_scale(0);
    Frames(1);
    // Exactly 0 after one frame: at time scale zero the volumes are cut, not faded.
    EXPECT_EQ(audio->runSound->volume, 0);
    EXPECT_EQ(audio->motoSound->volume, 0);
    // Restored before the next wait, which needs time to run, and for tests that follow.
    TimeManager::set_scale(1);

    // Without a vehicle it does nothing.
    GameObject* lone = GameObject::Create("Lone");
    auto* quiet = lone->AddComponent<AudioCtrl>();
    // The sound source exists as soon as the component is added, even with no vehicle set; the
    // volume must be the same half a second later.
    const float idle = quiet->motoSound->volume;
    RunFor(0.5);
    EXPECT_EQ(quiet->motoSound->volume, idle);
}

TEST_F(PrototypeVehicleTest, TheDeveloperSceneCarriesARideableVehicle) {
    // The scene's name goes into the build list before it is loaded by that name.
    SceneManager::SetBuildList({"DevWheelVehicle"});
    SceneManager::LoadScene("DevWheelVehicle");
    // Gives the load and the waking of its objects time to finish before anything is searched for.
    Frames(3);
    auto* v = FindObjectOfType<VehicleController>();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->IsInitialized);
    EXPECT_NE(FindObjectOfType<RideTriger>(), nullptr);
    EXPECT_NE(FindObjectOfType<GoUpTriger>(), nullptr);
    EXPECT_NE(FindObjectOfType<AudioCtrl>()->car.get(), nullptr);
    // The log is not cleared after loading, so the vehicle's set-up check is included: the scene
    // has to pass it without even a warning.
    for (const auto& l : log.Lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    for (const auto& l : log.Lines()) EXPECT_NE(l.level, LogLevel::Warning) << l.text;
    InputSystem::InjectKey("V", true);
    Frames(1);
    InputSystem::InjectKey("V", false);
    // Past the one-second fade, so control must have been handed over; this goes through the
    // scene's own trigger.
    RunFor(1.3);
    EXPECT_TRUE(v->isCanUse);
}
