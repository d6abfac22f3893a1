#pragma once
// GamePlayPhysics: the authored physics of the gameplay scene. The rules (BubbleFacade) fix the
// pull of an ally (Constants::BUBBLE_GRAVITY 50), the drag inside a volume (FISH_LINEAR_DRAG 6)
// and the jump cap (the level's ForceLimit + Constants::EscapeForce 900); a swipe of any visible
// length reaches that cap (a drag is measured in world units times FORCE_MULTIPLIER 19800), so a
// jump from an ally is one physics step of ForceLimit + 900 in the direction of the drag. The
// sizes and the gravity of model::BubbleFlight make that jump carry the bubble to the next ally
// of every generated level (tests/content/GamePlayPhysicsTest.cpp flies the jumps of generated
// levels to check it); the hurdles' sizes and the physics layers are the scene's own.
#include "game/model/BubbleFlight.hpp"

namespace zem::quellar::content {

struct GamePlayPhysics {
    // The bubble's flight and its sizes are the game's flight model (model::BubbleFlight), which
    // the gameplay scene is built with: the jump feel is tuned there.
    using Flight = model::BubbleFlight;
    static float ExitSpeed(float forceLimit, float cameraSize) { return Flight::ExitSpeed(forceLimit, cameraSize); }
    static float GravityFor(float forceLimit, float cameraSize, int verticalRangeMax) {
        return Flight::GravityFor(forceLimit, cameraSize, verticalRangeMax);
    }
    static constexpr float BubbleMass = Flight::BubbleMass;
    static constexpr float JumpHeight = Flight::JumpHeight;
    static constexpr float MinGravity = Flight::MinGravity;
    static constexpr float MaxGravity = Flight::MaxGravity;
    static constexpr float BubbleRadius = Flight::BubbleRadius;
    static constexpr float AllyScale = Flight::AllyScale;
    static constexpr float ReferenceCameraSize = Flight::ReferenceCameraSize;
    // The hurdles' volumes, in world units at the first level's camera size.
    static constexpr float ZigZagLength = 5.0f;
    static constexpr float ZigZagHeight = 1.0f;
    static constexpr float ArrowWallLength = 2.8f;
    static constexpr float ArrowWallHeight = 0.55f;
    // Physics layers: who meets whom. The camera's range volume meets only moving allies (an
    // indestructible ally counts any collider entering it, so the range must not reach it).
    static constexpr int PlayerLayer = 9;
    static constexpr int AllyLayer = 10;
    static constexpr int MovingAllyLayer = 11;
    static constexpr int HurdleLayer = 12;
    static constexpr int RangeLayer = 13;
};

} // namespace zem::quellar::content
