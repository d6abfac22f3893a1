#pragma once
// MotionTrack: what a watching player learns of one moving thing (an ally gliding across the
// shaft, a sweeping zig-zag, an arrow wall): its last positions over game time, from which it
// tells the speed and the swing, and where the thing will be a little later. Things in this
// game swing to and fro (a sine); once a swing has been seen clearly enough to tell its pace,
// the forecast follows the swing, before that it extends the current speed and bend.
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
};

} // namespace app::autoplay
