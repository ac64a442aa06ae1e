// Every generated car at every upgrade level reaches, on a flat road at full throttle, the top
// speed its record gives (speed + speedAdd x level, km/h) within 5 %.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "framework/data/GDECarData.h"
#include "framework/data/GDEDataExtensions.h"
#include "gameplay/vehicles/PartyBus.h"
#include "tests/engine/vehicle/CarFixture.h"

using namespace engine;

// Measures the peak speed of each car and level pair in a world of its own: Restart, a longer
// road, a new instance of the template, then full throttle on the shared vertical axis. The
// record's level has to be set before the template is instantiated, because the controller takes
// its top speed from the record.
class CarTopSpeedTest : public CarTest {
protected:
    // The fixture's ground goes on along +z for a run at top speed.
    void LongRoad() {
        // The 25 tiles are centred at z = 1200 to 6000, so they cover 1100 to 6100 without gaps,
        // with their upper face at y = 0.
        for (int z = 6; z <= 30; ++z) {
            auto* g = GameObject::Create("Ground");
            g->transform()->set_position(Vector3(0, -0.5f, z * 200.f));
            g->AddComponent<BoxCollider>()->set_size(Vector3(200, 1, 200));
        }
    }
};

TEST_F(CarTopSpeedTest, EveryCarReachesItsRecordsTopSpeedAtEveryUpgradeLevel) {
    GDEDataExtensions::ResetForTests();
    for (int n = 1; n <= 8; ++n) {
        const std::string key = "car" + std::to_string(n);
        std::shared_ptr<GDECarData> record;
        ASSERT_TRUE(GDEDataExtensions::TryGetCustom<GDECarData>(key, record)) << key;
        for (int level = 0; level <= PartyBus::kMaxUpgradeLevel; ++level) {
            SCOPED_TRACE(key + " at upgrade level " + std::to_string(level));
            Restart();
            LongRoad();
            record->set_nowLevel(level);
            GameObject* go = Instantiate(Resources::Load<Template>("Car/" + key), Vector3(0, 0.05f, -250),
                                         Quaternion::identity());
            ASSERT_TRUE(go);
            auto* car = go->GetComponent<CarController>();
            Drive(0.5);
            const float wanted = record->speed() + record->speedAdd() * level;
            ASSERT_FLOAT_EQ(car->maxspeed, wanted) << "the upgrade's top speed reaches the controller";
            vertical->set_value(1);
            float top = 0;
            // Stops after 4200 frames or at z = 5700, whichever comes first, which leaves 400
            // units of road ahead of the car.
            for (int i = 0; i < 60 * 70 && go->transform()->position().z < 5700; ++i) {
                Frames(1);
                // The peak counts, not the last reading, so a dip at the end of the run does no
                // harm.
                top = std::max(top, car->speed);
            }
            vertical->set_value(0);
            RecordProperty(key + "_" + std::to_string(level), std::to_string(top));
            // The margin works both ways: for a wanted speed of 200 the peak must lie between 190
            // and 210.
            EXPECT_NEAR(top, wanted, wanted * 0.05f) << "top speed " << top << " km/h";
        }
    }
}
