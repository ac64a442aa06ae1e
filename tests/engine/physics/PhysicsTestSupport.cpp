/*
 * Builds the scene pieces the physics tests share and keeps a text log of contact callbacks. The
 * fixture puts the simulation into the engine before a test and takes it out afterwards, while the
 * builders return boxes already placed in the scene. The recorder turns a callback into one line
 * of text, which tests can count or compare in order.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSystem.h"

PR_REGISTER(physicstest::ContactRecorder) {}

namespace physicstest {

using namespace engine;

void PhysicsTest::SetUp() {
    EngineTest::SetUp();
    PhysicsSystem::Install(Engine::Get());
    LayerMask::ResetLayerNames();
}

void PhysicsTest::TearDown() {
    EngineTest::TearDown();
    PhysicsSystem::Uninstall();
}

// With the default arguments the box spans y -1 to 0, so its top face lies at y = 0.
GameObject* PhysicsTest::Ground(const Vector3& center, const Vector3& size) {
    GameObject* g = GameObject::Create("Ground");
    g->transform()->set_position(center);
    g->AddComponent<BoxCollider>()->set_size(size);
    return g;
}

GameObject* PhysicsTest::DynamicBox(const std::string& name, const Vector3& position, const Vector3& size, float mass,
                                    bool kinematic) {
    GameObject* g = GameObject::Create(name);
    g->transform()->set_position(position);
    g->AddComponent<BoxCollider>()->set_size(size);
    auto* rb = g->AddComponent<Rigidbody>();
    rb->set_mass(mass);
    rb->set_isKinematic(kinematic);
    return g;
}

GameObject* PhysicsTest::StaticBox(const std::string& name, const Vector3& position, const Vector3& size, bool trigger) {
    GameObject* g = GameObject::Create(name);
    g->transform()->set_position(position);
    auto* box = g->AddComponent<BoxCollider>();
    box->set_size(size);
    box->set_isTrigger(trigger);
    return g;
}

void ContactRecorder::Record(const std::string& what, Collider* other) {
    // Stored before the reaction runs, so a reaction that reads the list finds its own event in
    // it.
    events.push_back(what + " " + (other ? other->gameObject()->name() : std::string("null")));
    if (reaction && what == reactTo) reaction(other);
}

int ContactRecorder::Count(const std::string& what) const {
    // rfind at position 0 matches only the start of a line: "TriggerEnter" counts those events for
    // any object, "TriggerEnter Box" also counts "TriggerEnter Box2".
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const std::string& e) { return e.rfind(what, 0) == 0; }));
}

std::vector<std::string> ContactRecorder::Changes() const {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.find("Stay") == std::string::npos) out.push_back(e);
    return out;
}

}  // namespace physicstest
