#pragma once
// FlightModel: the player's idea of how the bubble flies, in the game's own terms, so a throw can
// be tried in the head before the finger moves. The bubble flies by the game's flight model
// (zem::quellar::model::BubbleFlight: no weight, a heavy drag and a pull towards the middle inside
// a volume, only the fall in the air, a volume noticing the bubble one step late); the walls stop
// it sideways, or let it through when it meets them too fast. Things that move (allies, hurdles)
// are where their MotionTrack says they will be. A flight ends when an ally holds the bubble for a
// moment, a hurdle or its arrows touch it, the darkness takes it, the end line is reached, or it
// comes back down into the volume it left.
#include "app/autoplay/Shaft.hpp"
#include "game/model/BubbleFlight.hpp"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace app::autoplay {

struct FlightStart {
    glm::vec2 Position{0.0f};
    glm::vec2 Velocity{0.0f};
    int Holder = -1; // the volume the bubble is in, -1 in the air
    glm::vec2 Force{0.0f}; // a jump's or a push's force, applied in the first step
    // A flight that falls below this in the air can land nowhere worth having: it ends there.
    float GiveUpBelow = -1e9f;
    // A point whose nearest approach is measured (the ally a throw that lands nowhere aims at).
    glm::vec2 Watch{0.0f, 1e9f};
};

struct FlightOutcome {
    // Wall: met too fast to be stopped (the bubble may pass through and leave the shaft).
    enum class End : std::uint8_t { Caught, Finished, Hurdle, Dark, FellBack, Lost, Wall };
    End How = End::Lost;
    int Volume = -1; // the ally that holds the bubble (Caught, FellBack)
    float Seconds = 0.0f; // game seconds until the end
    float LowestY = 0.0f; // the lowest the bubble came
    float Closest = 1e9f; // the nearest it came to the start's Watch point
    // True when it ends at the end line or in an ally standing higher than `fromY` (the ally
    // the flight began in).
    bool Succeeded(float fromY, const Shaft& shaft) const noexcept;
};

class FlightModel {
public:
    // How long an ally must hold the bubble to count as a catch, and the longest flight tried.
    static constexpr float HoldSeconds = 0.4f;
    static constexpr float LongestFlight = 8.0f;
    static constexpr float Step = zem::quellar::model::BubbleFlight::Step;
    // How near a flight may pass a hurdle or its arrows: the bubble counts this much larger for
    // them (endless levels 101-150, seed 1: no margin left five levels at 4-5 respawns with most
    // touches on planned throws; 0.1 and 0.3 were worse than 0.2, which left none above 3).
    static constexpr float HurdleMargin = 0.2f;

    FlightModel();
    // Takes the frame's view: where each volume will be over the next seconds. Volumes far from
    // the bubble are left out.
    void Prepare(const Shaft& shaft);
    FlightOutcome Fly(const FlightStart& start) const;
    // True when a hurdle or its arrows will touch a bubble staying at `at` within `seconds`
    // (an arrow wall sweeping through the ally it waits in).
    bool HitWhileStaying(glm::vec2 at, float seconds) const;

private:
    // What the triggers see where a step begins (it takes effect after the step): the volume that
    // then holds the bubble (an index into _near, -1 in the air), or a hurdle touched (a volume's
    // index, -1 for none), which ends the flight.
    struct Sight {
        int Holder;
        int Hurdle;
    };
    Sight See(glm::vec2 p, int step, int holder) const;
    // Stops the bubble at the wall it meets; false when it meets it too fast to be stopped.
    bool HoldAtWall(zem::quellar::model::BubbleFlight::Body& bubble) const;
    static constexpr int Steps = static_cast<int>(LongestFlight / Step) + 1;
    glm::vec2 Where(std::size_t near, int step) const noexcept;

    const Shaft* _shaft = nullptr;
    // Indices of the volumes near enough to matter, and their places per step (moving ones only).
    std::vector<int> _near;
    std::vector<int> _path; // per near volume: the first of its Steps places in _places, or -1
    std::vector<glm::vec2> _places;
    struct Band {
        float Low, High;
    };
    std::vector<Band> _bands;
    mutable std::vector<std::uint8_t> _overlapping;
};

} // namespace app::autoplay
