/*
 * Turns a stream of timed positions into a forecast of where the thing will be. Observe stores
 * each sample in a ring, then Learn derives speed, bend and angular pace from samples spaced
 * apart, and LearnSwing uses that fresh speed to record ends and turns. At then picks, separately
 * for each axis, the best knowledge it has: a swing measured from two turns, else a sine from the
 * learned pace, else a plain parabola. Reset must come before samples of a different motion, or
 * the jump is read as speed.
 */
#include "app/autoplay/MotionTrack.hpp"

#include <algorithm>
#include <cmath>

namespace app::autoplay {

void MotionTrack::Reset() noexcept {
    _count = 0;
    _head = 0;
    _velocity = _acceleration = glm::vec2(0.0f);
    _omega = glm::vec2(0.0f);
    _swings = {};
}

// _head is the slot written next, so the newest sample lies one before it. Adding 2 * Depth keeps
// the remainder from going negative: with _head 0, Back(0) is 31 % 16 = slot 15.
const MotionTrack::Sample& MotionTrack::Back(int framesAgo) const noexcept {
    return _samples[static_cast<std::size_t>((_head - 1 - framesAgo + 2 * Depth) % Depth)];
}

void MotionTrack::Observe(glm::vec2 position, double gameTime) noexcept {
    if (_count > 0 && gameTime <= Back(0).Time) return; // a paused frame shows nothing new
    _samples[static_cast<std::size_t>(_head)] = {position, gameTime};
    _head = (_head + 1) % Depth;
    if (_count < Depth) ++_count;
    _position = position;
    Learn();
    for (int axis = 0; axis < 2; ++axis) LearnSwing(axis, gameTime);
}

void MotionTrack::LearnSwing(int axis, double time) noexcept {
    Swing& swing = _swings[static_cast<std::size_t>(axis)];
    const float x = _position[axis];
    // The first sample sets both ends, otherwise the zeros left by Reset would count as places
    // visited.
    if (_count == 1) swing.Lowest = swing.Highest = x;
    swing.Lowest = std::min(swing.Lowest, x);
    swing.Highest = std::max(swing.Highest, x);
    if (_count <= Spacing) return;
    const float v = _velocity[axis];
    // Speeds within 0.05 give no heading, and the old one stays, so jitter around a turn is not
    // counted as several turns.
    const int heading = v > 0.05f ? 1 : (v < -0.05f ? -1 : 0);
    if (heading == 0) return;
    if (swing.Heading != 0 && heading != swing.Heading) {
        swing.TurnBefore = swing.LastTurn;
        // A turn is noticed slightly late, once the speed has clearly reversed. Successive turns
        // lag about alike, so their difference still gives half a period.
        swing.LastTurn = time;
        ++swing.Turns;
    }
    swing.Heading = heading;
}

void MotionTrack::Learn() noexcept {
    if (_count <= Spacing) return;
    const Sample& s0 = Back(0);
    const Sample& s1 = Back(Spacing);
    const float h1 = static_cast<float>(s0.Time - s1.Time);
    if (!(h1 > 0.0f)) return;
    _velocity = (s0.Position - s1.Position) / h1;
    if (_count <= 2 * Spacing) return;
    const Sample& s2 = Back(2 * Spacing);
    const float h2 = static_cast<float>(s1.Time - s2.Time);
    if (!(h2 > 0.0f)) return;
    const glm::vec2 v1 = (s1.Position - s2.Position) / h2;
    // Each mean speed belongs to the middle of its span, and those middles lie half of h1 + h2
    // apart. For x = t^2 sampled at 0, 0.1 and 0.2 the speeds are 0.1 and 0.3, so the bend is 2
    // and the speed carried to now is 0.4.
    _acceleration = (_velocity - v1) / (0.5f * (h1 + h2));
    // The difference gave the speed half a spacing ago; the bend carries it to now.
    const glm::vec2 vSpan = _velocity;
    _velocity += _acceleration * (0.5f * h1);
    if (_count <= 3 * Spacing) return;
    const Sample& s3 = Back(3 * Spacing);
    const float h3 = static_cast<float>(s2.Time - s3.Time);
    if (!(h3 > 0.0f)) return;
    const glm::vec2 v2 = (s2.Position - s3.Position) / h3;
    const glm::vec2 a1 = (v1 - v2) / (0.5f * (h2 + h3));
    const glm::vec2 jerk = (_acceleration - a1) / (0.5f * (h1 + h3) + 0.5f * h2);
    // A sine's jerk is -omega^2 times its speed: told best mid-swing, where the speed is high.
    const glm::vec2 vMid = (vSpan + v1) * 0.5f;
    for (int axis = 0; axis < 2; ++axis) {
        // Near a turn the division by a small speed would blow up, so the pace learned earlier is
        // kept.
        if (std::abs(vMid[axis]) < 0.5f) continue;
        const float omega2 = -jerk[axis] / vMid[axis];
        if (omega2 > 0.05f && omega2 < 100.0f) _omega[axis] = std::sqrt(omega2);
    }
}

bool MotionTrack::Moves() const noexcept {
    // The bend is tested too, because at the end of a swing the speed passes through zero while
    // the thing is still moving.
    return _velocity.x * _velocity.x + _velocity.y * _velocity.y > 1e-4f ||
           _acceleration.x * _acceleration.x + _acceleration.y * _acceleration.y > 1e-3f;
}

bool MotionTrack::Known() const noexcept {
    if (!Moves()) return true;
    for (int axis = 0; axis < 2; ++axis) {
        const Swing& swing = _swings[static_cast<std::size_t>(axis)];
        if (swing.Highest - swing.Lowest > 0.05f && swing.Turns < 2) return false;
    }
    return true;
}

glm::vec2 MotionTrack::At(float seconds) const noexcept {
    if (!Moves()) return _position;
    glm::vec2 at{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float x = _position[axis], v = _velocity[axis], a = _acceleration[axis], w = _omega[axis];
        const Swing& swing = _swings[static_cast<std::size_t>(axis)];
        if (swing.Turns >= 2 && swing.LastTurn > swing.TurnBefore && swing.Highest - swing.Lowest > 1e-3f) {
            // A known swing: where on it the thing is now, then on along it.
            const float middle = 0.5f * (swing.Lowest + swing.Highest), reach = 0.5f * (swing.Highest - swing.Lowest);
            // Two turns are half a period, pi radians, apart. With ends -2 and 2 and turns 1.5 s
            // apart, the reach is 2 and the pace 2.09; from the middle, rising at full speed, the
            // phase is 0 and 0.75 s later the forecast is 2, the upper end.
            const float pace = static_cast<float>(3.14159265358979 / (swing.LastTurn - swing.TurnBefore));
            const float s = std::clamp((x - middle) / reach, -1.0f, 1.0f);
            const float c = std::clamp(v / (reach * pace), -1.0f, 1.0f);
            const float phase = std::atan2(s, c);
            at[axis] = middle + reach * std::sin(phase + pace * seconds);
            continue;
        }
        if (w > 0.0f) {
            // The swing about its middle c = x + a / w^2.
            const float c = x + a / (w * w);
            at[axis] = c + (x - c) * std::cos(w * seconds) + v / w * std::sin(w * seconds);
        } else {
            at[axis] = x + v * seconds + 0.5f * a * seconds * seconds;
        }
    }
    return at;
}

} // namespace app::autoplay
