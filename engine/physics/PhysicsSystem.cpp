/*
 * Connects the one physics world to the engine's frame through three hooks: one steps the
 * simulation, one puts stepped poses back at input time and one shows blended poses in the tween
 * phase. Their ids live in function statics, with 0 for none, and Install removes the earlier
 * hooks first so a second call cannot make the world step twice.
 */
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
int (&InterpolationHooks())[2] {
    static int ids[2] = {0, 0};
    return ids;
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
    // Interpolated poses: put back before anything of the next frame runs, shown after Update.
    InterpolationHooks()[0] = engine.AddHook(FramePhase::Input, [] {
        physics_detail::PhysicsWorld::Get().RestoreSteppedPoses();
    }, -100000);
    InterpolationHooks()[1] = engine.AddHook(FramePhase::Tweens, [] {
        const float step = Time::fixedDeltaTime();
        // At time 1.03 with the last fixed time at 1.02 and a step of 0.02, alpha is 0.5: halfway
        // between the last two stepped poses.
        const float alpha = step > 0 ? static_cast<float>((Time::timeAsDouble() - Time::fixedTimeAsDouble()) / step) : 1;
        physics_detail::PhysicsWorld::Get().ShowInterpolatedPoses(alpha);
    }, -100000);
}

void PhysicsSystem::Uninstall() {
    if (HookId() != 0) Engine::Get().RemoveHook(HookId());
    HookId() = 0;
    for (int& id : InterpolationHooks()) {
        if (id != 0) Engine::Get().RemoveHook(id);
        id = 0;
    }
    physics_detail::PhysicsWorld::Get().RestoreSteppedPoses();
}

bool PhysicsSystem::installed() { return HookId() != 0; }

const PhysicsSystem::Stats& PhysicsSystem::stats() { return physics_detail::PhysicsWorld::Get().stats; }

}  // namespace engine
