/*
 * Runs emitters on the CPU: Play resets the cycle, Update hands the frame's step to Simulate, and
 * Simulate emits from the rate and the bursts, then ages, moves and removes particles and refits
 * the bounds. RenderSystem reads the result through WorldBounds and AppendInstances. When a cycle
 * ends by itself, _playing stays set until the last particle has died, while Stop clears it at
 * once. The storage order of particles carries no meaning.
 */
#include "engine/render/ParticleSystem.hpp"

#include "engine/render/RenderSystem.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Time.hpp"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {
// Visits this object's emitters below `transform` (children first level down, depth first).
template <typename F>
void ForEachChildSystem(const engine::Transform& transform, F&& f) {
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        engine::Transform& child = transform.GetChild(i);
        // The callbacks pass false for withChildren, because this walk already reaches every
        // level; passing true would visit deeper emitters repeatedly.
        if (auto* system = child.GetComponent<ParticleSystem>()) f(*system);
        ForEachChildSystem(child, f);
    }
}
} // namespace

float ParticleSystem::NextRandom() noexcept {
    // splitmix64: every emitter has its own sequence, so effects never disturb the game's
    // shared random generator.
    std::uint64_t z = (_rng += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, as many as a float holds exactly, so the quotient cannot round up to
    // 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Awake() {
    // Seeding from the instance id gives emitters in one scene different sequences. It must come
    // before Play, whose emission draws on it.
    _rng = InstanceId() * 0x2545F4914F6CDD1Dull;
    if (Settings.PlayOnAwake) Play(false);
}

void ParticleSystem::OnEnable() {
    RenderSystem::For(GameObject().Runtime())->Register(*this);
}

void ParticleSystem::OnDisable() {
    if (auto system = RenderSystem::Find(GameObject().Runtime())) system->Unregister(*this);
}

void ParticleSystem::Update() {
    Simulate(engine::Time::DeltaTime());
}

void ParticleSystem::Play(bool withChildren) {
    _particles.reserve(Settings.MaxParticles);
    // Simulate walks the bursts with a single index and stops at the first one not yet due, so
    // they have to be in time order.
    std::sort(Settings.Bursts.begin(), Settings.Bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.Time < b.Time; });
    _time = 0.0f;
    _delay = std::max(0.0f, Settings.StartDelay);
    _emitCarry = 0.0f;
    _nextBurst = 0;
    _playing = true;
    _emitting = true;
    if (withChildren) ForEachChildSystem(Transform(), [](ParticleSystem& s) { s.Play(false); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    _emitting = false;
    _playing = false;
    if (clear) _particles.clear();
    UpdateBounds();
    if (withChildren) ForEachChildSystem(Transform(), [clear](ParticleSystem& s) { s.Stop(false, clear); });
}

void ParticleSystem::Clear(bool withChildren) {
    _particles.clear();
    UpdateBounds();
    if (withChildren) ForEachChildSystem(Transform(), [](ParticleSystem& s) { s.Clear(false); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // Looks at _emitting rather than _playing: an emitter waiting out its start delay counts as
    // alive, and so does a stopped one with particles left.
    if (_emitting || !_particles.empty()) return true;
    if (!withChildren) return false;
    bool alive = false;
    ForEachChildSystem(Transform(), [&alive](ParticleSystem& s) { alive = alive || s.IsAlive(false); });
    return alive;
}

void ParticleSystem::Emit(std::uint32_t count) {
    // Requests beyond MaxParticles are dropped, not postponed.
    for (std::uint32_t i = 0; i < count && _particles.size() < Settings.MaxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // A direction uniform on the sphere.
    const float z = RandomRange(-1.0f, 1.0f);
    const float angle = RandomRange(0.0f, 6.2831853f);
    // Height z is uniform and the circle's radius at that height follows from it, which spreads
    // directions evenly instead of crowding the poles. The max keeps rounding from handing sqrt a
    // negative number.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const glm::vec3 direction(r * std::cos(angle), r * std::sin(angle), z);
    // The cube root spreads the starting points evenly through the sphere's volume; a plain random
    // factor would bunch them at the centre.
    const float radius = Settings.ShapeRadius * std::cbrt(NextRandom());
    Particle p;
    p.Position = Transform().Position() + direction * radius;
    p.Velocity = direction * RandomRange(Settings.SpeedMin, Settings.SpeedMax);
    p.Age = 0.0f;
    p.Lifetime = std::max(1e-3f, RandomRange(Settings.LifetimeMin, Settings.LifetimeMax));
    p.Size = RandomRange(Settings.SizeMin, Settings.SizeMax);
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    if (_emitting) {
        float step = dt;
        if (_delay > 0.0f) {
            _delay -= step;
            // The part of the step left after the delay still counts for emission. With 0.1 s of
            // delay left and a step of 0.25, _delay becomes -0.15 and 0.15 s are emitted.
            step = _delay < 0.0f ? -_delay : 0.0f;
            if (_delay < 0.0f) _delay = 0.0f;
        }
        if (step > 0.0f) {
            _time += step;
            // Fractions of a particle carry over between steps. At 10 per second and steps of 0.04
            // s the carry goes 0.4, 0.8, 1.2; the third step emits one and keeps 0.2.
            _emitCarry += Settings.RateOverTime * step;
            const auto fromRate = static_cast<std::uint32_t>(_emitCarry);
            _emitCarry -= static_cast<float>(fromRate);
            Emit(fromRate);
            // The lower limit also guarantees that the loop below makes progress, since each turn
            // takes the duration off _time.
            const float duration = std::max(1e-3f, Settings.Duration);
            for (;;) {
                // One turn per cycle touched by this step, so a long step skips no burst. With
                // duration 1, _time at 2.3 finishes two cycles, each with its remaining bursts,
                // and goes on at 0.3 in the third.
                const float cycleEnd = std::min(_time, duration);
                while (_nextBurst < Settings.Bursts.size() && Settings.Bursts[_nextBurst].Time <= cycleEnd)
                    Emit(Settings.Bursts[_nextBurst++].Count);
                if (_time < duration) break;
                if (!Settings.Looping) {
                    _emitting = false;
                    break;
                }
                _time -= duration;
                _nextBurst = 0;
            }
        }
    }
    // Emission comes first: a particle born during this step lives through it, so that a burst
    // at the cycle's start and one emitted by hand age alike.
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) {
            // The last particle fills the gap and has not been stepped yet, so the index stays
            // where it is.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.Velocity += Settings.Gravity * dt;
        if (Settings.Drag > 0.0f) p.Velocity /= (1.0f + Settings.Drag * dt);
        p.Position += p.Velocity * dt;
        ++i;
    }

    if (!_emitting && _particles.empty()) _playing = false;
    UpdateBounds();
}

void ParticleSystem::UpdateBounds() {
    if (_particles.empty()) {
        _bounds = {Transform().Position(), glm::vec3(0.0f)};
        return;
    }
    glm::vec3 min = _particles[0].Position, max = min;
    float largest = 0.0f;
    for (const Particle& p : _particles) {
        min = glm::min(min, p.Position);
        max = glm::max(max, p.Position);
        largest = std::max(largest, p.Size);
    }
    // Bounds cover the sprites and not just their centres: half the largest start size, enlarged
    // when particles grow with age.
    const glm::vec3 pad(largest * 0.5f * std::max(1.0f, Settings.EndSizeFactor));
    _bounds = Bounds::FromMinMax(min - pad, max + pad);
}

void ParticleSystem::AppendInstances(std::vector<ParticleInstance>& out) const {
    for (const Particle& p : _particles) {
        // Simulate removes particles once their age reaches the lifetime, so t stays below 1, and
        // Spawn's minimum lifetime rules out division by zero.
        const float t = p.Age / p.Lifetime;
        out.push_back({p.Position, p.Size * (1.0f + (Settings.EndSizeFactor - 1.0f) * t),
                       Color::Lerp(Settings.StartColor, Settings.EndColor, t)});
    }
}

} // namespace engine::render
