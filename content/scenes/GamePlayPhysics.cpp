#include "content/scenes/GamePlayPhysics.hpp"

#include "content/scenes/LevelScale.hpp"
#include "game/common/Constants.hpp"

#include <algorithm>

namespace zem::quellar::content {

namespace {

constexpr float Step = 0.02f; // the engine's fixed step

// How far an ally's centre reaches: its catch volume (the smallest, the box of the cube shapes)
// plus the bubble's radius.
float Reach(float cameraSize) {
    return 0.46f * GamePlayPhysics::AllyScale * LevelScale::Factor(cameraSize) + GamePlayPhysics::BubbleRadius;
}

} // namespace

float GamePlayPhysics::ExitSpeed(float forceLimit, float cameraSize) {
    // The jump step, then every step the volume's pull back towards its centre (added every frame,
    // 60 frames a second) and its drag, until the bubble is out of it. The trigger sees where the
    // bubble was when a step began, so the step that carries it out still pulls and drags: the
    // bubble leaves a starting ally at about 13 units per second at the first level, not the 16
    // that stopping at the edge gives (measured in play).
    const float pull = view::Constants::BUBBLE_GRAVITY * 60.0f / 50.0f / BubbleMass;
    float force = (forceLimit + view::Constants::EscapeForce) / BubbleMass;
    float v = 0.0f, x = 0.0f;
    const float reach = Reach(cameraSize);
    for (int step = 0; step < 200; ++step) {
        const bool out = x > reach;
        v += (force - pull * x) * Step;
        force = 0.0f;
        v /= 1.0f + view::Constants::FISH_LINEAR_DRAG * Step;
        x += v * Step;
        if (out) break;
    }
    return v;
}

float GamePlayPhysics::GravityFor(float forceLimit, float cameraSize, int verticalRangeMax) {
    const float v = ExitSpeed(forceLimit, cameraSize);
    const float height = JumpHeight * static_cast<float>(std::max(1, verticalRangeMax)) + Reach(cameraSize);
    return std::clamp(v * v / (2.0f * height), MinGravity, MaxGravity);
}

} // namespace zem::quellar::content
