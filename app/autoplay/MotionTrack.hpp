#pragma once
// MotionTrack: what a watching player learns of one moving thing (an ally gliding across the
// shaft, a sweeping zig-zag, an arrow wall): its last positions over game time, from which it
// tells the speed and the swing, and where the thing will be a little later. Things in this
// game swing to and fro (a sine); once a swing has been seen clearly enough to tell its pace,
// the forecast follows the swing, before that it extends the current speed and bend. A swing is
// known once it has turned twice: the turns give its ends (so its middle and reach) and half its
// period.
#include <glm/vec2.hpp>

#include <array>
#include <cstdint>

namespace app::autoplay {

class MotionTrack {
public:
    // Forgets the past: the thing was just placed (a pooled object reused).
    void Reset() noexcept;
    void Observe(glm::vec2 position, double gameTime) noexcept;

    glm::vec2 Position() const noexcept { return _position; }
    glm::vec2 Velocity() const noexcept { return _velocity; }
    bool Moves() const noexcept;
    // True when the forecast can be trusted: it stands still, or its swing has been seen.
    bool Known() const noexcept;
    // Where it will be `seconds` of game time from the last observation.
    glm::vec2 At(float seconds) const noexcept;

private:
    // Positions are taken every frame; the differences use samples this many frames apart, far
    // enough to be steady, near enough to follow a swing.
    static constexpr int Spacing = 5;
    static constexpr int Depth = 3 * Spacing + 1;

    struct Sample {
        glm::vec2 Position{0.0f};
        double Time = 0.0;
    };
    const Sample& Back(int framesAgo) const noexcept;
    void Learn() noexcept;

    std::array<Sample, Depth> _samples{};
    int _count = 0, _head = 0;
    glm::vec2 _position{0.0f}, _velocity{0.0f}, _acceleration{0.0f};
    // The swing's angular pace per axis, once told (0: not yet).
    glm::vec2 _omega{0.0f};
    // Per axis: the ends seen, the times of the last two turns, the direction of travel.
    struct Swing {
        float Lowest = 0.0f, Highest = 0.0f;
        double LastTurn = -1.0, TurnBefore = -1.0;
        int Turns = 0;
        int Heading = 0;
    };
    std::array<Swing, 2> _swings{};
    void LearnSwing(int axis, double time) noexcept;
};

} // namespace app::autoplay
