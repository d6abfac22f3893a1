#include "app/autoplay/FlightModel.hpp"

#include "game/common/Constants.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace app::autoplay {

namespace {

using zem::quellar::view::Constants;

// The pull is added every frame (scaled to a 60th of a second), so a physics step carries 60 x
// its length of it; the drag is divided out every step.
const float PullPerSecond = Constants::BUBBLE_GRAVITY * 60.0f / 50.0f;
const float Drag = Constants::FISH_LINEAR_DRAG;
// Speed (units per second) at which meeting a wall is a risk not worth taking: a bubble at 70
// upwards and 19 across was thrown out through the wall.
constexpr float FastAtWall = 25.0f;
constexpr float WallGrip = 1.2f;

} // namespace

bool FlightOutcome::Succeeded(float fromY, const Shaft& shaft) const noexcept {
    if (How == End::Finished) return true;
    if (How != End::Caught || Volume < 0) return false;
    const SeenVolume& caught = shaft.Volumes[static_cast<std::size_t>(Volume)];
    return !caught.Hurdle && caught.Position().y > fromY + 0.5f;
}

FlightModel::FlightModel() {
    _near.reserve(64);
    _path.reserve(64);
    _bands.reserve(64);
    _places.reserve(64 * static_cast<std::size_t>(Steps));
    _overlapping.reserve(64);
}

void FlightModel::Prepare(const Shaft& shaft) {
    _shaft = &shaft;
    _near.clear();
    _path.clear();
    _bands.clear();
    _places.clear();
    const float below = std::max(3.0f * shaft.LargestGap, 12.0f), above = std::max(4.0f * shaft.LargestGap, 16.0f);
    for (std::size_t i = 0; i < shaft.Volumes.size(); ++i) {
        const SeenVolume& volume = shaft.Volumes[i];
        const float dy = volume.Position().y - shaft.Bubble.y;
        if (dy < -below || dy > above) continue;
        _near.push_back(static_cast<int>(i));
        // The heights it may cover: a cheap first test that most of the flight passes.
        float reach = volume.Shape.Reach();
        for (int a = 0; a < volume.ArrowCount; ++a) reach = std::max(reach, volume.Arrows[a].Reach());
        Band band{volume.Position().y - reach, volume.Position().y + reach};
        if (!volume.Motion->Moves()) {
            _path.push_back(-1);
            _bands.push_back(band);
            continue;
        }
        _path.push_back(static_cast<int>(_places.size()));
        for (int step = 0; step < Steps; ++step) {
            const glm::vec2 place = volume.Motion->At(static_cast<float>(step) * Step);
            band.Low = std::min(band.Low, place.y - reach);
            band.High = std::max(band.High, place.y + reach);
            _places.push_back(place);
        }
        _bands.push_back(band);
    }
    _overlapping.assign(_near.size(), 0);
}

glm::vec2 FlightModel::Where(std::size_t near, int step) const noexcept {
    const int first = _path[near];
    if (first < 0) return _shaft->Volumes[static_cast<std::size_t>(_near[near])].Position();
    return _places[static_cast<std::size_t>(first + std::min(step, Steps - 1))];
}

bool FlightModel::HitWhileStaying(glm::vec2 at, float seconds) const {
    if (_shaft == nullptr) return false;
    const float r = _shaft->BubbleRadius;
    const int steps = std::min(Steps, static_cast<int>(seconds / Step) + 1);
    for (std::size_t n = 0; n < _near.size(); ++n) {
        const SeenVolume& volume = _shaft->Volumes[static_cast<std::size_t>(_near[n])];
        if (!volume.Hurdle || at.y + r < _bands[n].Low || at.y - r > _bands[n].High) continue;
        for (int step = 0; step < steps; ++step) {
            const glm::vec2 local = at - Where(n, step);
            if (volume.Shape.Overlaps(local, r)) return true;
            for (int a = 0; a < volume.ArrowCount; ++a)
                if (volume.Arrows[a].Overlaps(local, r)) return true;
        }
    }
    return false;
}

FlightOutcome FlightModel::Fly(const FlightStart& start) const {
    FlightOutcome outcome;
    if (_shaft == nullptr) return outcome;
    const Shaft& shaft = *_shaft;
    const float r = shaft.BubbleRadius;
    const float mass = std::max(shaft.BubbleMass, 1e-3f);
    const float wall = shaft.WallInner - r;
    glm::vec2 p = start.Position, v = start.Velocity, force = start.Force;
    outcome.LowestY = p.y;

    // The volume the bubble is in (an index into _near), and the one it left.
    int mode = -1, source = -1;
    for (std::size_t n = 0; n < _near.size(); ++n) {
        const SeenVolume& volume = shaft.Volumes[static_cast<std::size_t>(_near[n])];
        _overlapping[n] = volume.Shape.Overlaps(p - Where(n, 0), r) ? 1 : 0;
        if (_near[n] == start.Holder) mode = source = static_cast<int>(n);
    }
    bool leftSource = source < 0;
    float heldSince = 0.0f;

    for (int step = 0; step < Steps; ++step) {
        const float t = static_cast<float>(step) * Step;
        // What the triggers see at the start of the step takes effect after it.
        int next = mode;
        bool modeLeft = false;
        for (std::size_t n = 0; n < _near.size(); ++n) {
            if (p.y + r < _bands[n].Low || p.y - r > _bands[n].High) {
                if (static_cast<int>(n) == mode) modeLeft = true;
                _overlapping[n] = 0;
                continue;
            }
            const SeenVolume& volume = shaft.Volumes[static_cast<std::size_t>(_near[n])];
            const glm::vec2 at = Where(n, step);
            const glm::vec2 local = p - at;
            // A hurdle whose swing is not yet known may be anywhere across the shaft.
            const bool anywhere = volume.Hurdle && !volume.Motion->Known();
            // A hurdle is given a berth: its forecast sweep is a little off, and a touch costs a
            // fifth of the health.
            const float berth = volume.Hurdle ? r + HurdleMargin : r;
            for (int a = 0; a < volume.ArrowCount; ++a)
                if (anywhere ? volume.Arrows[a].OverlapsBand(local, berth) : volume.Arrows[a].Overlaps(local, berth)) {
                    outcome.How = FlightOutcome::End::Hurdle;
                    outcome.Volume = _near[n];
                    outcome.Seconds = t;
                    return outcome;
                }
            const bool overlaps = anywhere ? volume.Shape.OverlapsBand(local, r) : volume.Shape.Overlaps(local, r);
            if (volume.Hurdle && !overlaps && _overlapping[n] == 0 &&
                (anywhere ? volume.Shape.OverlapsBand(local, berth) : volume.Shape.Overlaps(local, berth))) {
                outcome.How = FlightOutcome::End::Hurdle;
                outcome.Volume = _near[n];
                outcome.Seconds = t;
                return outcome;
            }
            if (overlaps && _overlapping[n] == 0) {
                if (volume.Hurdle) {
                    outcome.How = FlightOutcome::End::Hurdle;
                    outcome.Volume = _near[n];
                    outcome.Seconds = t;
                    return outcome;
                }
                next = static_cast<int>(n);
            }
            if (!overlaps && static_cast<int>(n) == mode) modeLeft = true;
            _overlapping[n] = overlaps ? 1 : 0;
        }
        if (modeLeft && next == mode) next = -1;

        if (mode >= 0) {
            const glm::vec2 centre = Where(static_cast<std::size_t>(mode), step);
            v += (PullPerSecond * (centre - p) + force) / mass * Step;
            v /= 1.0f + Drag * Step;
        } else {
            v += (force / mass + glm::vec2(0.0f, -shaft.Gravity)) * Step;
        }
        force = glm::vec2(0.0f);
        p += v * Step;
        if (std::abs(p.x) > wall) {
            // A fast bubble can pass through a wall within one step; a slow one stops at it.
            if (glm::length(v) > FastAtWall) {
                outcome.How = FlightOutcome::End::Wall;
                outcome.Seconds = t + Step;
                return outcome;
            }
            // The wall's grip takes off as much of the speed along it as the blow had across it
            // (measured: 4.1 across stopped 4.8 upwards).
            p.x = std::copysign(wall, p.x);
            const float grip = std::min(std::abs(v.y), WallGrip * std::abs(v.x));
            v.y -= std::copysign(grip, v.y);
            v.x = 0.0f;
        }
        outcome.LowestY = std::min(outcome.LowestY, p.y);
        outcome.Closest = std::min(outcome.Closest, glm::length(p - start.Watch));

        if (next != mode) {
            if (mode == source) leftSource = true;
            mode = next;
            heldSince = t;
        }
        const float elapsed = t + Step;
        if (p.y + r >= shaft.EndBottom) {
            outcome.How = FlightOutcome::End::Finished;
            outcome.Seconds = elapsed;
            return outcome;
        }
        if (p.y - r <= shaft.DarkTop + shaft.DarkSpeed * elapsed) {
            outcome.How = FlightOutcome::End::Dark;
            outcome.Seconds = elapsed;
            return outcome;
        }
        if (mode < 0 && v.y < 0.0f && p.y < start.GiveUpBelow) {
            outcome.Seconds = elapsed;
            return outcome;
        }
        if (mode >= 0 && elapsed - heldSince >= HoldSeconds) {
            if (mode == source && !leftSource) continue; // still on its way out
            outcome.How = mode == source ? FlightOutcome::End::FellBack : FlightOutcome::End::Caught;
            outcome.Volume = _near[static_cast<std::size_t>(mode)];
            outcome.Seconds = elapsed;
            return outcome;
        }
        if (mode == source && !leftSource && elapsed > 1.0f) {
            outcome.How = FlightOutcome::End::FellBack;
            outcome.Volume = start.Holder;
            outcome.Seconds = elapsed;
            return outcome;
        }
    }
    outcome.Seconds = LongestFlight;
    return outcome;
}

} // namespace app::autoplay
