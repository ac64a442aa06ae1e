// The free car ride in the generated town with the generated car: traffic cars spawn around the
// player, stay on the lanes and above the ground, are gone once behind the player's volume, and
// the recovery puts the car at the last spawn point it crossed.
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "engine/physics/GameLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineNode.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ports/ModeInfo.h"
#include "gameplay/vehicles/CameraCullByDistanceWithLayer.h"
#include "gameplay/vehicles/MiniMap.h"
#include "gameplay/vehicles/MiniMapKuai.h"
#include "gameplay/vehicles/MiniMapPoint.h"
#include "gameplay/world/CreatCarTrigger.h"
#include "gameplay/world/EasyTrafficSystem.h"
#include "gameplay/world/NpcCar.h"
#include "gameplay/world/ParkCarArea.h"
#include "gameplay/world/ParkTriger.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "gameplay/world/TrafficPointInfo.h"
#include "gameplay/world/TrafficRandom.h"
#include "gameplay/level/SetCarPositionNode.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

using namespace engine;

class TownTrafficTest : public levelrule::GeneratedLevelTest {
protected:
    void SetUp() override {
        GeneratedLevelTest::SetUp();
        GameLayers::Apply();
        TrafficRandom::Seed(7);
        ModeInfo::GetSington()->set_nowModeType(ModeTypes::FreeMode1);
        // The ride's first-entry tip (it stops the game until tapped) was seen in an earlier run.
        PlayerPrefs::SetInt(SetCarPositionNode::kFirstEnterFreemodeKey, 1);
    }
    void TearDown() override {
        ModeInfo::GetSington()->set_nowModeType(ModeTypes::LevelMode);
        GeneratedLevelTest::TearDown();
    }
    // Horizontal distance from `p` to the nearest lane (the polylines through the road points) or
    // junction crossing (a lane's last point to the first points of its continuations).
    static float DistanceToLanes(const Vector3& p) {
        std::map<Transform*, std::vector<Vector3>> lanes;
        std::vector<std::pair<Vector3, Vector3>> legs;
        for (SplineNode* n : FindObjectsOfType<SplineNode>(true)) {
            lanes[n->transform()->parent()].push_back(n->transform()->position());
            if (auto* info = n->GetComponent<TrafficPointInfo>())
                for (auto& next : info->nextSegments)
                    if (next) legs.push_back({n->transform()->position(), next->transform()->position()});
        }
        for (auto& [parent, pts] : lanes)
            for (size_t i = 0; i + 1 < pts.size(); ++i) legs.push_back({pts[i], pts[i + 1]});
        float best = std::numeric_limits<float>::max();
        for (auto& [a, b] : legs) {
            Vector3 ab = b - a, ap = p - a;
            ab.y = ap.y = 0;
            float t = ab.sqrMagnitude() > 0 ? std::clamp(Vector3::Dot(ap, ab) / ab.sqrMagnitude(), 0.0f, 1.0f) : 0;
            Vector3 d = ap - ab * t;
            best = std::min(best, std::hypot(d.x, d.z));
        }
        return best;
    }
};

TEST_F(TownTrafficTest, TrafficDrivesTheLanesAroundThePlayerAndRecoveryUsesTheLastPoint) {
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    Seconds(1.5);
    GameObject* car = rule->userCar.get();
    ASSERT_TRUE(car);
    ASSERT_TRUE(car->transform()->Find(NpcCar::kPlayerVolumeName)) << "the generated car carries the traffic volume";
    EasyTrafficSystem* traffic = rule->trafficSystem.get();
    ASSERT_TRUE(traffic);
    ASSERT_FALSE(FindObjectsOfType<CreatCarTrigger>().empty());
    auto* body = car->GetComponent<Rigidbody>();
    size_t most = 0;
    int checks = 0;
    // North along the spoke, through the central square and on up the north spoke.
    for (int i = 0; i < static_cast<int>(12 / levelrule::kStep); ++i) {
        Vector3 v = car->transform()->forward() * 7.0f;
        body->set_velocity(Vector3(v.x, body->velocity().y, v.z));
        Frames(1);
        if (i % 30) continue;
        int live = 0;
        Vector3 player = car->transform()->position();
        for (auto& h : traffic->npcList) {
            NpcCar* npc = h.get();
            if (!npc || npc->gameObject()->IsDestroyRequested()) continue;
            ++live;
            Vector3 at = npc->transform()->position();
            EXPECT_GT(at.y, -0.3f) << "a traffic car fell through the ground";
            if (npc->state == NpcCarState::run) EXPECT_LT(DistanceToLanes(at), 3.0f) << "off the lanes at " << at.x << ", " << at.z;
            EXPECT_LT(std::abs(at.x - player.x), 62.0f) << "left behind outside the volume";
            EXPECT_LT(std::abs(at.z - player.z), 62.0f) << "left behind outside the volume";
            ++checks;
        }
        EXPECT_LE(live, 10);
        most = std::max(most, static_cast<size_t>(live));
    }
    EXPECT_GT(most, 0u) << "no traffic spawned around the player";
    EXPECT_GT(checks, 0);

    // The pose the recovery uses is the last spawn point the car's probe crossed, one unit up.
    Vector3 pose = traffic->oldCarPosition;
    bool onPoint = false;
    for (CreatCarTrigger* p : FindObjectsOfType<CreatCarTrigger>())
        if (Vector3::Distance(p->transform()->position() + Vector3(0, 1, 0), pose) < 1e-3f) onPoint = true;
    EXPECT_TRUE(onPoint) << pose.x << ", " << pose.y << ", " << pose.z;
    EXPECT_GT(pose.z, 0) << "a point up the north spoke";
    rule->StartRecover();
    Frames(2);
    EXPECT_LT(Vector3::Distance(car->transform()->position(), pose), 0.2f);
    EXPECT_LT(body->velocity().magnitude(), 0.5f);
}

TEST_F(TownTrafficTest, HudMiniMapShowsTheTownsBlocksAndFollowsTheCar) {
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    Seconds(1.5);
    MiniMap* mini = MiniMap::single.get();
    ASSERT_TRUE(mini) << "the HUD carries the mini-map";
    GameObject* car = rule->userCar.get();
    ASSERT_TRUE(car);
    auto* point = car->GetComponent<MiniMapPoint>();
    ASSERT_TRUE(point && point->inMiniMapUI) << "the car's player point is on the map";
    EXPECT_EQ(point->type, MiniPointType::Player);
    RectTransform* map = mini->map.get();
    int blocks = static_cast<int>(FindObjectsOfType<MiniMapKuai>().size());
    ASSERT_GT(blocks, 0);
    for (int i = 0; i < blocks; ++i) {
        GameObject* child = map->GetChild(i)->gameObject();
        EXPECT_TRUE(child->name().rfind("Block", 0) == 0) << child->name() << ": blocks lie beneath the points";
    }
    EXPECT_EQ(map->GetChild(blocks)->gameObject(), point->inMiniMapUI->gameObject()) << "the player first of the points";
    EXPECT_FALSE(point->inMiniMapUI->raycastTarget()) << "icons never take touches";
    // The map scrolls and turns with the car.
    car->GetComponent<Rigidbody>()->set_velocity(car->transform()->forward() * 6.0f);
    Seconds(1);
    Frames(1);
    auto* icon = dynamic_cast<RectTransform*>(point->inMiniMapUI->transform());
    EXPECT_NEAR(map->anchoredPosition().x, -icon->anchoredPosition().x, 1e-3f);
    EXPECT_NEAR(map->anchoredPosition().y, -icon->anchoredPosition().y, 1e-3f);
    Vector3 c = car->transform()->position();
    EXPECT_NEAR(icon->anchoredPosition().y, c.z * mini->scale, 0.05f);
    EXPECT_NEAR(mini->center->localEulerAngles().z, car->transform()->eulerAngles().y, 0.1f);
}

TEST_F(TownTrafficTest, ThePlayCameraDrawsTrafficAndBuildingsOnlyWithinTheirDistances) {
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    ASSERT_TRUE(camera->gameObject()->GetComponent<CameraCullByDistanceWithLayer>());
    EXPECT_FLOAT_EQ(camera->layerCullDistances[GameLayers::NpcCar], 220);
    EXPECT_FLOAT_EQ(camera->layerCullDistances[GameLayers::Building], 900);
    EXPECT_FLOAT_EQ(camera->layerCullDistances[GameLayers::Road], 0) << "roads to the far plane";
}

TEST_F(TownTrafficTest, TheTrafficsObstacleRaysPassThroughAParkingZone) {
    // A level's parking zone, through the real step template: the traffic would stop before one
    // placed in a lane if its rays met the zone's centre trigger.
    ModeInfo::GetSington()->set_nowModeType(ModeTypes::LevelMode);
    Player()->set_nowlevel(7);
    ASSERT_TRUE(LoadIngame());
    GameObject* npc = Instantiate(Resources::Load<Template>("NpcCar/npc1"));
    ASSERT_TRUE(npc && npc->GetComponent<NpcCar>());
    const LayerMask barriers = npc->GetComponent<NpcCar>()->barrierLayer;
    npc->SetActive(false);
    ASSERT_NE(barriers.value, 0);
    std::vector<ParkCarArea*> zones = FindObjectsOfType<ParkCarArea>(true);
    ASSERT_FALSE(zones.empty());
    for (ParkCarArea* zone : zones) {
        zone->gameObject()->SetActive(true);
        Frames(1);
        ParkTriger* centre = zone->center.get();
        ASSERT_TRUE(centre);
        const Vector3 at = centre->transform()->position();
        // A short ray across the centre (clear of the garage walls), whatever the scene's setting
        // for queries and triggers.
        RaycastHit hit;
        const bool blocked = Physics::Raycast(at - Vector3(1, 0, 0), Vector3(1, 0, 0), &hit, 2, barriers,
                                              QueryTriggerInteraction::Collide);
        EXPECT_FALSE(blocked && hit.collider && hit.collider->transform() == centre->transform())
            << "the rays meet " << centre->gameObject()->name();
    }
}
