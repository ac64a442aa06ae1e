#pragma once
// Shared pieces of the physics tests: a fixture with the simulation installed, builders for
// common bodies, and a component that records every trigger and collision callback it gets.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineTest.h"

namespace physicstest {

// The simulation's fixed step, as the frame runs it.
inline constexpr float kStep = 0.02f;
// Steps the simulation directly, `n` fixed steps (no frames in between).
inline void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::Physics::Simulate(kStep);
}

class PhysicsTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs frames for `seconds` of game time (the fixed steps inside them).
    void Simulate(double seconds) { RunFor(seconds); }

    // A static box collider.
    engine::GameObject* Ground(const engine::Vector3& center = {0, -0.5f, 0}, const engine::Vector3& size = {100, 1, 100});
    // A box with a Rigidbody (dynamic unless kinematic).
    engine::GameObject* DynamicBox(const std::string& name, const engine::Vector3& position,
                                   const engine::Vector3& size = {1, 1, 1}, float mass = 1, bool kinematic = false);
    engine::GameObject* StaticBox(const std::string& name, const engine::Vector3& position,
                                  const engine::Vector3& size = {1, 1, 1}, bool trigger = false);
};

// One line per callback: "TriggerEnter other", "CollisionStay other", ...
class ContactRecorder : public engine::MonoBehaviour {
    PR_TYPE(ContactRecorder, engine::MonoBehaviour)
public:
    std::vector<std::string> events;
    std::vector<engine::Collision> collisions;  // copies of what OnCollisionEnter got
    // Optional reaction, run after recording an event of this name ("TriggerEnter", ...).
    std::string reactTo;
    std::function<void(engine::Collider*)> reaction;

    void OnTriggerEnter(engine::Collider* other) override { Record("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider* other) override { Record("TriggerStay", other); }
    void OnTriggerExit(engine::Collider* other) override { Record("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& c) override {
        collisions.push_back(c);
        Record("CollisionEnter", c.collider);
    }
    void OnCollisionStay(const engine::Collision& c) override {
        lastStay = c;
        Record("CollisionStay", c.collider);
    }
    engine::Collision lastStay;
    void OnCollisionExit(const engine::Collision& c) override { Record("CollisionExit", c.collider); }

    int Count(const std::string& what) const;
    // The events without the Stay lines, for checking order.
    std::vector<std::string> Changes() const;

private:
    void Record(const std::string& what, engine::Collider* other);
};

}  // namespace physicstest
