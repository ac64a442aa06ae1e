// Particle simulation (which runs headless, with or without a renderer): emission rate and cap,
// lifetimes, stopping, one-shot systems, gravity, pausing, time scale and repeatable randomness.
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;

// Runs particle systems through simulated time and compares counts, ages, velocities and positions
// with values worked out by hand. Make adds the component to an active object, so the system is
// already playing when its fields are set; the tests change fields first and then advance frames.
// Tests that follow a single particle use a rate of 0 and Emit(1), which leaves one known particle
// to read. One clock drives the systems in a test, so an earlier one keeps ageing while a later
// one is tried.
class ParticleSystemTest : public rendertest::AssetFolderTest {
protected:
    ParticleSystem* Make(float rate = 10, float lifetime = 5) {
        auto* go = GameObject::Create("fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->emissionRate = rate;
        ps->startLifetime = lifetime;
        return ps;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = Make(30, 0.5f);  // plays on awake
    EXPECT_TRUE(ps->isPlaying());
    RunFor(1.0);
    // After the first half second, births and deaths balance at rate x lifetime.
    EXPECT_NEAR(ps->particleCount(), 15, 1);
    for (const Particle& p : ps->particles()) EXPECT_LT(p.age, 0.5f + 1e-4f);

    ParticleSystem* capped = Make(1000, 5);
    capped->maxParticles = 40;
    // Half a second at 1000 per second would give 500 births, and a 5 s lifetime lets none die, so
    // 40 can only come from the cap.
    RunFor(0.5);
    EXPECT_EQ(capped->particleCount(), 40);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndTheLastParticlesFinishTheirLives) {
    ParticleSystem* ps = Make(60, 0.5f);
    RunFor(0.3);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // About 60 x 0.3 = 18 particles are alive here, as none has reached 0.5 s yet.
    int left = ps->particleCount();
    EXPECT_GT(left, 0);
    EXPECT_TRUE(ps->IsAlive());
    Frames(1);
    EXPECT_LE(ps->particleCount(), left);
    // 0.6 s outlasts the 0.5 s lifetime, so even a particle born just before Stop has died.
    RunFor(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    RunFor(0.2);
    // Passing true drops the living particles at once, where the plain Stop above let them finish.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, OneShotSystemEmitsForItsDurationOnly) {
    ParticleSystem* ps = Make(20, 0.25f);
    ps->loop = false;
    ps->duration = 1;
    RunFor(1.0);
    EXPECT_TRUE(ps->isPlaying());
    // Births end at about 1 s and the last of those particles die by about 1.25 s, so 1.5 s is
    // past both.
    RunFor(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StartDelayAndPlayOnAwake) {
    auto* go = GameObject::Create("fx");
    // The object is inactive while the component is added, so playOnAwake can be cleared before
    // the system wakes.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    go->SetActive(true);
    RunFor(0.5);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->startDelay = 0.5f;
    ps->emissionRate = 100;
    ps->Play();
    // 0.45 s is still inside the 0.5 s delay; the next 0.2 s reaches 0.65 s, which leaves 0.15 s x
    // 100 = about 15 births.
    RunFor(0.45);
    EXPECT_EQ(ps->particleCount(), 0);
    RunFor(0.2);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityBendsTheFlightInWorldSpace) {
    ParticleSystem* ps = Make(0, 10);
    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    // Zero radius and angle take the random spread away, so the particle starts at the object and
    // flies straight along its forward axis.
    ps->shapeRadius = 0;
    ps->shapeAngle = 0;
    ps->startSpeed = 2;
    ps->gravityModifier = 1;
    ps->transform()->set_position(Vector3(5, 10, 0));
    ps->transform()->set_eulerAngles(Vector3(0, 90, 0));  // forward is +x
    ps->Emit(1);
    RunFor(1.0);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.x, 2, 1e-3f);
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-2f);
    // 5 + 2 x 1 s = 7. The fall is about 9.81 / 2 = 4.9, and the next check asks for 4.5 to leave
    // room for stepping by frames.
    EXPECT_NEAR(ps->WorldPosition(p).x, 7, 1e-2f);
    EXPECT_LT(ps->WorldPosition(p).y, 10 - 4.5f);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheirObject) {
    ParticleSystem* ps = Make(0, 10);
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->Emit(1);
    Frames(1);
    // The object moves after the last frame, so the position must be worked out from the current
    // transform when it is asked for.
    ps->transform()->set_position(Vector3(0, 3, 0));
    EXPECT_EQ(ps->WorldPosition(ps->particles()[0]), Vector3(0, 3, 0));
    EXPECT_EQ(ps->bounds().center, Vector3(0, 3, 0));
}

TEST_F(ParticleSystemTest, ColourAndSizeGoFromStartToEndOverALife) {
    ParticleSystem* ps = Make(0, 2);
    ps->startColor = Color(1, 0.5f, 0, 1);
    ps->endColor = Color(1, 1, 1, 0);
    ps->startSize = 2;
    ps->endSize = 0.5f;
    ps->Emit(1);
    RunFor(1.0);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.normalizedAge(), 0.5f, 1e-3f);
    EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 1e-3f);
    EXPECT_NEAR(ps->ColorOf(p).g, 0.5f, 1e-3f);
    EXPECT_NEAR(ps->SizeOf(p), 1.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, PauseFreezesAndTimeScaleRulesUnlessUnscaled) {
    ParticleSystem* ps = Make(0, 10);
    ps->Emit(1);
    Frames(1);
    float age = ps->particles()[0].age;
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    RunFor(0.5);
    EXPECT_EQ(ps->particles()[0].age, age);
    ps->Play();
    EXPECT_FALSE(ps->isPaused());

    // The scale drops to 0 before another frame runs, so the age saved before the pause is still
    // the one to expect.
    Time::set_timeScale(0);
    Frames(10);
    EXPECT_EQ(ps->particles()[0].age, age);
    ps->useUnscaledTime = true;
    // Six frames adding 0.1 s means a test frame of 1/60 s.
    Frames(6);
    EXPECT_NEAR(ps->particles()[0].age, age + 0.1f, 1e-4f);
    // The scale is engine-wide rather than a field of this system, so it is put back.
    Time::set_timeScale(1);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    ParticleSystem* a = Make(50, 3);
    ParticleSystem* b = Make(50, 3);
    ParticleSystem* c = Make(50, 3);
    c->randomSeed = 99;
    RunFor(1.0);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    // Keeps the loop below from passing with next to nothing to compare.
    ASSERT_GT(a->particleCount(), 10);
    bool allSame = true, anyDifferent = false;
    for (int i = 0; i < a->particleCount(); ++i) {
        allSame = allSame && a->particles()[i].position.Equals(b->particles()[i].position);
        anyDifferent = anyDifferent || !a->particles()[i].position.Equals(c->particles()[i].position);
    }
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(anyDifferent);
}

TEST_F(ParticleSystemTest, FieldsComeFromTemplates) {
    WriteAsset("FX/Smoke.json", R"({"name": "Smoke", "components": [{"type": "ParticleSystem", "fields": {
        "emissionRate": 5, "startLifetime": 2, "startSize": 0.3, "startColor": [0.5, 0.5, 0.5, 0.8],
        "loop": false, "duration": 3, "gravityModifier": -0.1, "simulationSpace": 1, "maxParticles": 50}}]})");
    GameObject* go = Instantiate(Resources::Load<Template>("FX/Smoke"));
    auto* ps = go->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->emissionRate, 5);
    EXPECT_FALSE(ps->loop);
    EXPECT_EQ(ps->simulationSpace, ParticleSystemSimulationSpace::World);
    EXPECT_EQ(ps->maxParticles, 50);
    EXPECT_EQ(log.Lines().size(), 0u);
    // No frame has run since Instantiate, so the rate of 5 has added nothing and the count is
    // exactly the 3 sent here.
    go->SendMessage("Emit", Variant(3));
    EXPECT_EQ(ps->particleCount(), 3);
}
