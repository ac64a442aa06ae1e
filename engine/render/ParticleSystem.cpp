/*
 * Simulates particles on the CPU. Update and Simulate feed time to Step, which first ages and
 * moves the living particles, then turns the emission rate into a whole number of new ones for
 * Emit. EmitOne gives a new particle its start on the cone's disc, drawing from the seeded
 * Random01. Play, Pause and Stop set the flags and timers that Step acts on. ColorOf, SizeOf,
 * WorldPosition and WorldVelocity work out a particle's current look and place from its age and
 * the simulation space.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/EnabledList.h"

namespace engine {
namespace {
EnabledList<ParticleSystem>& Systems() {
    static EnabledList<ParticleSystem> list;
    return list;
}
constexpr float kGravity = -9.81f;
constexpr float kMaxStep = 1.0f / 30.0f;
}  // namespace

PR_REGISTER(ParticleSystem) {
    type.Field("duration", &ParticleSystem::duration);
    type.Field("loop", &ParticleSystem::loop);
    type.Field("playOnAwake", &ParticleSystem::playOnAwake);
    type.Field("startDelay", &ParticleSystem::startDelay);
    type.Field("startLifetime", &ParticleSystem::startLifetime);
    type.Field("startSpeed", &ParticleSystem::startSpeed);
    type.Field("startSize", &ParticleSystem::startSize);
    type.Field("startColor", &ParticleSystem::startColor);
    type.Field("endColor", &ParticleSystem::endColor);
    type.Field("endSize", &ParticleSystem::endSize);
    type.Field("gravityModifier", &ParticleSystem::gravityModifier);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
    type.Field("emissionRate", &ParticleSystem::emissionRate);
    type.Field("shapeAngle", &ParticleSystem::shapeAngle);
    type.Field("shapeRadius", &ParticleSystem::shapeRadius);
    type.Field("simulationSpace", &ParticleSystem::simulationSpace);
    type.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    type.Field("randomSeed", &ParticleSystem::randomSeed);
    type.Field("lengthScale", &ParticleSystem::lengthScale);
    type.Field("material", &ParticleSystem::material);
    type.Field("emissionEnabled", &ParticleSystem::emissionEnabled);
    type.Method("Play", &ParticleSystem::Play);
    type.Method("Pause", &ParticleSystem::Pause);
    type.Method("Clear", &ParticleSystem::Clear);
    type.Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { Systems().Add(this); }
void ParticleSystem::OnDisable() { Systems().Remove(this); }
std::vector<ParticleSystem*> ParticleSystem::allSystems() { return Systems().Live(); }

// A paused system resumes with its time, delay and emission fraction intact, a playing one is left
// alone, and a stopped one starts a new cycle. Particles left from an earlier run are kept.
void ParticleSystem::Play() {
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    emitCarry_ = 0;
    delayLeft_ = std::max(0.0f, startDelay);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    paused_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::PlayWithChildren() {
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) ps->Play();
}

void ParticleSystem::StopWithChildren(bool clear) {
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) ps->Stop(clear);
}

// Ignored unless playing, so paused_ implies playing_; Play() relies on that when it resumes by
// clearing the one flag.
void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

// Seeded on the first draw, so a later change of randomSeed has no effect. Zero is excluded
// because xorshift would stay at zero for good. The top 24 bits fit a float exactly, giving values
// from 0 up to but not including 1.
float ParticleSystem::Random01() {
    if (!seeded_) {
        rng_ = static_cast<uint32_t>(randomSeed) * 2654435761u + 1u;
        if (rng_ == 0) rng_ = 1;
        seeded_ = true;
    }
    // xorshift32: small, fast, the same on every machine.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    // A point on the emitting disc; like a cone, the further out, the more it leans outwards.
    float a = Random01() * 2 * Mathf::PI, u = std::sqrt(Random01());
    // The clamp keeps the tangent finite near 90 degrees. At 25 degrees spread is about 0.466, so
    // a particle born on the rim leans 25 degrees and one at the centre goes straight ahead.
    float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
    float radius = std::max(0.0f, shapeRadius);
    Vector3 localPos(std::cos(a) * u * radius, std::sin(a) * u * radius, 0);
    Vector3 localDir = Vector3(std::cos(a) * u * spread, std::sin(a) * u * spread, 1).normalized();
    Particle p;
    p.lifetime = std::max(1e-3f, startLifetime);
    if (simulationSpace == ParticleSystemSimulationSpace::World) {
        const Transform* t = transform();
        p.position = t->TransformPoint(localPos);
        p.velocity = t->TransformDirection(localDir) * startSpeed;
    } else {
        p.position = localPos;
        p.velocity = localDir * startSpeed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0) return;
    // Gravity pulls down in world space; local particles get it turned into their space.
    Vector3 g(0, kGravity * gravityModifier, 0);
    if (simulationSpace == ParticleSystemSimulationSpace::Local && gravityModifier != 0)
        g = transform()->InverseTransformDirection(g);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Overwrites the dead particle with the last one, which is cheap but changes the
            // order. i stays put so that the particle moved into this slot is aged in this step
            // too.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // The living particles have moved by now, so a stopped system still lets them finish; what
    // follows is emission and the cycle clock.
    if (!isPlaying()) return;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // The part of the step beyond the delay counts for emission: with 0.1 s of delay left and
        // dt 0.25, 0.15 s remain.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    float cycle = std::max(duration, 1e-3f);
    float emitTime = dt;
    // Without loop, emission ends with the cycle: at time_ 4.9 of 5 and dt 0.25, 0.1 s counts.
    // Past the end the outer max gives 0.
    if (!loop) emitTime = std::max(0.0f, std::min(dt, cycle - time_));
    if (!emissionEnabled) emitTime = 0;
    // The fraction carries over, so short frames lose nothing: 10 per second at dt 0.25 gives 2.5,
    // so 2 now, then 3.0, so 3 next time.
    emitCarry_ += std::max(0.0f, emissionRate) * emitTime;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    time_ += dt;
    // A loop wraps and keeps the excess; a one-shot system goes on playing until its last particle
    // has died.
    if (time_ >= cycle) {
        if (loop) time_ = std::fmod(time_, cycle);
        else if (particles_.empty()) {
            time_ = cycle;
            playing_ = false;
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    while (seconds > 0) {
        float dt = std::min(seconds, kMaxStep);
        Step(dt);
        seconds -= dt;
    }
}

void ParticleSystem::Update() {
    if (paused_) return;
    Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return startColor * Color::Lerp(Color::white(), endColor, p.normalizedAge());
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return startSize * Mathf::Lerp(1.0f, endSize, p.normalizedAge());
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSystemSimulationSpace::World ? p.position : transform()->TransformPoint(p.position);
}

Vector3 ParticleSystem::WorldVelocity(const Particle& p) const {
    return simulationSpace == ParticleSystemSimulationSpace::World ? p.velocity : transform()->TransformDirection(p.velocity);
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Bounds(transform()->position(), Vector3::zero());
    // Size runs linearly between these two values, so the larger one bounds it at any age.
    float biggest = std::max(startSize, startSize * endSize);
    Bounds b(WorldPosition(particles_[0]), Vector3::zero());
    for (const Particle& p : particles_) b.Encapsulate(WorldPosition(p));
    b.Expand(biggest);
    return b;
}

}  // namespace engine
