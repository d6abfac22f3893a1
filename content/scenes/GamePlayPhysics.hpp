#pragma once
// GamePlayPhysics: the authored physics of the gameplay scene. The rules (BubbleFacade) fix the
// pull of an ally (Constants::BUBBLE_GRAVITY 50), the drag inside a volume (FISH_LINEAR_DRAG 6)
// and the jump cap (the level's ForceLimit + Constants::EscapeForce 900); a swipe of any visible
// length reaches that cap (a drag is measured in world units times FORCE_MULTIPLIER 19800), so a
// jump from an ally is one physics step of ForceLimit + 900 in the direction of the drag. The
// values below make that jump carry the bubble to the next ally of every generated level
// (tests/content/GamePlayPhysicsTest.cpp flies the jumps of generated levels to check it).
namespace zem::quellar::content {

struct GamePlayPhysics {
    // The speed a jump at the level's cap (ForceLimit + EscapeForce for one step) still has when
    // it leaves the ally it started in (whose drag slows it), and the gravity that gives it the
    // height described at JumpHeight.
    static float ExitSpeed(float forceLimit, float cameraSize);
    static float GravityFor(float forceLimit, float cameraSize, int verticalRangeMax);

    // The bubble's mass. A jump of F for one 0.02 s step gives F * 0.02 / mass units per second:
    // 30 at the first level's cap of 1500, 46 at level 100's 2300. The drag of the ally it jumps
    // from takes about a third of that before the bubble is out.
    static constexpr float BubbleMass = 1.0f;
    // World gravity (units per second squared, downwards) while the bubble is in the air, chosen
    // per level by GravityFor: a jump straight up from an ally then tops out at JumpHeight x the
    // level's largest gap (plus the catch reach), so it reaches the next ally also when aimed
    // across the shaft, and arrives slowly enough near the top of its flight to be caught.
    static constexpr float JumpHeight = 1.3f;
    static constexpr float MinGravity = 2.0f;
    static constexpr float MaxGravity = 24.0f;
    // The player bubble's collider (a solid sphere: it bounces off the walls) and its look.
    static constexpr float BubbleRadius = 0.55f;
    // An ally's size at the first level: the shape meshes are one unit across and the ally's root
    // is scaled by this (and by LevelScale), its colliders too. A larger ally catches from
    // farther but holds a jump longer in its drag (the drag of 6 takes about 5.4 units per second
    // off for every unit travelled inside): 2.2 keeps both the aim and the reach wide enough.
    static constexpr float AllyScale = 2.2f;
    // The camera size of the first level. Allies, hurdles and the bubble's look grow by the
    // level's camera size over this (LevelScale), so a level that shows more of the shaft keeps
    // them the same size on screen, and the catch volume grows with the gaps to jump.
    static constexpr float ReferenceCameraSize = 12.0f;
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
