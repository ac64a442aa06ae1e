#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Resources.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physicstest::kStep;
using physicstest::PhysicsTest;

namespace {

// Does a ray straight down at (x, z) hit `target`?
bool HitsDown(float x, float z, const GameObject* target) {
    RaycastHit hit;
    if (!Physics::Raycast(Vector3(x, 50, z), Vector3(0, -1, 0), &hit)) return false;
    return hit.collider && hit.collider->gameObject() == target;
}

GameObject* WithShape(const std::string& kind, const Vector3& scale) {
    GameObject* g = GameObject::Create(kind);
    g->transform()->set_localScale(scale);
    if (kind == "Box") g->AddComponent<BoxCollider>();
    else if (kind == "Sphere") g->AddComponent<SphereCollider>();
    else if (kind == "CapsuleX") {
        auto* c = g->AddComponent<CapsuleCollider>();
        c->set_direction(0);
        c->set_height(2);
    } else if (kind == "ConvexMesh" || kind == "Mesh") {
        auto* m = g->AddComponent<MeshCollider>();
        m->set_sharedMesh(Resources::Load<Mesh>("Primitive/Cube"));
        m->set_convex(kind == "ConvexMesh");
    }
    return g;
}
}  // namespace

class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, ShapesFollowTheObjectsScale) {
    struct Case {
        const char* kind;
        Vector3 scale;
        float inside, outside;  // x offsets where a downward ray should and should not hit
    };
    const Case cases[] = {
        {"Box", {4, 1, 1}, 1.9f, 2.1f},
        {"Sphere", {3, 3, 3}, 1.4f, 1.6f},        // radius 0.5 * 3
        {"Sphere", {1, 3, 1}, 1.4f, 1.6f},        // the largest axis scales the radius
        {"CapsuleX", {2, 1, 1}, 1.9f, 2.1f},      // height 2 along x, doubled
        {"ConvexMesh", {4, 1, 1}, 1.9f, 2.1f},
        {"Mesh", {4, 1, 1}, 1.9f, 2.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameObject* g = WithShape(c.kind, c.scale);
        EXPECT_TRUE(HitsDown(c.inside, 0, g));
        EXPECT_FALSE(HitsDown(c.outside, 0, g));
        DestroyImmediate(g);
    }
}

TEST_F(ColliderTest, ChangingAShapeRebuildsIt) {
    GameObject* g = StaticBox("Box", {0, 0, 0});
    auto* box = g->GetComponent<BoxCollider>();
    EXPECT_FALSE(HitsDown(1.5f, 0, g));
    box->set_size(Vector3(4, 1, 1));
    EXPECT_TRUE(HitsDown(1.5f, 0, g));
    box->set_center(Vector3(10, 0, 0));
    EXPECT_FALSE(HitsDown(1.5f, 0, g));
    EXPECT_TRUE(HitsDown(11.5f, 0, g));
    g->transform()->set_rotation(Quaternion::Euler(0, 90, 0));  // the offset centre swings to -z
    EXPECT_TRUE(HitsDown(0, -10, g));
}

TEST_F(ColliderTest, BoundsAreWorldBoxesAndEmptyWhileDisabled) {
    GameObject* g = GameObject::Create("Box");
    g->transform()->set_position(Vector3(1, 2, 3));
    g->transform()->set_localScale(Vector3(2, 2, 2));
    auto* box = g->AddComponent<BoxCollider>();
    box->set_size(Vector3(1, 2, 3));
    Bounds b = box->bounds();
    EXPECT_EQ(b.center, Vector3(1, 2, 3));
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));
    g->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
    EXPECT_NEAR((box->bounds().size() - Vector3(6, 4, 2)).magnitude(), 0, 1e-4f);

    auto* sphere = g->AddComponent<SphereCollider>();
    sphere->set_radius(1);
    EXPECT_NEAR((sphere->bounds().size() - Vector3(4, 4, 4)).magnitude(), 0, 1e-4f);

    box->set_enabled(false);
    EXPECT_EQ(box->bounds().size(), Vector3());
}

TEST_F(ColliderTest, AttachedRigidbodyIsTheNearestAbove) {
    GameObject* car = DynamicBox("Car", {0, 0, 0});
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(car->transform(), false);
    auto* panel = body->AddComponent<BoxCollider>();
    GameObject* trailer = GameObject::Create("Trailer");
    trailer->transform()->SetParent(body->transform(), false);
    auto* trailerRb = trailer->AddComponent<Rigidbody>();
    auto* hitch = trailer->AddComponent<BoxCollider>();
    GameObject* loose = StaticBox("Loose", {10, 0, 0});

    EXPECT_EQ(panel->attachedRigidbody(), car->GetComponent<Rigidbody>());
    EXPECT_EQ(hitch->attachedRigidbody(), trailerRb);
    EXPECT_EQ(loose->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // Without its body the panel is static.
    DestroyImmediate(car->GetComponent<Rigidbody>());
    EXPECT_EQ(panel->attachedRigidbody(), nullptr);
    EXPECT_EQ(hitch->attachedRigidbody(), trailerRb);
    // A body added later takes the colliders below it.
    auto* rb = car->AddComponent<Rigidbody>();
    EXPECT_EQ(panel->attachedRigidbody(), rb);
}

TEST_F(ColliderTest, ChildCollidersMoveWithTheirBody) {
    Ground();
    GameObject* car = GameObject::Create("Car");
    car->transform()->set_position(Vector3(0, 3, 0));
    car->AddComponent<Rigidbody>();
    GameObject* left = GameObject::Create("Left");
    left->transform()->SetParent(car->transform(), false);
    left->transform()->set_localPosition(Vector3(-1, 0, 0));
    left->AddComponent<BoxCollider>();
    GameObject* right = GameObject::Create("Right");
    right->transform()->SetParent(car->transform(), false);
    right->transform()->set_localPosition(Vector3(1, 0, 0));
    right->AddComponent<BoxCollider>();
    Simulate(4);
    // Both halves rest on the ground: the body's origin sits half a box up, level.
    EXPECT_NEAR(car->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(left->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(right->transform()->position().y, 0.5f, 0.02f);
    EXPECT_TRUE(HitsDown(1, 0, right));
    EXPECT_TRUE(HitsDown(-1, 0, left));
    // Moving a child on its body moves that part.
    right->transform()->set_localPosition(Vector3(3, 0, 0));
    EXPECT_TRUE(HitsDown(3, 0, right));
}

// The simulation follows only what moved, so every way of moving a still collider must reach it:
// its own pose, an ancestor's (after many quiet steps), a new parent, and a sleeping body
// placed by game code. Each case is checked by a ray at the old and the new spot.
TEST_F(ColliderTest, StillCollidersFollowEveryKindOfMove) {
    Ground();
    GameObject* town = GameObject::Create("Town");
    GameObject* street = GameObject::Create("Street");
    street->transform()->SetParent(town->transform(), false);
    GameObject* post = StaticBox("Post", {0, 1, 0});
    post->transform()->SetParent(street->transform(), true);
    GameObject* lamp = StaticBox("Lamp", {10, 1, 0});
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    elsewhere->transform()->set_position(Vector3(-20, 0, 0));
    GameObject* crate = DynamicBox("Crate", {20, 0.5f, 0});
    Simulate(3);  // the crate settles and sleeps
    EXPECT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());
    struct Case {
        const char* what;
        std::function<void()> move;
        GameObject* target;
        Vector2 from, to;
    };
    const Case cases[] = {
        {"its own pose", [&] { post->transform()->set_position(Vector3(2, 1, 0)); }, post, {0, 0}, {2, 0}},
        {"the grandparent", [&] { town->transform()->Translate(Vector3(0, 0, 5)); }, post, {2, 0}, {2, 5}},
        {"the parent turned", [&] { street->transform()->RotateAround(Vector3(2, 0, 5), Vector3(0, 1, 0), 90); },
         post, {2, 5}, {2, 5}},
        {"a new parent that then moves", [&] {
             lamp->transform()->SetParent(elsewhere->transform(), true);
             elsewhere->transform()->Translate(Vector3(0, 0, 7));
         }, lamp, {10, 0}, {10, 7}},
        {"a sleeping body placed", [&] { crate->transform()->set_position(Vector3(20, 0.5f, 9)); }, crate, {20, 0}, {20, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Simulate(0.5);  // quiet steps first
        c.move();
        if (c.from.x != c.to.x || c.from.y != c.to.y) {
            EXPECT_FALSE(HitsDown(c.from.x, c.from.y, c.target));
        }
        EXPECT_TRUE(HitsDown(c.to.x, c.to.y, c.target));
        Simulate(0.1);
        EXPECT_TRUE(HitsDown(c.to.x, c.to.y, c.target)) << "after steps";
    }
}

TEST_F(ColliderTest, MeshCollidersUseTheMeshFilterAndCarryBodies) {
    // A static floor from the built-in plane (10 x 10, facing up), read off its MeshFilter.
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshFilter>()->set_sharedMesh(Resources::Load<Mesh>("Primitive/Plane"));
    floor->AddComponent<MeshCollider>();
    // A convex cube on a dynamic body.
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->set_position(Vector3(0.3f, 2, -0.2f));
    auto* mc = crate->AddComponent<MeshCollider>();
    mc->set_sharedMesh(Resources::Load<Mesh>("Primitive/Cube"));
    mc->set_convex(true);
    crate->AddComponent<Rigidbody>();
    Simulate(4);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
    // The plane has one side: a ray from below passes through.
    EXPECT_TRUE(HitsDown(4, 4, floor));
    EXPECT_FALSE(Physics::Raycast(Vector3(4, -5, 4), Vector3(0, 1, 0), nullptr, 10));
}

TEST_F(ColliderTest, MeshColliderWithoutAMeshIsInertAndSaysSo) {
    GameObject* g = GameObject::Create("Empty");
    g->AddComponent<MeshCollider>();
    Physics::Simulate(kStep);
    EXPECT_FALSE(HitsDown(0, 0, g));
    EXPECT_EQ(log.Count("MeshCollider has no mesh to collide with"), 1);
    // Giving it a mesh later makes it solid.
    g->GetComponent<MeshCollider>()->set_sharedMesh(Resources::Load<Mesh>("Primitive/Cube"));
    EXPECT_TRUE(HitsDown(0, 0, g));
}
