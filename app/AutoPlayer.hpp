#pragma once
// AutoPlayer: the app's --autoplay. A patient player that plays through the real input path: it
// looks at what a player sees (autoplay::ShaftObserver: the allies with their elements, shapes
// and motion, the hurdles, the walls, the darkness, the bubble's flight), tries throws in its
// head (autoplay::FlightModel, the game's own handling) and swipes on the input panel in the
// direction that lands safest in the highest ally it can reach (autoplay::AimPlanner). It waits
// while no throw is safe (a moving ally out of place, a hurdle in the way) unless waiting is
// worse (the ally running out, the darkness coming up). In the air it watches the flight and,
// when it would miss, pushes once more in the direction that saves it. It picks the element of
// the ally it will land in with the keys 1 to 4 while flying, and matches the ally it sits in.
// On the death screen it takes the respawn while one is offered, else restarts the level; it sits
// through the ads and closes them once it may (autoplay::ScreenButtons). It never moves the
// bubble or changes a model: its touches and keys go into the platform's input queue like a
// replay's.
#include "app/autoplay/FlightModel.hpp"
#include "app/autoplay/PanelSwipe.hpp"
#include "app/autoplay/ScreenButtons.hpp"
#include "app/autoplay/ShaftObserver.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/rx/Subscription.hpp"

#include <cstdint>

namespace app {

class AutoPlayer {
public:
    explicit AutoPlayer(engine::Runtime& runtime);

    // Jumps from a volume (pushes in the air are counted apart).
    std::int32_t Launches() const noexcept { return _launches; }
    std::int32_t Pushes() const noexcept { return _pushes; }
    std::int32_t Respawns() const noexcept { return _buttons.Respawns(); }
    std::int32_t Restarts() const noexcept { return _buttons.Restarts(); }
    // Times the level ended in the death screen.
    std::int32_t Deaths() const noexcept { return _deaths; }

private:
    void Frame();
    void Play(engine::Scene& scene);
    // The swipe under way: its next frame.
    void ContinueSwipe();
    void InVolume(engine::Scene& scene);
    void InAir(engine::Scene& scene);
    void PickElement(autoplay::Element element);
    bool Slingshot(engine::Scene& scene) const;

    engine::Runtime& _runtime;
    autoplay::ShaftObserver _observer;
    autoplay::FlightModel _model;
    autoplay::PanelSwipe _swipe;
    autoplay::ScreenButtons _buttons;
    bool _swipeIsPush = false;
    glm::vec2 _aim{0.0f, 1.0f};
    // Frames since the bubble came to the volume it is in, and since it left one.
    int _framesHeld = 0;
    int _framesFlying = 0;
    int _pushesThisFlight = 0;
    int _lastPushFrame = -1000;
    int _keyCooldown = 0;
    // The height of the ally the bubble last sat in: a landing counts when it is higher.
    float _fromY = 0.0f;
    bool _dead = false;
    bool _finished = false;
    // Whether the level being played is the tutorial.
    bool _playingTutorial = false;
    // Where the level being played began, for its line in the log.
    double _levelStart = 0.0;
    std::int32_t _levelDeaths = 0, _levelRespawns = 0, _levelRestarts = 0, _levelLaunches = 0, _levelPushes = 0;
    std::int32_t _launches = 0, _pushes = 0, _deaths = 0;
    engine::Subscription _hook;
};

} // namespace app
