#pragma once
// AutoPlayer: the app's --autoplay. A patient player that plays through the real input path: it
// looks at what a player sees (the allies with their elements, the darkness, where the bubble
// sits), waits until the bubble rests in its ally, picks the next ally above, aims a drag on the
// input panel at it (along the drag in the push modes, against it with the slingshot), and picks
// the target's element with the keys 1 to 4 as soon as the bubble is on its way. On the death
// screen it takes the respawn while one is offered, else restarts the level; it sits through the
// ads that come and closes them once it may. It never moves the
// bubble or changes a model: its touches and keys go into the platform's input queue like a
// replay's.
//
// The aim is a throw: the launch speed the level's jump leaves an ally with, the world's gravity,
// and the lower of the two arcs through the target's centre; when the bubble comes back to the
// ally it left, the next throws try angles on either side of that aim, further each time. It does
// not yet wait for moving allies or steer around hurdles.
#include "engine/rx/Subscription.hpp"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Runtime;
class Scene;
class Transform;
} // namespace engine

namespace app {

class AutoPlayer {
public:
    explicit AutoPlayer(engine::Runtime& runtime);

    std::int32_t Launches() const noexcept { return _launches; }
    std::int32_t Respawns() const noexcept { return _respawns; }
    std::int32_t Restarts() const noexcept { return _restarts; }

private:
    enum class Phase : std::uint8_t { Waiting, Pressed, Dragged, Flying };

    void Frame();
    // True while a full-screen ad is up (it is closed once it may be).
    bool OnAd();
    void Play(engine::Scene& scene);
    void OnDeathScreen(engine::Scene& scene);

    engine::Runtime& _runtime;
    Phase _phase = Phase::Waiting;
    int _framesInPhase = 0;
    int _restingFrames = 0;
    glm::vec2 _press{0.0f};
    glm::vec2 _drag{0.0f};
    // The ally the last jump left and the one it aimed at (their transforms, to know where the
    // bubble came down), and the aim's correction learnt from jumps that fell back.
    const engine::Transform* _from = nullptr;
    const engine::Transform* _target = nullptr;
    int _misses = 0;
    int _elementKey = 0;
    int _deathFrames = 0;
    int _adFrames = 0;
    std::int32_t _launches = 0, _respawns = 0, _restarts = 0;
    engine::Subscription _hook;
};

} // namespace app
