#pragma once
// ScreenButtons: what the player does when the level is not in play: it sits through a
// full-screen ad and taps its close button once it may (a rewarded one only after its reward),
// and on the death screen it reads the screen for a moment, then takes the rewarded respawn while
// one is offered, else restarts the level; a tutorial card that stops the game is read and its
// Resume tapped. Taps go through the platform's input queue.
#include "engine/runtime/Fwd.hpp"

#include <cstdint>

namespace app::autoplay {

class ScreenButtons {
public:
    explicit ScreenButtons(engine::Runtime& runtime) : _runtime(runtime) {}

    // True while a full-screen ad stands over the game.
    bool HandleAd();
    // True while a tutorial card that holds the game still is up; it is read, then resumed.
    bool HandleTutorialPause(engine::Scene& scene);
    // One frame on the death screen.
    void HandleDeathScreen(engine::Scene& scene);
    // Back in play: the next death screen is read anew.
    void LeftDeathScreen() noexcept { _deathFrames = 0; }

    std::int32_t Respawns() const noexcept { return _respawns; }
    std::int32_t Restarts() const noexcept { return _restarts; }

private:
    engine::Runtime& _runtime;
    int _deathFrames = 0;
    int _adFrames = 0;
    int _tutorialFrames = 0;
    std::int32_t _respawns = 0, _restarts = 0;
};

} // namespace app::autoplay
