#include "game/model/BubbleFlight.hpp"

#include <algorithm>

namespace zem::quellar::model {

float BubbleFlight::LevelScale(float cameraSize) noexcept {
    return std::max(1.0f, cameraSize / ReferenceCameraSize);
}

float BubbleFlight::CatchReach(float cameraSize) noexcept {
    return CatchHalfWidth * AllyScale * LevelScale(cameraSize) + BubbleRadius;
}

void BubbleFlight::Advance(Body& body, const glm::vec2* holder, glm::vec2 force, float gravity, float mass) noexcept {
    if (holder != nullptr) {
        body.Velocity += (PullPerSecond() * (*holder - body.Position) + force) / mass * Step;
        body.Velocity /= 1.0f + view::Constants::FISH_LINEAR_DRAG * Step;
    } else {
        body.Velocity += (force / mass + glm::vec2(0.0f, -gravity)) * Step;
    }
    body.Position += body.Velocity * Step;
}

float BubbleFlight::HoldSwing(float forceLimit, float cameraSize) noexcept {
    const float edge = HoldRadius * AllyScale * LevelScale(cameraSize) + BubbleRadius;
    const glm::vec2 middle{0.0f};
    Body body;
    body.Position.y = edge;
    Advance(body, &middle, glm::vec2(0.0f, JumpCap(forceLimit)), 0.0f);
    return body.Position.y;
}

float BubbleFlight::ExitSpeed(float forceLimit, float cameraSize) noexcept {
    // A jump straight up from an ally's middle, step by step until the bubble is out of its
    // volume: the trigger sees where the bubble was when a step began, so the step that carries
    // it out still pulls and drags, and the bubble leaves a starting ally at about 13 units per
    // second at the first level, not the 16 that stopping at the edge gives (measured in play).
    const glm::vec2 middle{0.0f};
    const float reach = CatchReach(cameraSize);
    Body body;
    glm::vec2 force{0.0f, JumpCap(forceLimit)};
    for (int step = 0; step < 200; ++step) {
        const bool out = body.Position.y > reach;
        Advance(body, &middle, force, 0.0f);
        force = glm::vec2(0.0f);
        if (out) break;
    }
    return body.Velocity.y;
}

float BubbleFlight::GravityFor(float forceLimit, float cameraSize, int verticalRangeMax) noexcept {
    const float v = ExitSpeed(forceLimit, cameraSize);
    const float height = JumpHeight * static_cast<float>(std::max(1, verticalRangeMax)) + CatchReach(cameraSize);
    return std::clamp(v * v / (2.0f * height), MinGravity, MaxGravity);
}

} // namespace zem::quellar::model
