#pragma once
// Billboard particles: emitted at a rate from a cone along the object's forward, moved by their
// speed and gravity, coloured and sized from start to end over their lifetime, drawn as
// camera-facing quads with `material` (transparent). The simulation runs in Update whether or not
// anything draws it, so headless runs keep the same particles. Random choices come from a seeded
// generator: a run repeats exactly.
// Template fields: duration, loop, playOnAwake, startDelay, startLifetime, startSpeed, startSize,
// startColor, endColor (multiplies startColor at death), endSize (multiplies startSize at death),
// gravityModifier, maxParticles, emissionRate, shapeAngle, shapeRadius, simulationSpace (0 Local,
// 1 World), useUnscaledTime, randomSeed, lengthScale, material.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    // 0 at birth, 1 at death.
    float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class ParticleSystem : public Behaviour {
    PR_TYPE(ParticleSystem, Behaviour)
public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    float endSize = 1;
    float gravityModifier = 0;
    int maxParticles = 1000;
    float emissionRate = 10;  // particles per second
    float shapeAngle = 25;    // half-angle of the emission cone, degrees
    float shapeRadius = 1;    // radius of the emitting disc
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    bool useUnscaledTime = false;
    int randomSeed = 1;
    // 0 draws each particle as a camera-facing square; above 0 as a streak along its motion,
    // lengthScale times its size long (rain).
    float lengthScale = 0;
    // The emission module's switch: while off a playing system makes no new particles (the
    // living ones carry on); turning it back on resumes the rate without a burst.
    bool emissionEnabled = true;
    std::shared_ptr<Material> material;

    void Play();
    // Stops emitting; living particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Pause();
    // Play or stop this system and every particle system under its object (active or not).
    void PlayWithChildren();
    void StopWithChildren(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits now, whatever the state.
    void Emit(int count);
    // Advances the simulation by `seconds` at once (in steps of at most 1/30 s).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return isPlaying() && emissionEnabled && (loop || time_ < duration); }
    // Playing, or particles still alive.
    bool IsAlive() const { return isPlaying() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle now.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // World position and velocity of a particle.
    Vector3 WorldPosition(const Particle& p) const;
    Vector3 WorldVelocity(const Particle& p) const;
    // World-space box around the living particles.
    Bounds bounds() const;

    // Enabled particle systems on active objects, in the order they were enabled.
    static std::vector<ParticleSystem*> allSystems();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Step(float dt);
    void EmitOne();
    float Random01();
    bool playing_ = false;
    bool paused_ = false;
    bool seeded_ = false;
    float time_ = 0;
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    uint32_t rng_ = 1;
    std::vector<Particle> particles_;
};

}  // namespace engine
