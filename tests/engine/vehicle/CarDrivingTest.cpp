// The car on real physics: throttle, gears, top speed, brakes, reverse, rest, steering, control.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Template.h"
#include "engine/input/InputSystem.h"
#include "tests/engine/vehicle/CarFixture.h"

using namespace engine;

namespace {

// Drives a car on simulated physics by setting the vertical, horizontal and jump inputs, letting
// time run and reading back speed, gears, wheels and position. An input keeps its value until it
// is written again, so a pedal stays down across several Drive calls. Restart begins a new case in
// tests that need several cars, and settings such as canControl are written before the first frame
// after MakeCar. A short Drive usually comes first to let the car settle on its suspension. Speeds
// are in km/h, and forwardSpeed is negative when rolling back.
float Heading(CarController* car) {
    Vector3 f = car->transform()->forward();
    // Straight along +z is 0 and along +x is 90. The result wraps at 180, so differences between
    // two headings need care.
    return std::atan2(f.x, f.z) * 57.29578f;  // degrees, positive turning right (towards +x)
}

}  // namespace

TEST_F(CarTest, AcceleratesToTopSpeedAndStaysUnderIt) {
    auto* car = MakeCar();
    car->maxspeed = 60;
    Drive(0.5);
    vertical->set_value(1);
    float peak = 0;
    // 14 s at 60 frames a second. The peak is taken on each frame, so a brief overshoot is caught
    // even if the speed has settled by the end.
    for (int i = 0; i < 60 * 14; ++i) {
        Frames(1);
        peak = std::max(peak, car->speed);
    }
    EXPECT_GT(car->speed, 56) << "reaches its top speed";
    EXPECT_LE(peak, 61) << "and never passes it";
    EXPECT_GT(car->transform()->position().z, 100) << "drives forward, along +z";
    EXPECT_LT(std::fabs(car->transform()->position().x), 1.5f) << "and straight";
}

TEST_F(CarTest, GearsGoUpWithSpeedAndRevolutionsStayInRange) {
    auto* car = MakeCar();
    car->maxspeed = 250;
    Drive(0.5);
    // Gears count from 0, the lowest forward gear.
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_NEAR(car->engineRPM, car->minEngineRPM, 50) << "idling at rest";
    vertical->set_value(1);
    int highest = 0, downshifts = 0, last = 0;
    // The minimum starts far above and the maximum below real revolutions, so the first frame sets
    // both.
    float minRPM = 1e9f, maxRPM = 0;
    std::vector<float> speedAtShift;
    for (int i = 0; i < 60 * 20; ++i) {
        Frames(1);
        // Compared with the gear of the frame before, so last must be updated after both checks.
        if (car->currentGear > last) speedAtShift.push_back(car->speed);
        if (car->currentGear < last) ++downshifts;
        last = car->currentGear;
        highest = std::max(highest, car->currentGear);
        minRPM = std::min(minRPM, car->engineRPM);
        maxRPM = std::max(maxRPM, car->engineRPM);
    }
    EXPECT_GE(highest, 3) << "speed " << car->speed;
    EXPECT_EQ(downshifts, 0) << "no hunting under full throttle on the flat";
    // Sorted speeds mean that no upshift came at a lower speed than the one before it.
    EXPECT_TRUE(std::is_sorted(speedAtShift.begin(), speedAtShift.end()));
    EXPECT_GE(minRPM, car->minEngineRPM - 1);
    // Revolutions may pass the limit by up to 6 percent.
    EXPECT_LE(maxRPM, car->maxEngineRPM * 1.06f);

    // Coasting down, it changes down again.
    vertical->set_value(-1);
    while (car->speed > 10 && car->forwardSpeed > 0) Frames(1);
    // The pedal is released before the car stands still; held longer, it would select reverse.
    vertical->set_value(0);
    Drive(1);
    EXPECT_LE(car->currentGear, 1);
}

TEST_F(CarTest, BrakesStopItThenReverseAndForwardAgain) {
    auto* car = MakeCar();
    car->maxspeed = 80;
    Drive(0.5);
    vertical->set_value(1);
    while (car->speed < 50) Frames(1);
    float z0 = car->transform()->position().z;
    vertical->set_value(-1);
    int frames = 0;
    float leastBrake = 1;
    // The limit of 600 frames, 10 s, ends the loop with a failed check if the brakes do not work.
    while (car->forwardSpeed > 0.5f && frames < 600) {
        Frames(1);
        ++frames;
        ASSERT_FALSE(car->reversing && car->forwardSpeed > 3) << "no reverse gear while still rolling forward";
        // Sampled above 5 km/h, because near standstill the same pedal changes from brake to
        // reverse.
        if (car->forwardSpeed > 5) leastBrake = std::min(leastBrake, car->brakeInput);
    }
    EXPECT_LT(frames, 60 * 3) << "stops from 50 km/h within 3 s";
    EXPECT_LT(car->transform()->position().z - z0, 20) << "and within 20 m";
    EXPECT_EQ(leastBrake, 1);

    // Holding the brake at standstill backs the car up, to its reverse top speed at most.
    float peakBack = 0;
    for (int i = 0; i < 60 * 6; ++i) {
        Frames(1);
        // Rolling back makes forwardSpeed negative, so the sign is turned to get a peak.
        peakBack = std::max(peakBack, -car->forwardSpeed);
    }
    EXPECT_TRUE(car->reversing);
    EXPECT_GT(peakBack, 10);
    EXPECT_LE(peakBack, car->maxReverseSpeed + 1);

    // Throttle while reversing brakes first, then drives forward.
    vertical->set_value(1);
    // Six frames are a tenth of a second, too short to stop the car from its reverse speed.
    Frames(6);
    EXPECT_TRUE(car->reversing) << "still rolling back: the throttle brakes";
    EXPECT_GT(car->brakeInput, 0.9f);
    // Ends as soon as 5 km/h is reached, or after 5 s.
    for (int i = 0; i < 60 * 5 && car->forwardSpeed < 5; ++i) Frames(1);
    EXPECT_FALSE(car->reversing);
    EXPECT_GT(car->forwardSpeed, 5);
}

TEST_F(CarTest, RestsWithoutJitter) {
    struct Case {
        const char* what;
        bool canControl;
        bool engineOn;
    } cases[] = {{"controlled, idling", true, true}, {"no control", false, true}, {"engine off", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        auto* car = MakeCar();
        // Both flags are written before the first frame, so the car starts up with them.
        car->canControl = c.canControl;
        car->runEngineAtAwake = c.engineOn;
        Drive(1.5);
        Vector3 p0 = car->transform()->position();
        Quaternion q0 = car->transform()->rotation();
        float worst = 0;
        // Distance is measured from the same starting point over 2 s, not from frame to frame, so
        // slow creep adds up and shows as well as jitter.
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            worst = std::max(worst, Vector3::Distance(car->transform()->position(), p0));
        }
        EXPECT_LT(worst, 0.001f);
        EXPECT_LT(Quaternion::Angle(q0, car->transform()->rotation()), 0.05f);
        EXPECT_LT(car->speed, 0.05f);
    }
}

TEST_F(CarTest, ComesToRestAfterDrivingWithoutCreep) {
    auto* car = MakeCar();
    Drive(0.5);
    vertical->set_value(1);
    Drive(3);
    vertical->set_value(0);
    // Rolling out without brakes slows it down; near standstill it is held.
    for (int i = 0; i < 60 * 40 && car->speed > 0.01f; ++i) Frames(1);
    EXPECT_LT(car->speed, 0.05f);
    // Lets the suspension settle before the resting place is noted; after that, 2 s may move the
    // car by less than a millimetre.
    Drive(0.5);
    Vector3 p0 = car->transform()->position();
    Drive(2);
    EXPECT_LT(Vector3::Distance(car->transform()->position(), p0), 0.001f);
}

TEST_F(CarTest, SteersWithTheSignOfHorizontal) {
    struct Case {
        float h;
        float sign;
    } cases[] = {{1, 1}, {-1, -1}, {0.5f, 1}};
    float turnedFull = 0, turnedHalf = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.h);
        Restart();
        auto* car = MakeCar();
        Drive(0.5);
        vertical->set_value(0.6f);
        while (car->speed < 20) Frames(1);
        // Less throttle keeps the car moving through the turn without gaining much speed.
        vertical->set_value(0.3f);
        horizontal->set_value(c.h);
        Drive(0.3);
        float frontSteer = car->FrontLeftWheelCollider->steerAngle();
        // Compares two yes-or-no answers, so a left turn passes when both are false.
        EXPECT_EQ(frontSteer > 0, c.sign > 0) << "front wheels turn to the same side";
        EXPECT_EQ(car->RearLeftWheelCollider->steerAngle(), 0);
        Drive(1.5);
        float heading = Heading(car);
        // Multiplying by the sign lets one check serve both sides: a heading of -15 with sign -1
        // gives 15.
        EXPECT_GT(heading * c.sign, 10) << "heading " << heading;
        EXPECT_GT(car->transform()->position().x * c.sign, 0.5f);
        if (c.h == 1) turnedFull = heading;
        if (c.h == 0.5f) turnedHalf = heading;
    }
    EXPECT_GT(turnedFull, turnedHalf) << "half input turns less";
}

TEST_F(CarTest, SteeringLockNarrowsAtSpeedAndFollowsTheWrittenAngle) {
    auto* car = MakeCar();
    car->steerAngle = 30;
    Drive(0.5);
    horizontal->set_value(1);
    Drive(1);
    EXPECT_NEAR(car->FrontLeftWheelCollider->steerAngle(), 30, 0.5f) << "full lock at standstill";
    // Written while the wheels are held at full lock, so the car must read the angle as it drives
    // and not just at the start.
    car->steerAngle = 45;
    Drive(0.1);
    EXPECT_NEAR(car->FrontRightWheelCollider->steerAngle(), 45, 0.5f) << "a written angle takes effect";
    // Centred for the run up to 110 km/h, so that the car gets there in a straight line.
    horizontal->set_value(0);
    vertical->set_value(1);
    car->maxspeed = 200;
    while (car->speed < 110) Frames(1);
    horizontal->set_value(1);
    Drive(0.5);
    float lock = car->FrontLeftWheelCollider->steerAngle();
    // 45 * 0.45 is 20.25 degrees, less than half of the lock measured at standstill.
    EXPECT_LT(lock, 45 * 0.45f) << "narrower at 110 km/h";
    EXPECT_GT(lock, 0);
}

TEST_F(CarTest, WrittenSteerAngleTightensTheTurn) {
    float radius[2] = {0, 0};
    float angles[2] = {20, 45};
    for (int k = 0; k < 2; ++k) {
        Restart();
        auto* car = MakeCar();
        car->steerAngle = angles[k];
        // The low top speed holds both runs to about the same pace, so the difference in radius
        // comes from the steering.
        car->maxspeed = 15;
        Drive(0.5);
        vertical->set_value(1);
        horizontal->set_value(1);
        Drive(4);
        // Sample the circle: its radius from speed and yaw rate.
        float h0 = Heading(car);
        Drive(1);
        float h1 = Heading(car);
        float dh = std::fabs(h1 - h0);
        // Undoes the wrap at 180: from 170 to -150 the plain difference is 320, but the car turned
        // 40. This holds while it turns less than 180 degrees in the second.
        if (dh > 180) dh = 360 - dh;
        float rate = dh / 57.29578f;
        // Radius is speed over yaw rate, in m/s and radians per second: 15 km/h is 4.17 m/s, and
        // at 60 degrees (1.05 radians) a second that is about 4 m. A car that does not turn gets a
        // huge radius instead of a division by zero.
        radius[k] = rate > 0 ? (car->speed / 3.6f) / rate : 1e9f;
    }
    EXPECT_LT(radius[1], radius[0] * 0.8f) << radius[0] << " vs " << radius[1];
}

TEST_F(CarTest, WrittenMaxspeedChangesTopSpeed) {
    // Each top speed is reached and held, a slow one (a car park's) as well as a fast one.
    for (float top : {10.f, 35.f, 100.f}) {
        SCOPED_TRACE(top);
        Restart();
        // Starting far back leaves room ahead: 14 s at 100 km/h is nearly 390 m.
        auto* car = MakeCar(Vector3(0, 0, -250));
        car->maxspeed = top;
        Drive(0.5);
        vertical->set_value(1);
        Drive(14);
        // The tolerance is 5 percent but at least 2 km/h: 2 for 10 and 35, 5 for 100.
        EXPECT_NEAR(car->speed, top, std::max(2.f, top * 0.05f));
    }
    // Lowered while driving, it slows down to the new one.
    Restart();
    auto* car = MakeCar(Vector3(0, 0, -250));
    car->maxspeed = 70;
    Drive(0.5);
    vertical->set_value(1);
    Drive(10);
    EXPECT_NEAR(car->speed, 70, 4);
    car->maxspeed = 35;
    Drive(6);
    EXPECT_NEAR(car->speed, 35, 3) << "a lower top speed slows it down";
    // The throttle is still fully down here, so slowing to the new limit must not end in reverse.
    EXPECT_FALSE(car->reversing);
}

TEST_F(CarTest, WithoutControlItReadsNoInputAndHoldsItsBrakes) {
    auto* car = MakeCar();
    car->canControl = false;
    Drive(1);
    Vector3 p0 = car->transform()->position();
    // Both inputs are pressed hard, so the zeros below show that they are not read.
    vertical->set_value(1);
    horizontal->set_value(1);
    Drive(2);
    EXPECT_LT(Vector3::Distance(car->transform()->position(), p0), 0.001f);
    EXPECT_EQ(car->throttleInput, 0);
    EXPECT_EQ(car->steerInput, 0);
    EXPECT_EQ(car->FrontLeftWheelCollider->steerAngle(), 0);
    EXPECT_EQ(car->brakeInput, 1);
    EXPECT_EQ(car->RearLeftWheelCollider->motorTorque(), 0);

    // A push does not make it creep away.
    car->body()->AddForce(Vector3(0, 0, 6000));
    Drive(2);
    // The brakes may give up to 5 cm under the push, more than the millimetre allowed at rest.
    EXPECT_LT(Vector3::Distance(car->transform()->position(), p0), 0.05f);

    // The inputs have been held since before, so giving control back is the one change that makes
    // it drive.
    car->canControl = true;
    Drive(2);
    EXPECT_GT(car->transform()->position().z - p0.z, 2) << "the same input drives it once controllable";
}

TEST_F(CarTest, ControlTakenAwayWhileDrivingStopsTheCar) {
    auto* car = MakeCar();
    Drive(0.5);
    vertical->set_value(1);
    while (car->speed < 40) Frames(1);
    // The throttle stays at full, so it is the loss of control that brakes the car.
    car->canControl = false;
    Drive(4);
    EXPECT_LT(car->speed, 0.5f);
    EXPECT_FALSE(car->reversing);
}

TEST_F(CarTest, KeyboardArrowsDriveThroughTheJoystickLayer) {
    auto* car = MakeCar();
    Drive(0.5);
    // An injected key stays down until it is injected again as false, so Up is still held while
    // Right steers.
    engine::InputSystem::InjectKey("Up", true);
    Drive(2);
    EXPECT_GT(car->forwardSpeed, 10);
    engine::InputSystem::InjectKey("Right", true);
    Drive(1.5);
    EXPECT_GT(Heading(car), 5);
    engine::InputSystem::InjectKey("Up", false);
    engine::InputSystem::InjectKey("Right", false);
    engine::InputSystem::InjectKey("Down", true);
    // Stops watching at 0.5 km/h, before holding Down can back the car up.
    for (int i = 0; i < 60 * 4 && car->forwardSpeed > 0.5f; ++i) Frames(1);
    EXPECT_LT(car->forwardSpeed, 0.5f);
}

TEST_F(CarTest, HandbrakeLocksTheRearAndCutsThrottle) {
    auto* car = MakeCar();
    Drive(0.5);
    vertical->set_value(1);
    while (car->speed < 40) Frames(1);
    jump->set_value(1);
    Drive(0.2);
    EXPECT_TRUE(car->handbrakeInput);
    // The throttle is still pressed at this point; the handbrake overrides it.
    EXPECT_EQ(car->throttleInput, 0);
    EXPECT_GT(car->RearLeftWheelCollider->brakeTorque(), 0);
    EXPECT_EQ(car->RearRightWheelCollider->motorTorque(), 0);
    Drive(6);
    EXPECT_LT(car->speed, 1);
    EXPECT_FALSE(car->reversing) << "the handbrake never selects reverse";
}

TEST_F(CarTest, StartStopEngineTogglesAndIgnoresCallsWhileStarting) {
    auto* car = MakeCar();
    // Written before the first start, so that the timings below can be worked out from 1 s.
    car->engineStartDuration = 1;
    Drive(0.5);
    EXPECT_TRUE(car->engineRunning);
    car->StartStopEngine();
    EXPECT_FALSE(car->engineRunning);
    EXPECT_FALSE(car->engineStarting);

    // A stopped engine gives no drive.
    vertical->set_value(1);
    Drive(2);
    EXPECT_LT(car->speed, 0.5f);
    // Even with the throttle down, a stopped engine's revolutions fall towards 0 and not to idle.
    EXPECT_LT(car->engineRPM, 50) << "winds down to a stop";
    vertical->set_value(0);

    car->StartStopEngine();
    EXPECT_TRUE(car->engineStarting);
    EXPECT_FALSE(car->engineRunning);
    Drive(0.5);
    car->StartStopEngine();  // ignored while starting
    EXPECT_TRUE(car->engineStarting);
    // 0.5 + 0.6 s passes the 1 s start. Had the ignored call begun the start again, it would need
    // until 1.5 s and the next check would fail.
    Drive(0.6);
    EXPECT_TRUE(car->engineRunning);
    EXPECT_FALSE(car->engineStarting);
    EXPECT_NEAR(car->engineRPM, car->minEngineRPM, 100);

    // By name, as the cockpit's button calls it.
    car->SendMessage("StartStopEngine");
    // The engine was running, so a call that gets through by name switches it off at once.
    EXPECT_FALSE(car->engineRunning);
}

TEST_F(CarTest, EngineOffAtSpawnWhenAsked) {
    auto* car = MakeCar();
    // Read when the car starts up, so it has to be cleared before the first frame.
    car->runEngineAtAwake = false;
    Drive(0.5);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_EQ(car->engineRPM, 0);
}

TEST_F(CarTest, WheelModelsFollowTheColliders) {
    auto* car = MakeCar();
    // A model laid on its side keeps that turn.
    car->RearLeftWheelTransform->set_localRotation(Quaternion::Euler(0, 0, 90));
    Drive(0.5);
    Vector3 p;
    Quaternion q;
    car->RearLeftWheelCollider->GetWorldPose(p, q);
    EXPECT_LT(Vector3::Distance(car->RearLeftWheelTransform->position(), p), 1e-4f);
    // The collider's rotation comes first and the model's own turn after it; the other order would
    // tilt the rolling axis.
    EXPECT_LT(Quaternion::Angle(car->RearLeftWheelTransform->rotation(), q * Quaternion::Euler(0, 0, 90)), 0.1f);

    horizontal->set_value(1);
    Drive(0.5);
    Vector3 f = car->FrontRightWheelTransform->forward();
    // A sideways part of 0.3 is a turn of about 17 degrees.
    EXPECT_GT(f.x, 0.3f) << "the front model turns with the steering";
    Quaternion before = car->RearRightWheelTransform->localRotation();
    horizontal->set_value(0);
    vertical->set_value(1);
    // The steering is centred too, but the rear wheels do not steer, so their change of rotation
    // comes from rolling.
    Drive(0.3);
    EXPECT_GT(Quaternion::Angle(before, car->RearRightWheelTransform->localRotation()), 1) << "and rolls";
}

TEST_F(CarTest, SettingsComeFromACarTemplate) {
    // A template with the set-up fields and references to its wheels.
    const char* json = R"({
      "name": "TemplateCar",
      "components": [
        {"type": "Rigidbody", "fields": {"mass": 1100, "centerOfMass": [0, 0.4, 0]}},
        {"type": "CarController", "fields": {
          "maxspeed": 55, "steerAngle": 33, "canControl": true, "driveWheels": 0,
          "gearRatios": [3.0, 1.8, 1.2], "engineTorque": 280,
          "FrontLeftWheelCollider": {"ref": "TemplateCar/FL", "component": "WheelCollider"},
          "FrontRightWheelCollider": {"ref": "TemplateCar/FR", "component": "WheelCollider"},
          "RearLeftWheelCollider": {"ref": "TemplateCar/RL", "component": "WheelCollider"},
          "RearRightWheelCollider": {"ref": "TemplateCar/RR", "component": "WheelCollider"},
          "FrontLeftWheelTransform": {"ref": "TemplateCar/FL/Model"}
        }}
      ],
      "children": [
        {"name": "Body", "position": [0, 0.85, 0], "components": [{"type": "BoxCollider", "fields": {"size": [1.8, 0.7, 4.2]}}]},
        {"name": "FL", "position": [-0.8, 0.6, 1.3], "components": [{"type": "WheelCollider", "fields": {"radius": 0.35, "suspensionDistance": 0.25}}],
         "children": [{"name": "Model"}]},
        {"name": "FR", "position": [0.8, 0.6, 1.3], "components": [{"type": "WheelCollider", "fields": {"radius": 0.35, "suspensionDistance": 0.25}}]},
        {"name": "RL", "position": [-0.8, 0.6, -1.3], "components": [{"type": "WheelCollider", "fields": {"radius": 0.35, "suspensionDistance": 0.25}}]},
        {"name": "RR", "position": [0.8, 0.6, -1.3], "components": [{"type": "WheelCollider", "fields": {"radius": 0.35, "suspensionDistance": 0.25}}]}
      ]
    })";
    // References give a path from the template's root, such as TemplateCar/FL/Model, so they
    // depend on the names of the children.
    auto t = engine::Template::Parse(json, "TemplateCar");
    ASSERT_TRUE(t);
    auto* go = engine::Instantiate(t);
    ASSERT_TRUE(go);
    auto* car = go->GetComponent<CarController>();
    ASSERT_TRUE(car);
    EXPECT_EQ(car->maxspeed, 55);
    EXPECT_EQ(car->steerAngle, 33);
    EXPECT_EQ(car->driveWheels, CarDriveWheels::FWD);
    EXPECT_EQ(car->gearRatios.size(), 3u);
    // Shows that the four collider references were resolved to components of the new car.
    for (auto* w : car->wheels()) EXPECT_TRUE(w);
    EXPECT_TRUE(car->FrontLeftWheelTransform);

    Drive(0.5);
    vertical->set_value(1);
    Drive(12);
    EXPECT_NEAR(car->speed, 55, 4) << "a front-wheel-drive template car drives to its top speed";
}

TEST_F(CarTest, BrokenSetUpsAreLoggedAndHarmless) {
    // A model that is its wheel collider's own object is left alone: the suspension stays put.
    auto* car = MakeCar();
    car->FrontLeftWheelTransform = car->FrontLeftWheelCollider->transform();
    Vector3 wheelAt = car->FrontLeftWheelCollider->transform()->localPosition();
    Drive(1.5);
    EXPECT_TRUE(log.HasContaining("holds its wheel collider"));
    // Writing the wheel's pose to the collider's own object would move the point the suspension
    // hangs from, and the pose would then follow itself.
    EXPECT_LT(Vector3::Distance(car->FrontLeftWheelCollider->transform()->localPosition(), wheelAt), 1e-6f);
    Vector3 p0 = car->transform()->position();
    Drive(1);
    EXPECT_LT(Vector3::Distance(car->transform()->position(), p0), 0.001f);

    // Missing wheels: a warning, and it drives on what it has.
    Restart();
    auto* three = MakeCar();
    // Removed at once, so that the wheel is already gone when the car first looks for it.
    DestroyImmediate(three->RearRightWheelCollider->gameObject());
    Drive(0.5);
    EXPECT_TRUE(log.HasContaining("is missing wheel colliders"));
    vertical->set_value(1);
    Drive(1);
    // A missing wheel must not turn the speed into NaN or infinity, which would spread through the
    // physics.
    EXPECT_TRUE(std::isfinite(three->speed));

    // No Rigidbody: a warning, nothing else.
    Restart();
    auto* go = GameObject::Create("NoBody");
    auto* bare = go->AddComponent<CarController>();
    // Full throttle gives a car without a body every reason to move, yet its speed stays 0.
    vertical->set_value(1);
    Drive(0.5);
    EXPECT_TRUE(log.HasContaining("has no Rigidbody"));
    EXPECT_EQ(bare->speed, 0);
}

TEST_F(CarTest, StableThroughALaneChangeAtSpeed) {
    auto* car = MakeCar(Vector3(0, 0, -280));
    car->maxspeed = 200;
    Drive(0.5);
    vertical->set_value(1);
    while (car->speed < 140) Frames(1);
    float worstYawRate = 0, lowestUp = 1;
    // Captures the two extremes by reference, so they cover the three phases of the manoeuvre
    // together.
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // Radians per second times 57.3 gives degrees per second, taken without sign so that
            // both directions count.
            worstYawRate = std::max(worstYawRate, std::fabs(car->body()->angularVelocity().y) * 57.3f);
            // The height of the up vector is the cosine of the tilt: 1 is level, and 0.97 is about
            // 14 degrees.
            lowestUp = std::min(lowestUp, car->transform()->up().y);
        }
    };
    // Full lock one way, then the other, keeping the throttle down: the keyboard driver's worst.
    horizontal->set_value(1);
    // The phases last 1.5 s, 1 s and 2 s; the last one gives the car time to calm down before the
    // checks.
    watch(90);
    horizontal->set_value(-1);
    watch(60);
    horizontal->set_value(0);
    watch(120);
    EXPECT_LT(worstYawRate, 45) << "no spin";
    EXPECT_GT(lowestUp, 0.97f) << "no roll-over";
    EXPECT_LT(std::fabs(Heading(car)), 30);
    EXPECT_LT(std::fabs(car->body()->angularVelocity().y) * 57.3f, 1) << "runs straight once the wheel is centred";
    EXPECT_GT(car->forwardSpeed, 120);
}

TEST_F(CarTest, StopsCloseToWhereTheDriverLetsGo) {
    // The two creeping cases may roll 0.6 m and the town speed case 8 m, because a faster car
    // needs more room.
    struct Case {
        const char* what;
        float pedal;  // + forward, - backward
        double seconds;
        float maxRollOut;  // metres
    } cases[] = {{"creeping forward", 0.15f, 1.5, 0.6f},
                 {"creeping back", -0.3f, 1.5, 0.6f},
                 {"town speed", 0.3f, 2.5, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        auto* car = MakeCar();
        Drive(0.5);
        vertical->set_value(c.pedal);
        Drive(c.seconds);
        // Taken without sign, because the creeping back case has a negative speed.
        float moving = std::fabs(car->forwardSpeed);
        // Makes sure the car really was moving; one that never set off would pass the roll-out
        // check for nothing.
        EXPECT_GT(moving, 2);
        Vector3 at = car->transform()->position();
        vertical->set_value(0);
        Drive(4);
        EXPECT_LT(car->speed, 0.05f);
        float rolled = Vector3::Distance(car->transform()->position(), at);
        EXPECT_LT(rolled, c.maxRollOut) << "from " << moving << " km/h";
    }
}
