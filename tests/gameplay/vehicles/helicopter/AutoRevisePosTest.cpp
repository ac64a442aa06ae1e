// The landing-point correction: the walk over the points in order, the 50-unit reach, the drop
// of 10 units and the closing log line.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/vehicles/AutoRevisePos.h"
#include "tests/support/EngineTest.h"

using namespace engine;

class AutoRevisePosTest : public testsupport::EngineTest {};

TEST_F(AutoRevisePosTest, WalksThePointsAndSnapsWithinReach) {
    struct Case {
        const char* what;
        std::vector<float> pointsX;  // landing points on the x axis; the object stands at x 0
        bool isDrop;
        std::optional<Vector3> lands;  // none: stays where it is
    } cases[] = {
        {"the nearer of two", {30, 10}, false, Vector3(10, 0, 0)},
        // The walk keeps the last point nearer than the one before it, not the nearest of all.
        {"last nearer than its predecessor", {5, 40, 20}, false, Vector3(20, 0, 0)},
        {"only point within reach", {49}, false, Vector3(49, 0, 0)},
        {"only point out of reach", {50}, false, std::nullopt},
        {"the chosen point out of reach", {10, 80, 60}, false, std::nullopt},
        {"dropped 10 lower", {10}, true, Vector3(10, -10, 0)},
        {"no points", {}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        GameObject* heli = GameObject::Create("Heli");
        auto* revise = heli->AddComponent<AutoRevisePos>();
        revise->isDrop = c.isDrop;
        for (float x : c.pointsX) {
            Transform* p = GameObject::Create("Park")->transform();
            p->set_position(Vector3(x, 0, 0));
            revise->parkpos.emplace_back(p);
        }
        revise->AutoResvise();
        const Vector3 expected = c.lands.value_or(Vector3::zero());
        EXPECT_LT(Vector3::Distance(heli->transform()->position(), expected), 1e-4f);
        EXPECT_EQ(log.Count("不需要修正"), c.lands ? 0 : 1);
        EXPECT_EQ(log.Count("修正位置完毕"), 1);
        Destroy(heli);
    }
}

TEST_F(AutoRevisePosTest, AMissingPointIsPassedOver) {
    GameObject* heli = GameObject::Create("Heli");
    auto* revise = heli->AddComponent<AutoRevisePos>();
    Transform* gone = GameObject::Create("Gone")->transform();
    Transform* kept = GameObject::Create("Kept")->transform();
    kept->set_position(Vector3(0, 0, 20));
    revise->parkpos = {gone, kept};
    DestroyImmediate(gone->gameObject());
    revise->AutoResvise();
    EXPECT_EQ(heli->transform()->position(), Vector3(0, 0, 20));
}
