#include "content/scenes/JumpFlight.hpp"

#include "game/model/BubbleFlight.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace zem::quellar::content {

namespace {

using Flight = model::BubbleFlight;

constexpr float Step = Flight::Step;
constexpr int MaxSteps = 500;
constexpr float HeldSeconds = 1.0f;

} // namespace

float JumpFlight::CatchReach(float cameraSize) {
    return model::BubbleFlight::CatchReach(cameraSize);
}

float JumpFlight::TallestGap(const model::data::LevelData& level) {
    // Past the tuning's last level the smallest gap outgrows the largest; the generator draws
    // between the two.
    return static_cast<float>(std::max(level.VerticalRangeMin, level.VerticalRangeMax));
}

std::vector<JumpFlight::Gap> JumpFlight::Gaps(const model::data::LevelData& level) {
    std::vector<Gap> gaps;
    for (std::size_t i = 0; i + 1 < level.Allies.size(); ++i) {
        const glm::vec3& from = level.Allies[i].Position;
        const glm::vec3& to = level.Allies[i + 1].Position;
        if (to.y - from.y > TallestGap(level)) continue;
        gaps.push_back({{from.x, from.y},
                        {to.x, to.y},
                        level.WallDistance,
                        level.CameraSize,
                        level.ForceLimit,
                        level.VerticalRangeMax});
    }
    return gaps;
}

namespace {

// One flight; `apex` gets the highest rise above the start when not null.
float Fly(const JumpFlight::Gap& gap, float degrees, float* apex) {
    const float radians = degrees * 3.14159265f / 180.0f;
    const float cap = Flight::JumpCap(gap.ForceLimit);
    glm::vec2 force{std::sin(radians) * cap, std::cos(radians) * cap};
    Flight::Body bubble{gap.From, glm::vec2(0.0f)};
    const glm::vec2& p = bubble.Position;
    const glm::vec2* volume = &gap.From;
    const float innerWall = gap.WallDistance - 0.5f - Flight::BubbleRadius;
    const float reach = Flight::CatchReach(gap.CameraSize);
    const float gravity = Flight::GravityFor(gap.ForceLimit, gap.CameraSize, gap.VerticalRangeMax);
    // Which volume holds the bubble after a step, from where it stands.
    const auto holder = [&](const glm::vec2* current) -> const glm::vec2* {
        if (current != nullptr && glm::length(p - *current) > reach) current = nullptr;
        if (current == nullptr && glm::length(p - gap.To) <= reach) current = &gap.To;
        return current;
    };
    float heldAtTarget = 0.0f, entered = -1.0f;
    for (int step = 0; step < MaxSteps; ++step) {
        // The triggers see where the bubble stands now; what they see takes effect after the step.
        const glm::vec2* seen = holder(volume);
        Flight::Advance(bubble, volume, force, gravity);
        force = glm::vec2{0.0f};
        if (std::abs(p.x) > innerWall) {
            bubble.Position.x = std::copysign(innerWall, p.x);
            bubble.Velocity.x = 0.0f;
        }
        const glm::vec2& v = bubble.Velocity;
        if (apex != nullptr) *apex = std::max(*apex, p.y - gap.From.y);
        if (seen == &gap.To && volume != &gap.To && entered < 0.0f) entered = static_cast<float>(step + 1) * Step;
        volume = seen;
        if (volume == &gap.To) heldAtTarget += Step;
        if (heldAtTarget >= HeldSeconds) return entered;
        // Far past the target on the way down, below the start, or back in its own ally: missed.
        if (volume == nullptr && p.y > gap.To.y + 0.5f * (gap.To.y - gap.From.y) + 4.0f && v.y < 0.0f) return -1.0f;
        if (p.y < gap.From.y - 6.0f) return -1.0f;
        if (volume == &gap.From && step > 10) return -1.0f;
    }
    return -1.0f;
}

} // namespace

float JumpFlight::SecondsToLand(const Gap& gap, float degrees) {
    return Fly(gap, degrees, nullptr);
}

float JumpFlight::ApexStraightUp(const Gap& gap) {
    // A target far above and aside, so nothing catches the bubble on its way.
    Gap open = gap;
    open.To = gap.From + glm::vec2(1000.0f, 1000.0f);
    float apex = 0.0f;
    Fly(open, 0.0f, &apex);
    return apex;
}

JumpFlight::Aims JumpFlight::Survey(const Gap& gap) {
    Aims aims;
    float run = 0.0f;
    for (float degrees = -85.0f; degrees <= 85.0f; degrees += 0.5f) {
        const float seconds = SecondsToLand(gap, degrees);
        run = seconds >= 0.0f ? run + 0.5f : 0.0f;
        aims.Window = std::max(aims.Window, run);
        if (seconds >= 0.0f && (aims.QuickestSeconds < 0.0f || seconds < aims.QuickestSeconds))
            aims.QuickestSeconds = seconds;
    }
    return aims;
}

} // namespace zem::quellar::content
