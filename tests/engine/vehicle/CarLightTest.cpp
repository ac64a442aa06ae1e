// Head, brake and reverse lights follow the car.
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/CarLight.h"
#include "tests/engine/vehicle/CarFixture.h"

using namespace engine;

// Hangs lamps on a driven car and checks that each one's level follows the car's state as the axes
// change. AddLamp builds a lamp as a child of the car, then Drive runs frames so that the lamp can
// pick up the new state. The level is compared with what is shown: the emission of the material,
// read by Glow, and the Light component where there is one.
class CarLightTest : public CarTest {
protected:
    CarLight* AddLamp(CarController* car, const std::string& name, CarLightType type, bool withLight) {
        auto* go = GameObject::Create(name);
        go->transform()->SetParent(car->transform(), false);
        go->AddComponent<MeshFilter>();
        go->AddComponent<MeshRenderer>();
        if (withLight) go->AddComponent<Light>()->type = LightType::Spot;
        auto* lamp = go->AddComponent<CarLight>();
        lamp->lightType = type;
        lamp->emissionColor = Color(1, 0, 0, 1);
        return lamp;
    }
    // The lamps are pure red, so the red channel alone shows how brightly one glows.
    static float Glow(CarLight* lamp) {
        return lamp->GetComponent<MeshRenderer>()->material()->GetColor("_EmissionColor").r;
    }
};

TEST_F(CarLightTest, LampsFollowBrakesReverseAndHeadLights) {
    auto* car = MakeCar();
    // Head lights must be off first, or the brake lamp would idle at its tail share and not at 0.
    car->headLightsOn = false;
    auto* head = AddLamp(car, "Head", CarLightType::HeadLight, true);
    auto* brake = AddLamp(car, "Brake", CarLightType::BrakeLight, false);
    auto* reverse = AddLamp(car, "Reverse", CarLightType::ReverseLight, false);
    Drive(0.5);
    // At rest the car is held on its brakes.
    EXPECT_FLOAT_EQ(brake->level(), 1);
    EXPECT_FLOAT_EQ(Glow(brake), 1);
    EXPECT_FLOAT_EQ(head->level(), 0);
    EXPECT_FALSE(head->GetComponent<Light>()->enabled());
    EXPECT_FLOAT_EQ(reverse->level(), 0);

    vertical->set_value(1);
    Drive(1);
    EXPECT_FLOAT_EQ(brake->level(), 0) << "off while driving with the head lights off";
    EXPECT_FLOAT_EQ(Glow(brake), 0);

    car->headLightsOn = true;
    Drive(0.1);
    EXPECT_FLOAT_EQ(head->level(), 1);
    EXPECT_TRUE(head->GetComponent<Light>()->enabled());
    EXPECT_FLOAT_EQ(head->GetComponent<Light>()->intensity, head->lightIntensity);
    EXPECT_FLOAT_EQ(brake->level(), brake->tailShare) << "a dim tail light";

    // Pulling back while rolling forward brakes first; reversing comes only later.
    vertical->set_value(-1);
    Drive(0.2);
    EXPECT_FLOAT_EQ(brake->level(), 1);
    // The limit of 360 frames ends the wait if the car never reverses, and the check below then
    // fails.
    for (int i = 0; i < 60 * 6 && !car->reversing; ++i) Frames(1);
    Drive(0.5);
    EXPECT_TRUE(car->reversing);
    EXPECT_FLOAT_EQ(reverse->level(), 1);
    EXPECT_FLOAT_EQ(Glow(reverse), 1);
}

TEST_F(CarLightTest, LampWithoutCarStaysDark) {
    auto* go = GameObject::Create("Loose");
    go->AddComponent<MeshFilter>();
    go->AddComponent<MeshRenderer>();
    auto* lamp = go->AddComponent<CarLight>();
    // A brake lamp is the telling case, as it would be fully lit on a resting car.
    lamp->lightType = CarLightType::BrakeLight;
    Frames(2);
    EXPECT_FLOAT_EQ(lamp->level(), 0);
}
