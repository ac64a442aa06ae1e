#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
int& HookId() {
    static int id = 0;
    return id;
}
}  // namespace

void PhysicsSystem::Install(Engine& engine) {
    Uninstall();
    auto& world = physics_detail::PhysicsWorld::Get();
    world.ResetIfEmpty();
    world.ResetSettings();
    world.stats = PhysicsSystem::Stats();
    HookId() = engine.AddHook(FramePhase::PhysicsStep, [] {
        physics_detail::PhysicsWorld::Get().Step(Time::fixedDeltaTime());
    });
}

void PhysicsSystem::Uninstall() {
    if (HookId() != 0) Engine::Get().RemoveHook(HookId());
    HookId() = 0;
}

bool PhysicsSystem::installed() { return HookId() != 0; }

const PhysicsSystem::Stats& PhysicsSystem::stats() { return physics_detail::PhysicsWorld::Get().stats; }

}  // namespace engine
