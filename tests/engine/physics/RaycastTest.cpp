/*
 * Checks what ray, line and sphere queries report about colliders in small hand-built scenes. A
 * test places shapes at known coordinates, casts along an axis and compares the hit with numbers
 * worked out from sizes and positions. Most scenes are stacked along y, with the ground's top at 0
 * and rays coming down from y = 10, so the expected object is the highest one that the mask,
 * trigger setting or active state lets through. Apart from the moving-body test, which steps the
 * simulation, and the deactivation test, which runs one frame first, queries follow scene changes
 * directly.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physicstest::kStep;
using physicstest::PhysicsTest;

namespace {

// Each kind is sized to reach about 1 from its centre along x, so one test can use the same
// expected numbers for them all. A name other than the first three takes the mesh branch: "Mesh"
// gives a non-convex cube, "ConvexMesh" a convex sphere.
GameObject* Shape(const std::string& kind, const Vector3& at) {
    GameObject* g = GameObject::Create(kind);
    g->transform()->set_position(at);
    if (kind == "Box") g->AddComponent<BoxCollider>()->set_size(Vector3(2, 2, 2));
    else if (kind == "Sphere") g->AddComponent<SphereCollider>()->set_radius(1);
    else if (kind == "Capsule") g->AddComponent<CapsuleCollider>()->set_radius(1);
    else {
        // The mesh is sized through the transform, so the collider has to follow the object's
        // scale.
        g->transform()->set_localScale(Vector3(2, 2, 2));
        auto* m = g->AddComponent<MeshCollider>();
        m->set_sharedMesh(Resources::Load<Mesh>(kind == "Mesh" ? "Primitive/Cube" : "Primitive/Sphere"));
        m->set_convex(kind == "ConvexMesh");
    }
    return g;
}
}  // namespace

class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, ReportsTheNearestHit) {
    GameObject* ground = Ground();
    StaticBox("Far", {0, -20, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(1, 10, 2), Vector3(0, -2, 0), &hit));  // the direction need not be unit
    // Distance is in world units, not in lengths of the direction vector: from y = 10 down to 0 is
    // 10, where counting the length-2 direction would give 5.
    EXPECT_NEAR(hit.distance, 10, 1e-3f);
    EXPECT_NEAR((hit.point - Vector3(1, 0, 2)).magnitude(), 0, 1e-3f);
    EXPECT_NEAR((hit.normal - Vector3(0, 1, 0)).magnitude(), 0, 1e-4f);
    EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.transform, ground->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    // A box has no triangles to name; a mesh collider reports an index of 0 or more.
    EXPECT_EQ(hit.triangleIndex, -1);
    // Short of the ground, or pointing away: nothing.
    EXPECT_FALSE(Physics::Raycast(Vector3(1, 10, 2), Vector3(0, -1, 0), &hit, 9.5f));
    EXPECT_FALSE(Physics::Raycast(Vector3(1, 10, 2), Vector3(0, 1, 0)));
    // The segment ends at y = -1, inside the ground; the next one ends at y = 1 and stops short of
    // it.
    EXPECT_TRUE(Physics::Linecast(Vector3(1, 10, 2), Vector3(1, -1, 2)));
    EXPECT_FALSE(Physics::Linecast(Vector3(1, 10, 2), Vector3(1, 1, 2)));
}

TEST_F(RaycastTest, BadRaysHitNothing) {
    // The ground lies under the origin, so a valid downward ray would hit it and a miss below
    // comes from the bad input alone.
    Ground();
    const float nan = std::nanf("");
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3(0, 0, 0)));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), nullptr, 0));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), nullptr, -5));
    EXPECT_FALSE(Physics::Raycast(Vector3(nan, 10, 0), Vector3(0, -1, 0)));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3(nan, -1, 0)));
    EXPECT_TRUE(Physics::RaycastAll(Vector3(0, 10, 0), Vector3(0, 0, 0)).empty());
    // A NaN radius gives an empty list, although the centre is on the ground's top face.
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 0, 0), nan).empty());
}

TEST_F(RaycastTest, LayerMasksChooseWhatIsSeen) {
    GameObject* ground = Ground();
    GameObject* crate = StaticBox("Crate", {0, 1, 0});
    crate->set_layer(8);
    GameObject* ghost = StaticBox("Ghost", {0, 3, 0});
    ghost->set_layer(2);  // "Ignore Raycast"
    struct Case {
        int mask;
        GameObject* expected;
    };
    // From above, the ray meets Ghost at y = 3.5, Crate at 1.5 and Ground at 0. The expected
    // object is the first of these whose layer bit is in the mask: clearing bits 8 and 2 leaves
    // Ground, and layer 9 has no object yet.
    const Case cases[] = {
        {Physics::DefaultRaycastLayers, crate},
        {Physics::AllLayers, ghost},
        {1 << 8, crate},
        {1 << 0, ground},
        {~(1 << 8) & ~(1 << 2), ground},
        {1 << 2, ghost},
        {1 << 9, nullptr},
        {0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        bool any = Physics::Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), &hit, Physics::kInfinity, c.mask);
        EXPECT_EQ(any, c.expected != nullptr);
        // The collider is read only after a reported hit, so a wrong result fails the check above
        // instead of going through an unset pointer.
        if (any && c.expected) {
            EXPECT_EQ(hit.collider->gameObject(), c.expected);
        }
    }
    // A layer changed at run time counts at once.
    crate->set_layer(9);
    RaycastHit hit;
    // The same mask found nothing in the table; it now finds the crate with no step or frame in
    // between.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), &hit, Physics::kInfinity, 1 << 9));
    EXPECT_EQ(hit.collider->gameObject(), crate);
}

TEST_F(RaycastTest, RaysIgnoreCollidersTheyStartInside) {
    for (const char* kind : {"Box", "Sphere", "Capsule", "ConvexMesh", "Mesh"}) {
        SCOPED_TRACE(kind);
        GameObject* shape = Shape(kind, {0, 0, 0});
        GameObject* wall = StaticBox("Wall", {5, 0, 0}, {1, 4, 4});
        RaycastHit hit;
        // From inside: straight through to the wall.
        ASSERT_TRUE(Physics::Raycast(Vector3(0.2f, 0.1f, 0), Vector3(1, 0, 0), &hit));
        EXPECT_EQ(hit.collider->gameObject(), wall);
        // The wall is 1 thick and centred at x = 5, so its near face is at 4.5, and 4.5 - 0.2 =
        // 4.3.
        EXPECT_NEAR(hit.distance, 4.3f, 1e-3f);
        auto all = Physics::RaycastAll(Vector3(0.2f, 0.1f, 0), Vector3(1, 0, 0));
        // The shape around the origin is left out of the full list too, not listed at distance 0.
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].collider->gameObject(), wall);
        // From outside: the shape, on its near face.
        ASSERT_TRUE(Physics::Raycast(Vector3(-5, 0, 0), Vector3(1, 0, 0), &hit));
        EXPECT_EQ(hit.collider->gameObject(), shape);
        // The tolerance is wider here because a sphere mesh is made of flat triangles, whose faces
        // can lie slightly inside the true radius.
        EXPECT_NEAR(hit.point.x, -1, 0.05f);
        EXPECT_LT(hit.normal.x, -0.9f);
        // The next kind is built at the same spot, so both objects must be gone before the loop
        // goes on.
        DestroyImmediate(shape);
        DestroyImmediate(wall);
    }
}

TEST_F(RaycastTest, ARayFromInsideACarSeesTheCarsOtherParts) {
    GameObject* car = DynamicBox("Car", {0, 0, 0});
    car->GetComponent<Rigidbody>()->set_useGravity(false);
    GameObject* roof = GameObject::Create("Roof");
    roof->transform()->SetParent(car->transform(), false);
    roof->transform()->set_localPosition(Vector3(0, 2, 0));
    auto* roofBox = roof->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 1, 0), &hit));
    EXPECT_EQ(hit.collider, roofBox);
    // The roof has no Rigidbody of its own, so the hit names the parent's body, and the transform
    // is that body's as well. Only the collider tells which part was struck.
    EXPECT_EQ(hit.rigidbody, car->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform, car->transform());
    // The ray starts inside the car's own box, which is skipped; the roof's underside is at 2 -
    // 0.5 = 1.5.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

TEST_F(RaycastTest, TriggersAreHitAsAsked) {
    Ground();
    GameObject* zone = StaticBox("Zone", {0, 2, 0}, {2, 2, 2}, true);
    struct Case {
        bool global;
        QueryTriggerInteraction query;
        bool hitsZone;
    };
    // The global flag decides only under UseGlobal. The last two rows set it against the query's
    // own choice, and the query wins.
    const Case cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, true},
        {false, QueryTriggerInteraction::UseGlobal, false},
        {false, QueryTriggerInteraction::Collide, true},
        {true, QueryTriggerInteraction::Ignore, false},
    };
    for (const Case& c : cases) {
        Physics::set_queriesHitTriggers(c.global);
        RaycastHit hit;
        // Some hit is expected in every row: the zone's top at y = 3 when triggers count,
        // otherwise the ground below it.
        ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), &hit, Physics::kInfinity,
                                     Physics::DefaultRaycastLayers, c.query));
        EXPECT_EQ(hit.collider->gameObject() == zone, c.hitsZone);
        // This small sphere sits well inside the zone and touches nothing else, so the count is 1
        // or 0 by the trigger rule alone.
        auto near = Physics::OverlapSphere(Vector3(0, 2, 0), 0.1f, Physics::AllLayers, c.query);
        EXPECT_EQ(near.size(), c.hitsZone ? 1u : 0u);
    }
}

TEST_F(RaycastTest, RaycastAllGivesOneHitPerColliderNearestFirst) {
    GameObject* floor = GameObject::Create("Floor");
    auto* mesh = floor->AddComponent<MeshCollider>();
    mesh->set_sharedMesh(Resources::Load<Mesh>("Primitive/Plane"));
    StaticBox("Low", {0, 1, 0});
    StaticBox("High", {0, 4, 0});
    // The distances are 5.5 for High, 8.5 for Low and 10 for Floor. The objects were created in
    // the opposite order, so creation order would fail the checks below.
    auto hits = Physics::RaycastAll(Vector3(0.2f, 10, 0.3f), Vector3(0, -1, 0));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "High");
    EXPECT_EQ(hits[1].collider->gameObject()->name(), "Low");
    EXPECT_EQ(hits[2].collider->gameObject()->name(), "Floor");
    EXPECT_NEAR(hits[2].distance, 10, 1e-3f);
    EXPECT_GE(hits[2].triangleIndex, 0);
}

TEST_F(RaycastTest, MovingBodiesAreFoundWhereTheyAreNow) {
    GameObject* dart = DynamicBox("Dart", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    auto* rb = dart->GetComponent<Rigidbody>();
    rb->set_useGravity(false);
    rb->set_velocity(Vector3(50, 0, 0));
    // At 50 m/s a step of 0.02 s moves the dart 1 m, so ten steps bring it to x = 10.
    for (int i = 0; i < 10; ++i) Physics::Simulate(kStep);
    float x = dart->transform()->position().x;
    EXPECT_NEAR(x, 10, 1e-3f);
    RaycastHit hit;
    // The dart reaches only 0.1 to each side of its centre, so a query using a pose even one step
    // old, 1 m behind, would miss it.
    ASSERT_TRUE(Physics::Raycast(Vector3(x, 5, 0), Vector3(0, -1, 0), &hit));
    EXPECT_EQ(hit.rigidbody, rb);
}

TEST_F(RaycastTest, OverlapSphereListsTouchingColliders) {
    GameObject* a = StaticBox("A", {0, 0, 0});
    StaticBox("Far", {10, 0, 0});
    GameObject* c = GameObject::Create("C");
    c->transform()->set_position(Vector3(1.2f, 0, 0));
    c->AddComponent<SphereCollider>()->set_radius(0.3f);
    c->set_layer(8);
    // The sphere covers x from 0.2 to 1.2. A ends at 0.5 and C starts at 0.9, so both overlap it,
    // while Far starts at 9.5.
    auto all = Physics::OverlapSphere(Vector3(0.7f, 0, 0), 0.5f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->gameObject(), a);
    EXPECT_EQ(all[1]->gameObject(), c);
    auto masked = Physics::OverlapSphere(Vector3(0.7f, 0, 0), 0.5f, 1 << 8);
    ASSERT_EQ(masked.size(), 1u);
    EXPECT_EQ(masked[0]->gameObject(), c);
    EXPECT_TRUE(Physics::CheckSphere(Vector3(10, 0, 0), 0.1f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(5, 0, 0), 0.5f));
}

// Hiding an object must take its colliders out of the queries in the same call, with no frame or
// physics step in between (the ground snap hides its object, casts, and shows it again).
TEST_F(RaycastTest, ADeactivatedObjectLeavesRayQueriesAtOnce) {
    Ground();
    GameObject* crate = StaticBox("Crate", {0, 1, 0}, {2, 2, 2});
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = StaticBox("Child", {0, 4, 0}, {2, 2, 2});
    child->transform()->SetParent(parent->transform(), true);
    Frames(1);
    auto hitsOf = [] {
        std::vector<std::string> names;
        // A range of 20 from y = 10 reaches y = -10, well past the ground's top.
        for (const RaycastHit& h : Physics::RaycastAll(Vector3(0, 10, 0), Vector3(0, -1, 0), 20))
            names.push_back(h.collider->gameObject()->name());
        // Sorting by name makes these checks about which objects are hit, not about their order.
        std::sort(names.begin(), names.end());
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(hitsOf(), (Names{"Child", "Crate", "Ground"}));
    crate->SetActive(false);
    EXPECT_EQ(hitsOf(), (Names{"Child", "Ground"}));
    RaycastHit hit;
    // Starts in the gap between the crate's top at y = 2 and the child's underside at 3, so a
    // crate still present would be hit before the ground.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 2.5f, 0), Vector3(0, -1, 0), &hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Ground");
    parent->SetActive(false);  // through the hierarchy as well
    EXPECT_EQ(hitsOf(), (Names{"Ground"}));
    // Showing the objects again must also take effect at once, since no frame runs before the next
    // query.
    crate->SetActive(true);
    parent->SetActive(true);
    EXPECT_EQ(hitsOf(), (Names{"Child", "Crate", "Ground"}));
    // A disabled collider on an active object is gone at once too.
    crate->GetComponent<BoxCollider>()->set_enabled(false);
    EXPECT_EQ(hitsOf(), (Names{"Child", "Ground"}));
}
