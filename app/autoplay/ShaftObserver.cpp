/*
 * Observe resolves the bubble, the play view and the models from the scene, copies their state
 * into the one _shaft, then walks the environment root's children and adds a volume for allies and
 * hurdles whose collider is enabled. Follow keeps a slot per transform from frame to frame and
 * feeds its motion track, ShapeOf caches the outline in that slot, and LearnGravity refines the
 * fall from successive velocities. The volumes point into these slots and into the scene, so a
 * reader should take them afresh after the next call.
 */
#include "app/autoplay/ShaftObserver.hpp"

#include "content/scenes/GamePlayPhysics.hpp"
#include "engine/di/Context.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/runtime/Transform.hpp"
#include "game/common/Constants.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/world/AllyBubbleView.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"
#include "game/view/gameplay/world/HurdleView.hpp"
#include "game/view/gameplay/world/IndestructibleAllyView.hpp"

#include <algorithm>
#include <cmath>

namespace app::autoplay {

namespace {

namespace view = zem::quellar::view;
using zem::quellar::content::GamePlayPhysics;

template <typename T>
T* InScene(engine::Scene& scene) {
    return scene.Context().Container().TryResolve<T>();
}

} // namespace

ShaftObserver::ShaftObserver() {
    _shaft.Volumes.reserve(64);
    _scratch.reserve(512);
}

// Finds the slot by the transform's address. The whole search for the key comes before any slot is
// recycled, so one transform never holds two slots. A slot counts as unseen when it missed the
// previous frame: in frame 10 one last seen in 8 can be taken over, one last seen in 9 cannot.
ShaftObserver::Followed& ShaftObserver::Follow(const engine::Transform& key, glm::vec2 position) {
    const double time = engine::Time::GameTime();
    Followed* slot = nullptr;
    for (std::size_t i = 0; i < _followedCount && slot == nullptr; ++i)
        if (_followed[i].Key == &key) slot = &_followed[i];
    if (slot == nullptr) {
        // A slot of something no longer seen, or a new one (the oldest when all are taken).
        for (std::size_t i = 0; i < _followedCount && slot == nullptr; ++i)
            if (_followed[i].LastFrame < _frame - 1) slot = &_followed[i];
        if (slot == nullptr && _followedCount < MaxFollowed) slot = &_followed[_followedCount++];
        if (slot == nullptr)
            slot = &*std::min_element(_followed.begin(), _followed.end(),
                                      [](const Followed& a, const Followed& b) { return a.LastFrame < b.LastFrame; });
        slot->Key = &key;
        // The slot now belongs to another transform, so clearing this makes ShapeOf read the
        // outline again.
        slot->ShapeOf = nullptr;
        slot->Motion.Reset();
    } else if (slot->LastFrame < _frame - 1 || glm::length(position - slot->Motion.Position()) > 3.0f) {
        // Gone for a while, or reused by the pool elsewhere: a new thing.
        slot->Motion.Reset();
    }
    slot->LastFrame = _frame;
    slot->Motion.Observe(position, time);
    return *slot;
}

// Reads the outline only when the collider or its world scale differs from the cached one. The
// reference points into the slot and changes when the slot is reused.
const CatchShape& ShaftObserver::ShapeOf(Followed& followed, const engine::physics::Collider& volume) {
    const glm::vec3 scale = volume.Transform().LossyScale();
    if (followed.ShapeOf != &volume || followed.ShapeScale != scale) {
        followed.ShapeOf = &volume;
        followed.ShapeScale = scale;
        followed.Shape = CatchShape::Of(volume, _scratch);
    }
    return followed.Shape;
}

void ShaftObserver::LearnGravity(bool inAir, glm::vec2 velocity, double time) {
    // In the air nothing but the fall changes the bubble's speed: a steady drop in its upward
    // speed is the fall. Pushes and wall contacts show as jumps and are left out.
    if (inAir && _wasInAir && time > _lastTime) {
        // From 3.0 to 2.76 in 0.02 s is a fall of 12. With the estimate at 10 that is within the
        // allowed 5, so the estimate moves a fifth of the way, to 10.4. The time check above keeps
        // the divisor from being zero.
        const float fall = -(velocity.y - _lastVelocity.y) / static_cast<float>(time - _lastTime);
        if (fall > 0.5f && fall < 60.0f && std::abs(velocity.x - _lastVelocity.x) < 1e-3f &&
            std::abs(fall - _shaft.Gravity) < 0.5f * _shaft.Gravity)
            _shaft.Gravity += 0.2f * (fall - _shaft.Gravity);
    }
    // Stored on the ground too, so the first frame of a flight has no airborne predecessor and the
    // take-off is not taken for a sample.
    _wasInAir = inAir;
    _lastVelocity = velocity;
    _lastTime = time;
}

// After a false return Seen() still gives the shaft of the last successful call, so the result
// must be checked first. The frame number advances even then, so one missed frame makes the motion
// tracks start over.
bool ShaftObserver::Observe(engine::Scene& scene) {
    ++_frame;
    auto* bubble = InScene<view::BubbleFacade>(scene);
    auto* gamePlayView = InScene<view::GamePlayView>(scene);
    auto* remote = InScene<zem::quellar::model::remote::RemoteDataModel>(scene);
    auto* model = InScene<zem::quellar::model::scene::GamePlayModel>(scene);
    if (bubble == nullptr || gamePlayView == nullptr || remote == nullptr || model == nullptr ||
        bubble->BubbleBody == nullptr)
        return false;
    const auto& level = remote->CurrentLevel.Value();
    if (level == nullptr) return false;
    Shaft& shaft = _shaft;
    if (_level != level.get()) {
        // A new level: its published handling numbers, until its flights show the fall.
        _level = level.get();
        shaft.Gravity = GamePlayPhysics::GravityFor(level->ForceLimit, level->CameraSize, level->VerticalRangeMax);
        // Keeps the first velocity of this level from being compared with the last one of the
        // level before.
        _wasInAir = false;
    }
    // These numbers are copied again on each call, while Gravity is set only on a level change, or
    // the learnt value would be lost.
    shaft.JumpForce = level->ForceLimit + view::Constants::EscapeForce;
    shaft.PushForce = level->InAirForceLimit;
    shaft.PushDamage = level->InAirJumpDamage;
    shaft.PushRefusedRise = 2.0f * static_cast<float>(level->VerticalRangeMax);
    shaft.DarkSpeed = level->DarkSpeed;
    shaft.BubbleMass = bubble->BubbleBody->Mass();
    shaft.BubbleRadius = GamePlayPhysics::BubbleRadius;
    shaft.LargestGap = static_cast<float>(level->VerticalRangeMax);

    shaft.Bubble = glm::vec2(bubble->Transform().Position());
    shaft.BubbleVelocity = glm::vec2(bubble->BubbleBody->Velocity());
    shaft.InAir = bubble->IsInAir();
    shaft.BubbleElement = model->CurrentBubbleElement.Value();
    shaft.Health = model->CurrentHealth.Value();
    LearnGravity(shaft.InAir, shaft.BubbleVelocity, engine::Time::GameTime());

    // A wall centred at 6.5 and 1 wide has its inner face at 6. Where the view lacks a wall,
    // darkness or end line, the earlier value stands.
    if (gamePlayView->RightWall != nullptr) {
        const engine::Transform& wall = *gamePlayView->RightWall;
        shaft.WallInner = std::abs(wall.Position().x) - 0.5f * std::abs(wall.LossyScale().x);
    }
    if (gamePlayView->Dark != nullptr) shaft.DarkTop = gamePlayView->Dark->Position().y;
    if (gamePlayView->Endline != nullptr)
        shaft.EndBottom = gamePlayView->Endline->Position().y - 0.5f * std::abs(gamePlayView->Endline->LossyScale().y);

    // Cleared before the root is checked, so a scene without one reports an empty list and no
    // holder instead of last frame's pointers.
    shaft.Volumes.clear();
    shaft.Holder = -1;
    const engine::physics::Collider* holding = bubble->CurrentVolume();
    if (gamePlayView->EnvironmentRoot == nullptr) return true;
    const engine::Transform& root = *gamePlayView->EnvironmentRoot;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& object = root.GetChild(i).GameObject();
        if (!object.ActiveInHierarchy()) continue;
        SeenVolume seen;
        Followed* followed = nullptr;
        if (auto* ally = object.GetComponent<view::AllyBubbleView>()) {
            // There is no break, so the last enabled collider in the list is the one used.
            for (const view::ColliderReference& reference : ally->Colliders)
                if (reference.Collider != nullptr && reference.Collider->Enabled()) seen.Volume = reference.Collider;
            if (seen.Volume == nullptr) continue;
            engine::Transform& place = ally->GetBubbleTransform();
            seen.Key = &place;
            followed = &Follow(place, glm::vec2(place.Position()));
            seen.Kind = ally->ElementalType();
            seen.Indestructible = dynamic_cast<view::IndestructibleAllyView*>(ally) != nullptr;
            // An ally's remaining health is read directly as the seconds it still holds; 1e9
            // stands for no limit.
            seen.SecondsLeft = seen.Indestructible ? 1e9f : ally->Health();
        } else if (object.GetComponent<view::HurdleView>() != nullptr) {
            seen.Volume = object.GetComponent<engine::physics::BoxCollider>();
            if (seen.Volume == nullptr) continue;
            seen.Key = &object.Transform();
            followed = &Follow(object.Transform(), glm::vec2(object.Transform().Position()));
            seen.Kind = Element::Dark;
            seen.Hurdle = true;
            const engine::Transform& own = object.Transform();
            // The bound matches the size of the Arrows array; further arrows are ignored.
            for (std::size_t c = 0; c < own.ChildCount() && seen.ArrowCount < 2; ++c) {
                const engine::GameObject& child = own.GetChild(c).GameObject();
                if (!child.CompareTag("DarkArrow")) continue;
                const auto* arrow = child.GetComponent<engine::physics::BoxCollider>();
                if (arrow == nullptr || !child.ActiveInHierarchy()) continue;
                // Relative to the hurdle, so the box can be placed at any position of the hurdle.
                // The absolute value keeps half extents positive under a mirrored scale: size 1 at
                // scale -2 gives 1.
                const glm::vec2 offset = glm::vec2(child.Transform().Position() - own.Position());
                seen.Arrows[seen.ArrowCount++] = CatchShape::Box(
                    offset, glm::abs(glm::vec2(arrow->Size()) * glm::vec2(child.Transform().LossyScale())) * 0.5f);
            }
        } else {
            continue;
        }
        // This matters for hurdles, as an ally's collider was checked above. The hurdle has been
        // followed already, so its motion history goes on while its box is off.
        if (!seen.Volume->Enabled()) continue;
        // The slots live in a fixed array, so taking further slots does not move this track.
        seen.Motion = &followed->Motion;
        seen.Shape = ShapeOf(*followed, *seen.Volume);
        // The size before the push is the index this volume is about to get.
        if (seen.Volume == holding) shaft.Holder = static_cast<int>(shaft.Volumes.size());
        shaft.Volumes.push_back(seen);
    }
    return true;
}

} // namespace app::autoplay
