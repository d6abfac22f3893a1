#pragma once
// A particle emitter simulated on the CPU in game time and drawn as instanced, camera-facing
// soft sprites. Emission: a rate over time and bursts at set times of each cycle (Duration
// seconds, repeated when Looping). Each particle starts at the emitter (inside a sphere of
// ShapeRadius) flying outwards at a random start speed, lives a random start lifetime, and its
// size and colour follow its age from start to end. Particles live in world space: moving the
// emitter leaves the flying ones behind.
//
// Play/Stop/IsAlive act on the child emitters too unless told otherwise. Stop ends emission and
// lets the living particles finish; Clear removes them. Storage is reserved for MaxParticles
// at Play, so a running emitter allocates nothing per frame.
#include "engine/render/Bounds.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/IRenderBackend.hpp"
#include "engine/runtime/Component.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine::render {

class RenderSystem;

struct ParticleBurst {
    float Time = 0.0f; // seconds into the cycle
    std::uint32_t Count = 10; // particles emitted at once
};

struct ParticleSettings {
    float Duration = 1.0f;
    bool Looping = false;
    bool PlayOnAwake = true;
    float StartDelay = 0.0f;
    float LifetimeMin = 0.6f, LifetimeMax = 1.0f;
    float SpeedMin = 1.0f, SpeedMax = 3.0f;
    float SizeMin = 0.2f, SizeMax = 0.4f;
    float EndSizeFactor = 0.0f; // size at the end of life, as a factor of the start size
    Color StartColor = Color::White();
    Color EndColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    float RateOverTime = 0.0f; // particles per second while emitting
    std::vector<ParticleBurst> Bursts;
    float ShapeRadius = 0.1f;
    glm::vec3 Gravity{0.0f}; // world units / s^2
    float Drag = 0.0f; // velocity *= 1 / (1 + Drag * dt)
    std::uint32_t MaxParticles = 256;
    ParticleBlend Blend = ParticleBlend::Additive;
};

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings) : Settings(std::move(settings)) {}

    // Change before Play; MaxParticles is read at Play.
    ParticleSettings Settings;

    // Starts (or restarts) a cycle from time 0.
    void Play(bool withChildren = true);
    // Ends emission; living particles finish their lives (and are removed at once when
    // `clear` is set).
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every living particle.
    void Clear(bool withChildren = true);
    // Emits `count` particles now (within MaxParticles).
    void Emit(std::uint32_t count);

    bool IsPlaying() const noexcept { return _playing; }
    // Still emitting or with living particles (here or, with `withChildren`, below).
    bool IsAlive(bool withChildren = true) const;
    std::uint32_t ParticleCount() const noexcept { return static_cast<std::uint32_t>(_particles.size()); }
    // Seconds into the current cycle.
    float Time() const noexcept { return _time; }

    // Advances by `dt` seconds of game time (Update calls it with the frame's step).
    void Simulate(float dt);
    // World bounds of the living particles (empty extents when none).
    const Bounds& WorldBounds() const noexcept { return _bounds; }
    // Appends the living particles as instances for drawing.
    void AppendInstances(std::vector<ParticleInstance>& out) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class RenderSystem;

    struct Particle {
        glm::vec3 Position;
        glm::vec3 Velocity;
        float Age;
        float Lifetime;
        float Size;
    };
    float NextRandom() noexcept; // [0, 1)
    float RandomRange(float min, float max) noexcept { return min + (max - min) * NextRandom(); }
    void Spawn();
    void UpdateBounds();

    std::vector<Particle> _particles;
    Bounds _bounds;
    std::uint64_t _rng = 0;
    float _time = 0.0f;
    float _delay = 0.0f;
    float _emitCarry = 0.0f;
    std::size_t _nextBurst = 0;
    std::int32_t _systemIndex = -1;
    bool _playing = false;
    bool _emitting = false;
};

} // namespace engine::render
