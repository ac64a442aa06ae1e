// Stepping N boxes resting in columns on a ground box (kept awake, so every step solves their
// contacts): through the engine (a frame with one fixed step: transform sync, Bullet, pose
// write-back, contact callbacks) against bare Bullet stepping the same bodies, in the same run.
// The engine runs report the share of their time spent inside Bullet. The "AmongStatics" cases
// add M still colliders without a rigidbody (posts in groups of 50 under a parent, as a town's
// pieces are), away from the boxes, on both sides: the engine's work per step should not grow
// with things that do not move.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr int kColumnHeight = 4;
constexpr int kWarmUpSteps = 100;

// Box i of n: columns on a grid, 1.5 m apart, four boxes high.
btVector3 Spot(int i) {
    int column = i / kColumnHeight, level = i % kColumnHeight;
    int x = column % 16, z = column / 16;
    return btVector3(x * 1.5f, 0.5f + level * 1.0f, z * 1.5f);
}

// Post j of m: a grid of thin posts beyond the columns, 2 m apart.
btVector3 PostSpot(int j) { return btVector3(40 + (j % 100) * 2.0f, 1, (j / 100) * 2.0f); }

void BuildEngineScene(int n, int statics = 0) {
    Engine::Get().ResetForTests(kStep);  // one fixed step per frame
    Log::SetStderr(false);
    PhysicsSystem::Install(Engine::Get());
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->set_position(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->set_size(Vector3(200, 1, 200));
    for (int i = 0; i < n; ++i) {
        btVector3 p = Spot(i);
        GameObject* box = GameObject::Create("Box");
        box->transform()->set_position(Vector3(p.x(), p.y(), p.z()));
        box->AddComponent<BoxCollider>();
        auto* rb = box->AddComponent<Rigidbody>();
        rb->set_sleepThreshold(0);  // never sleeps: every step does the full work
    }
    GameObject* group = nullptr;
    for (int j = 0; j < statics; ++j) {
        if (j % 50 == 0) group = GameObject::Create("Posts");
        btVector3 p = PostSpot(j);
        GameObject* post = GameObject::Create("Post");
        post->transform()->SetParent(group->transform(), false);
        post->transform()->set_position(Vector3(p.x(), p.y(), p.z()));
        post->AddComponent<BoxCollider>()->set_size(Vector3(0.3f, 2, 0.3f));
    }
    for (int i = 0; i < kWarmUpSteps; ++i) Engine::Get().RunFrame();
}

struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(100, 0.5f, 100)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape postShape{btVector3(0.15f, 1, 0.15f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit BareWorld(int n, int statics = 0) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Still objects' boxes are not refreshed every step (the engine's world does the same).
        if (statics > 0) world.setForceUpdateAllAabbs(false);
        boxShape.setMargin(0.04f);
        auto add = [&](btCollisionShape* shape, float mass, const btVector3& at) {
            btVector3 inertia(0, 0, 0);
            if (mass > 0) shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
            ci.m_startWorldTransform.setOrigin(at);
            auto body = std::make_unique<btRigidBody>(ci);
            body->setSleepingThresholds(0, 0);
            body->setFriction(0.7746f);  // the pair gets 0.6, as the engine's default materials average to
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        };
        add(&groundShape, 0, btVector3(0, -0.5f, 0));
        for (int i = 0; i < n; ++i) add(&boxShape, 1, Spot(i));
        for (int j = 0; j < statics; ++j) add(&postShape, 0, PostSpot(j));
        for (int i = 0; i < kWarmUpSteps; ++i) world.stepSimulation(kStep, 0, kStep);
    }
    ~BareWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
};

}  // namespace

static void EngineStep(benchmark::State& state, int n, int statics) {
    BuildEngineScene(n, statics);
    using Clock = std::chrono::steady_clock;
    auto& stats = PhysicsSystem::stats();
    double inBullet = 0, total = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Engine::Get().RunFrame();
        total += std::chrono::duration<double>(Clock::now() - t0).count();
        inBullet += stats.lastSimulationSeconds;
    }
    state.counters["bullet_share"] = total > 0 ? inBullet / total : 0;
    state.counters["engine_us_per_step"] = (total - inBullet) / static_cast<double>(state.iterations()) * 1e6;
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Get().Shutdown();
    PhysicsSystem::Uninstall();
}

static void BM_EngineStepBoxes(benchmark::State& state) { EngineStep(state, static_cast<int>(state.range(0)), 0); }
BENCHMARK(BM_EngineStepBoxes)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_EngineStepBoxesAmongStatics(benchmark::State& state) {
    EngineStep(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_EngineStepBoxesAmongStatics)->Args({100, 2000})->Args({100, 8000})->Unit(benchmark::kMicrosecond);

static void BM_BareBulletStepBoxes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BareWorld bare(n);
    for (auto _ : state) bare.world.stepSimulation(kStep, 0, kStep);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BareBulletStepBoxes)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_BareBulletStepBoxesAmongStatics(benchmark::State& state) {
    BareWorld bare(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) bare.world.stepSimulation(kStep, 0, kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareBulletStepBoxesAmongStatics)->Args({100, 2000})->Args({100, 8000})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
