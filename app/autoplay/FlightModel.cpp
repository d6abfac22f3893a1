#include "app/autoplay/FlightModel.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace app::autoplay {

namespace {

using Flight = zem::quellar::model::BubbleFlight;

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

FlightModel::Sight FlightModel::See(glm::vec2 p, int step, int holder) const {
    // What the triggers see at the start of the step takes effect after it.
    const Shaft& shaft = *_shaft;
    const float r = shaft.BubbleRadius;
    Sight sight{holder, -1};
    bool holderLeft = false;
    for (std::size_t n = 0; n < _near.size(); ++n) {
        if (p.y + r < _bands[n].Low || p.y - r > _bands[n].High) {
            if (static_cast<int>(n) == holder) holderLeft = true;
            _overlapping[n] = 0;
            continue;
        }
        const SeenVolume& volume = shaft.Volumes[static_cast<std::size_t>(_near[n])];
        const glm::vec2 local = p - Where(n, step);
        // A hurdle whose swing is not yet known may be anywhere across the shaft.
        const bool anywhere = volume.Hurdle && !volume.Motion->Known();
        const auto touches = [anywhere, local](const auto& outline, float radius) {
            return anywhere ? outline.OverlapsBand(local, radius) : outline.Overlaps(local, radius);
        };
        // A hurdle is given a berth: its forecast sweep is a little off, and a touch costs a
        // fifth of the health.
        const float berth = volume.Hurdle ? r + HurdleMargin : r;
        for (int a = 0; a < volume.ArrowCount; ++a)
            if (touches(volume.Arrows[a], berth)) return {holder, _near[n]};
        const bool overlaps = touches(volume.Shape, r);
        const bool entering = _overlapping[n] == 0;
        if (volume.Hurdle && entering && (overlaps || touches(volume.Shape, berth))) return {holder, _near[n]};
        if (overlaps && entering) sight.Holder = static_cast<int>(n);
        if (!overlaps && static_cast<int>(n) == holder) holderLeft = true;
        _overlapping[n] = overlaps ? 1 : 0;
    }
    if (holderLeft && sight.Holder == holder) sight.Holder = -1;
    return sight;
}

bool FlightModel::HoldAtWall(Flight::Body& bubble) const {
    const float wall = _shaft->WallInner - _shaft->BubbleRadius;
    glm::vec2& p = bubble.Position;
    glm::vec2& v = bubble.Velocity;
    if (std::abs(p.x) <= wall) return true;
    // A fast bubble can pass through a wall within one step; a slow one stops at it.
    if (glm::length(v) > FastAtWall) return false;
    // The wall's grip takes off as much of the speed along it as the blow had across it
    // (measured: 4.1 across stopped 4.8 upwards).
    p.x = std::copysign(wall, p.x);
    const float grip = std::min(std::abs(v.y), WallGrip * std::abs(v.x));
    v.y -= std::copysign(grip, v.y);
    v.x = 0.0f;
    return true;
}

FlightOutcome FlightModel::Fly(const FlightStart& start) const {
    FlightOutcome outcome;
    if (_shaft == nullptr) return outcome;
    const Shaft& shaft = *_shaft;
    const float r = shaft.BubbleRadius;
    const float mass = std::max(shaft.BubbleMass, 1e-3f);
    Flight::Body bubble{start.Position, start.Velocity};
    const glm::vec2& p = bubble.Position;
    glm::vec2 force = start.Force;
    outcome.LowestY = p.y;
    const auto end = [&outcome](FlightOutcome::End how, float seconds, int volume) {
        outcome.How = how;
        outcome.Seconds = seconds;
        outcome.Volume = volume;
        return outcome;
    };

    // The volume that holds the bubble (an index into _near, -1 in the air), and the one it left.
    int holder = -1, source = -1;
    for (std::size_t n = 0; n < _near.size(); ++n) {
        const SeenVolume& volume = shaft.Volumes[static_cast<std::size_t>(_near[n])];
        _overlapping[n] = volume.Shape.Overlaps(p - Where(n, 0), r) ? 1 : 0;
        if (_near[n] == start.Holder) holder = source = static_cast<int>(n);
    }
    bool leftSource = source < 0;
    float heldSince = 0.0f;

    for (int step = 0; step < Steps; ++step) {
        const float t = static_cast<float>(step) * Step;
        const Sight sight = See(p, step, holder);
        if (sight.Hurdle >= 0) return end(FlightOutcome::End::Hurdle, t, sight.Hurdle);

        glm::vec2 centre{0.0f};
        if (holder >= 0) centre = Where(static_cast<std::size_t>(holder), step);
        Flight::Advance(bubble, holder >= 0 ? &centre : nullptr, force, shaft.Gravity, mass);
        force = glm::vec2(0.0f);
        if (!HoldAtWall(bubble)) return end(FlightOutcome::End::Wall, t + Step, -1);
        outcome.LowestY = std::min(outcome.LowestY, p.y);
        outcome.Closest = std::min(outcome.Closest, glm::length(p - start.Watch));

        if (sight.Holder != holder) {
            if (holder == source) leftSource = true;
            holder = sight.Holder;
            heldSince = t;
        }
        const float elapsed = t + Step;
        if (p.y + r >= shaft.EndBottom) return end(FlightOutcome::End::Finished, elapsed, -1);
        if (p.y - r <= shaft.DarkTop + shaft.DarkSpeed * elapsed) return end(FlightOutcome::End::Dark, elapsed, -1);
        if (holder < 0 && bubble.Velocity.y < 0.0f && p.y < start.GiveUpBelow)
            return end(FlightOutcome::End::Lost, elapsed, -1);
        // Held long enough, unless by the ally it started in and has not left yet. (A bubble that
        // never gets out of that ally flies on to LongestFlight and ends Lost.)
        const bool onItsWayOut = holder == source && !leftSource;
        if (holder >= 0 && elapsed - heldSince >= HoldSeconds && !onItsWayOut)
            return end(holder == source ? FlightOutcome::End::FellBack : FlightOutcome::End::Caught, elapsed,
                       _near[static_cast<std::size_t>(holder)]);
    }
    return end(FlightOutcome::End::Lost, LongestFlight, -1);
}

} // namespace app::autoplay
