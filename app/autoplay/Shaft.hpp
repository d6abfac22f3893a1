#pragma once
// Shaft: one frame of what the player sees of the level: the bubble and how it moves, the allies
// (where, how they move, their element and shape, how long they will still hold), the hurdles,
// the walls, the darkness below and the end line above, and the level's handling numbers a player
// learns by playing (how hard a jump is, how strongly the bubble falls).
#include "app/autoplay/CatchShape.hpp"
#include "app/autoplay/MotionTrack.hpp"
#include "engine/physics/Fwd.hpp"
#include "engine/runtime/Fwd.hpp"
#include "game/model/data/EElementalType.hpp"

#include <glm/vec2.hpp>

#include <vector>

namespace app::autoplay {

using Element = zem::quellar::model::data::EElementalType;

// An ally or a hurdle: something that catches the bubble.
struct SeenVolume {
    const engine::Transform* Key = nullptr;
    const engine::physics::Collider* Volume = nullptr;
    const MotionTrack* Motion = nullptr;
    CatchShape Shape;
    // A hurdle's dark arrows ride with it; they hurt but do not catch.
    CatchShape Arrows[2];
    int ArrowCount = 0;
    Element Kind = Element::None; // Dark for a hurdle
    bool Hurdle = false;
    bool Indestructible = false;
    float SecondsLeft = 1e9f; // how long the ally still holds the bubble
    glm::vec2 Position() const noexcept { return Motion->Position(); }
};

struct Shaft {
    glm::vec2 Bubble{0.0f};
    glm::vec2 BubbleVelocity{0.0f};
    float BubbleRadius = 0.55f;
    bool InAir = true;
    // The volume the bubble is in (an index into Volumes), -1 in the air.
    int Holder = -1;
    Element BubbleElement = Element::None;
    float Health = 0.0f;

    std::vector<SeenVolume> Volumes;

    float WallInner = 6.0f; // the walls' inner faces stand at +-WallInner
    float DarkTop = -1e9f; // the darkness's edge
    float DarkSpeed = 0.0f; // how fast it rises (game units per game second)
    float EndBottom = 1e9f; // touching the end line finishes the level
    float Gravity = 10.0f; // the fall of the bubble in the air
    float JumpForce = 0.0f; // a jump from a volume: this force for one physics step
    float PushForce = 0.0f; // a push in the air
    float PushDamage = 0.0f; // health a push in the air costs
    float PushRefusedRise = 1e9f; // an upward push is refused while the bubble rises faster
    float BubbleMass = 1.0f;
    float LargestGap = 8.0f;
};

} // namespace app::autoplay
