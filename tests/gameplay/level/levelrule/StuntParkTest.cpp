// The town's stunt pieces in the play scene with the generated cars: the fastest car at its top
// speed on the 0.02 s physics step registers every star, ring and road object of the stunt park's
// line; a slow run over the crushable cars breaks them through the car's own wheel sensors; the
// two ramps make their chain; the completed stunts are listed on the HUD.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/GameLayers.h"
#include "engine/physics/Rigidbody.h"
#include "framework/data/GDECarData.h"
#include "gameplay/vehicles/PartyBus.h"
#include "gameplay/world/CarItem.h"
#include "gameplay/world/FireRing.h"
#include "gameplay/world/RoadDyItem.h"
#include "gameplay/world/StarItem.h"
#include "gameplay/world/StuntDetector.h"
#include "gameplay/world/StuntInfoShow.h"
#include "gameplay/world/StuntTrigger.h"
#include "gameplay/world/WheelColiiderEnter.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

using namespace engine;

class StuntParkTest : public levelrule::GeneratedLevelTest {
protected:
    void SetUp() override {
        GeneratedLevelTest::SetUp();
        GameLayers::Apply();
    }
    // The car record with the highest top speed at the last upgrade level, made the player's.
    float ChooseFastestCar() {
        float best = 0;
        std::string key;
        for (int n = 1; n <= 8; ++n) {
            auto record = GDEDataExtensions::TryGetCustom<GDECarData>("car" + std::to_string(n));
            if (!record) continue;
            const float top = record->speed() + record->speedAdd() * PartyBus::kMaxUpgradeLevel;
            if (top > best) {
                best = top;
                key = record->Key();
            }
        }
        auto record = GDEDataExtensions::TryGetCustom<GDECarData>(key);
        record->set_nowLevel(PartyBus::kMaxUpgradeLevel);
        Player()->set_nowCar(key);
        return best;
    }
    // Puts the car at `from` facing +x and holds its speed along +x (km/h) until it passes `toX`.
    void DriveAlong(GameObject* car, const Vector3& from, float toX, float kmh, double limit = 30) {
        auto* body = car->GetComponent<Rigidbody>();
        body->set_velocity(Vector3(0, 0, 0));
        body->set_angularVelocity(Vector3(0, 0, 0));
        car->transform()->SetPositionAndRotation(from, Quaternion::Euler(0, 90, 0));
        Frames(2);
        const double end = Now() + limit;
        while (car->transform()->position().x < toX && Now() < end) {
            const Vector3 v = body->velocity();
            body->set_velocity(Vector3(kmh / 3.6f, v.y, 0));
            Frames(1);
        }
    }
    static GameObject* Park() { return FindEvenInactive("StuntPark"); }
    static std::set<std::string> LineNames() {
        std::set<std::string> out;
        if (StuntInfoShow* show = StuntInfoShow::single.get())
            for (const StuntTextData& l : show->list) out.insert(l.stuntName);
        return out;
    }
};

TEST_F(StuntParkTest, TheFastestCarAtTopSpeedRegistersEveryPieceOfTheLine) {
    const float top = ChooseFastestCar();
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    GameObject* car = rule->userCar.get();
    ASSERT_TRUE(car);
    StuntDetector* detector = StuntDetector::single.get();
    ASSERT_TRUE(detector) << "the play scene has its detector";
    ASSERT_TRUE(StuntInfoShow::single) << "and the HUD its stunt list";
    GameObject* park = Park();
    ASSERT_TRUE(park);
    EXPECT_EQ(car->GetComponentsInChildren<WheelColiiderEnter>().size(), 4u) << "a sensor on every wheel";
    const Vector3 origin = park->transform()->position();
    // Every piece on the line (z = 0 in the park): its object and the event it reports.
    struct Piece {
        Handle<GameObject> object;
        std::string event;
        float x, z;
    };
    std::vector<Piece> pieces;
    auto add = [&](Component* c, const std::string& event) {
        const Vector3 at = c->transform()->position() - origin;
        if (std::fabs(at.z) < 1) pieces.push_back({c->gameObject(), event, at.x, at.z});
    };
    for (StarItem* s : park->GetComponentsInChildren<StarItem>()) add(s, StarItem::kEventName);
    for (StuntTrigger* t : park->GetComponentsInChildren<StuntTrigger>()) add(t, t->stuntName);
    for (RoadDyItem* r : park->GetComponentsInChildren<RoadDyItem>()) add(r, r->itemName);
    ASSERT_EQ(pieces.size(), 3u + 4u + 15u) << "stars, rings and road objects";
    for (RoadDyItem* r : park->GetComponentsInChildren<RoadDyItem>())
        EXPECT_FALSE(r->hasHit) << r->gameObject()->name() << " knocked before any car came";
    Seconds(1);
    ASSERT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    // One stunt per event that never completes, and chains that never time out: every report
    // stays in its chain.
    detector->set_enabled(false);
    detector->infos.clear();
    for (const Piece& p : pieces) {
        bool known = false;
        for (const StuntInfo& i : detector->infos) known |= i.stuntName == p.event;
        if (known) continue;
        detector->infos.emplace_back();
        detector->infos.back().stuntName = p.event;
        detector->infos.back().needTrigger = 1000;
    }
    // Last piece first, so what a pass knocks flies on toward pieces already passed.
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.x > b.x; });
    std::vector<ObjectId> reported;
    for (const Piece& p : pieces) {
        if (!p.object) continue;  // a star is gone once picked up
        DriveAlong(car, origin + Vector3(p.x - 20, 0.05f, p.z), origin.x + p.x + 6, top);
        for (StuntInfo& i : detector->infos) {
            for (const auto& h : i.nowTriggers) reported.push_back(h.id());
            i.Clear();
        }
    }
    for (const Piece& p : pieces)
        EXPECT_NE(std::find(reported.begin(), reported.end(), p.object.id()), reported.end()) << p.event << " at x " << p.x << " did not report at " << top << " km/h";
}

TEST_F(StuntParkTest, TheCarsOwnWheelsCrushTheCarsAndTheRampsMakeTheirChain) {
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    GameObject* car = rule->userCar.get();
    ASSERT_TRUE(car);
    GameObject* park = Park();
    ASSERT_TRUE(park);
    const Vector3 origin = park->transform()->position();
    std::vector<CarItem*> crushable = park->GetComponentsInChildren<CarItem>();
    ASSERT_EQ(crushable.size(), 3u);
    Seconds(1);
    DriveAlong(car, origin + Vector3(-40, 0.05f, -50), origin.x, 20);
    for (CarItem* c : crushable) EXPECT_TRUE(c->hasbreak) << c->gameObject()->name() << " not crushed";
    EXPECT_TRUE(log.HasContaining("Stunt complete: Monster Crush"));
    DriveAlong(car, origin + Vector3(-70, 0.05f, -25), origin.x + 10, 60);
    EXPECT_TRUE(log.HasContaining("Stunt complete: Double Jump"));
}
