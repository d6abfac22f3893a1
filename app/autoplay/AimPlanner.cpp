/*
 * Chooses a swipe by flying candidate directions through the FlightModel and comparing where they
 * end. Jump and Push sweep their angles through Best, which gathers neighbouring directions with
 * the same landing place into runs and aims at the middle of the winning run. Towards keeps the
 * single direction that passes nearest a goal instead. Nothing is remembered between calls, and an
 * Aim whose Found is false means that no direction qualified.
 */
#include "app/autoplay/AimPlanner.hpp"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

namespace app::autoplay {

namespace {

constexpr float Radians = std::numbers::pi_v<float> / 180.0f;
constexpr float FastestPush = 40.0f;

// Only for flights that finished or landed, since Volume is used as an index. Reaching the end
// line has no volume, so a huge height ranks it above the allies.
float HeightOf(const FlightOutcome& outcome, const Shaft& shaft) {
    if (outcome.How == FlightOutcome::End::Finished) return 1e9f;
    return shaft.Volumes[static_cast<std::size_t>(outcome.Volume)].Position().y;
}

} // namespace

FlightOutcome AimPlanner::Coast(const Shaft& shaft, const FlightModel& model, float fromY) {
    return model.Fly({shaft.Bubble, shaft.BubbleVelocity, shaft.Holder, glm::vec2(0.0f), fromY - 4.0f});
}

// Sweeps 2 to 178 degrees, with 90 straight up, so a jump always has an upward part.
Aim AimPlanner::Jump(const Shaft& shaft, const FlightModel& model, float fromY) {
    return Best(shaft, model, shaft.JumpForce, 2.0f, 178.0f, 1.0f, false, fromY);
}

// Sweeps the full circle in 120 directions; it stops at 177 because 180 would repeat -180.
Aim AimPlanner::Push(const Shaft& shaft, const FlightModel& model, float fromY) {
    return Best(shaft, model, shaft.PushForce, -180.0f, 177.0f, 3.0f, true, fromY);
}

Aim AimPlanner::Towards(const Shaft& shaft, const FlightModel& model, float fromY, glm::vec2 goal) {
    Aim best;
    float nearest = 1e30f;
    for (float degrees = 10.0f; degrees <= 170.0f; degrees += 4.0f) {
        const glm::vec2 direction{std::cos(degrees * Radians), std::sin(degrees * Radians)};
        FlightStart start{shaft.Bubble, shaft.BubbleVelocity, shaft.Holder, direction * shaft.JumpForce, fromY - 4.0f};
        // Names the point for which the flight's Closest is compared below.
        start.Watch = goal;
        const FlightOutcome outcome = model.Fly(start);
        if (outcome.How == FlightOutcome::End::Hurdle || outcome.How == FlightOutcome::End::Dark ||
            outcome.How == FlightOutcome::End::FellBack || outcome.How == FlightOutcome::End::Wall)
            continue;
        if (outcome.Closest < nearest) {
            nearest = outcome.Closest;
            best.Found = true;
            best.Direction = direction;
            best.Outcome = outcome;
        }
    }
    return best;
}

Aim AimPlanner::Best(const Shaft& shaft, const FlightModel& model, float force, float fromDegrees, float toDegrees,
                     float stepDegrees, bool inAir, float fromY) {
    Aim best;
    // Below the ally it came from less its largest catch reach, nothing higher can catch it.
    const float giveUpBelow = fromY - 4.0f;
    float bestHeight = -1e30f;
    bool bestSafe = false;
    // The current run of neighbouring directions that land in the same place.
    int runVolume = -2;
    // `runVolume` is -2 while no run is open, -1 for a run that reaches the end line, and
    // otherwise the index of the volume landed in.
    float runStart = 0.0f, runEnd = 0.0f;
    FlightOutcome runOutcome;
    const auto closeRun = [&] {
        if (runVolume == -2) return;
        // One step is added so that a single direction has a width too. Jumps that land from 80 to
        // 85 degrees give 85 - 80 + 1 = 6, just enough to be safe; for a push, two neighbours give
        // 3 + 3 = 6.
        const float width = runEnd - runStart + stepDegrees;
        const float height = HeightOf(runOutcome, shaft);
        // A safe run beats an unsafe one whatever their heights. Between safe runs, heights within
        // 0.5 count as equal and the wider run wins.
        const bool safe = width >= SafeWindowDegrees;
        // Safe runs: the highest. Otherwise: the widest.
        const bool better =
            !best.Found || (safe && !bestSafe) ||
            (safe && bestSafe &&
             (height > bestHeight + 0.5f || (std::abs(height - bestHeight) <= 0.5f && width > best.WindowDegrees))) ||
            (!safe && !bestSafe && width > best.WindowDegrees);
        if (better) {
            // The middle may fall between two tried angles, as 82.5 does for a run from 80 to 85,
            // so the direction returned need not have been flown itself.
            const float middle = 0.5f * (runStart + runEnd) * Radians;
            best.Found = true;
            best.Direction = {std::cos(middle), std::sin(middle)};
            best.WindowDegrees = width;
            best.Outcome = runOutcome;
            bestHeight = height;
            bestSafe = safe;
        }
        runVolume = -2;
    };
    // The small allowance keeps rounding in the repeated addition from dropping the last angle.
    for (float degrees = fromDegrees; degrees <= toDegrees + 1e-3f; degrees += stepDegrees) {
        const glm::vec2 direction{std::cos(degrees * Radians), std::sin(degrees * Radians)};
        // The game refuses an upward push while the bubble rises fast; a push that makes it very
        // fast leaves no catch that holds.
        if (inAir && ((direction.y > 0.0f && shaft.BubbleVelocity.y > shaft.PushRefusedRise) ||
                      glm::length(shaft.BubbleVelocity + direction * force / shaft.BubbleMass * FlightModel::Step) >
                          FastestPush)) {
            // A refused direction ends the run, as a failed flight does below; otherwise the
            // middle of a run could lie in a gap where nothing lands.
            closeRun();
            continue;
        }
        const FlightOutcome outcome =
            model.Fly({shaft.Bubble, shaft.BubbleVelocity, shaft.Holder, direction * force, giveUpBelow});
        if (!outcome.Succeeded(fromY, shaft)) {
            closeRun();
            continue;
        }
        const int volume = outcome.How == FlightOutcome::End::Finished ? -1 : outcome.Volume;
        if (volume != runVolume) {
            closeRun();
            runVolume = volume;
            runStart = degrees;
            runOutcome = outcome;
        }
        runEnd = degrees;
        // The run's middle direction stands for it: keep the outcome nearest the middle.
        if (std::abs(degrees - 0.5f * (runStart + runEnd)) < stepDegrees) runOutcome = outcome;
    }
    // A run that lasts to the final angle is still open here and has not yet been compared with
    // the best.
    closeRun();
    return best;
}

} // namespace app::autoplay
