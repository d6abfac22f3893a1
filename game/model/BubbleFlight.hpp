#pragma once
// BubbleFlight: the player bubble's flight as the game's physics flies it, once, for the code that
// tries a flight ahead instead of playing it: the levels' gravity sizing (content GamePlayPhysics),
// the tuning tests' JumpFlight and the built-in player's FlightModel. The game itself flies the
// bubble through the engine's physics by the same rules (BubbleFacade), and the numbers here are
// the ones the gameplay scene is built with, so the jump feel is tuned in this file alone (the
// three numbers the game's rules fix, the pull, the drag and the escape force, stay in Constants
// and are read from there).
//
// The bubble moves in fixed physics steps. Inside an ally's volume it has no weight, the volume's
// drag and a pull towards the volume's middle (Constants::BUBBLE_GRAVITY per unit of distance,
// added every frame, so 60 times a second); in the air only the level's gravity pulls it. A jump
// is one step of the level's cap (ForceLimit + EscapeForce). A volume's trigger sees where the
// bubble stood when a step began, and what it sees takes effect after that step: the step that
// carries the bubble out of a volume is still pulled and dragged by it, the step that carries it
// in is not yet.
#include "game/common/Constants.hpp"

#include <glm/vec2.hpp>

namespace zem::quellar::model {

struct BubbleFlight {
    // The engine's fixed physics step (engine::Time::FixedDeltaTime).
    static constexpr float Step = 0.02f;

    // The bubble's mass. A jump of F for one step gives F * Step / mass units per second: 30 at
    // the first level's cap of 1500, 46 at level 100's 2300. The drag of the ally it jumps from
    // takes about a third of that before the bubble is out.
    static constexpr float BubbleMass = 1.0f;
    // The player bubble's collider (a solid sphere: it bounces off the walls) and its look.
    static constexpr float BubbleRadius = 0.55f;
    // An ally's size at the first level: the shape meshes are one unit across and the ally's root
    // is scaled by this (and by LevelScale), its colliders too. A larger ally catches from farther
    // but holds a jump longer in its drag (the drag of 6 takes about 5.4 units per second off for
    // every unit travelled inside): 2.2 keeps both the aim and the reach wide enough.
    static constexpr float AllyScale = 2.2f;
    // How far from an ally's middle its smallest catch volume reaches, per unit of ally size: the
    // box of the cube shapes, 0.92 across.
    static constexpr float CatchHalfWidth = 0.46f;
    // The camera size of the first level. Allies, hurdles and the bubble's look grow by the
    // level's camera size over this (LevelScale), so a level that shows more of the shaft keeps
    // them the same size on screen, and the catch volume grows with the gaps to jump.
    static constexpr float ReferenceCameraSize = 12.0f;
    // World gravity (units per second squared, downwards) while the bubble is in the air, chosen
    // per level by GravityFor: a jump straight up from an ally then tops out at JumpHeight x the
    // level's largest gap (plus the catch reach), so it reaches the next ally also when aimed
    // across the shaft, and arrives slowly enough near the top of its flight to be caught.
    static constexpr float JumpHeight = 1.3f;
    static constexpr float MinGravity = 2.0f;
    static constexpr float MaxGravity = 24.0f;

    // The pull of a volume, per unit of distance from its middle, per second.
    static float PullPerSecond() { return view::Constants::BUBBLE_GRAVITY * 60.0f / 50.0f; }
    // The strongest push a jump from an ally can have at a level of `forceLimit`.
    static float JumpCap(float forceLimit) { return forceLimit + view::Constants::EscapeForce; }
    // max(1, cameraSize / ReferenceCameraSize): how much larger allies, hurdles and the bubble are
    // at a level of `cameraSize` than at the first.
    static float LevelScale(float cameraSize) noexcept;
    // How near the bubble's centre must come to an ally's to be caught: the smallest catch volume
    // of the shapes, grown with the level's camera size, plus the bubble's radius.
    static float CatchReach(float cameraSize) noexcept;
    // The radius of an ally's catch sphere (the volume that holds the bubble, every shape's), per
    // unit of ally size.
    static constexpr float HoldRadius = 0.5f;
    // How far from an ally's middle the bubble can stand while the ally still holds it: anywhere
    // its catch sphere touches the bubble (swinging after a catch, pulled by a moving ally), and
    // one step beyond, as the step that carries it out is still the ally's; the longest such step
    // is a jump at the level's cap from the sphere's edge.
    static float HoldSwing(float forceLimit, float cameraSize) noexcept;

    struct Body {
        glm::vec2 Position{0.0f};
        glm::vec2 Velocity{0.0f};
    };
    // One step of `body`. `holder` is the middle of the volume that acts on it during this step
    // (the one the triggers saw where the step before began), null in the air; `force` is a
    // jump's or a push's, given in this step only. The walls are the caller's.
    static void Advance(Body& body, const glm::vec2* holder, glm::vec2 force, float gravity,
                        float mass = BubbleMass) noexcept;

    // The speed a jump at the level's cap still has when it leaves the ally it started in (whose
    // drag slows it), and the gravity that gives it the height described at JumpHeight.
    static float ExitSpeed(float forceLimit, float cameraSize) noexcept;
    static float GravityFor(float forceLimit, float cameraSize, int verticalRangeMax) noexcept;
};

} // namespace zem::quellar::model
