#pragma once
// A collider as the physics world keeps it: shared by the world and its far-static residency.
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/detail/BulletMath.hpp"
#include "engine/physics/detail/ShapeFactory.hpp"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::physics::detail {

// Where a collider is and how closely the world follows its pose: one value, so that the
// combinations that cannot happen cannot be written either.
enum class ColliderState : std::uint8_t {
    Free, // the slot holds no collider
    Unbound, // being rebuilt (a new shape, layer, trigger flag or body)
    OnBody, // on a body: a child of its compound, or (a trigger) its own object in Bullet
    Far, // a static only in the index, re-read now and then
    FarNoted, // a far static whose object reported a move: re-read at the next step
    FarMoving, // a far static seen moving: re-read every step (listed as moving)
    Resident, // a static near a body, in Bullet's world
    ResidentMoving, // a resident still listed as moving: followed every step again once it leaves
};

struct ColliderSlot {
    std::uint32_t Generation = 0;
    ColliderState State = ColliderState::Free;
    ColliderDesc Desc;
    Pose LastPose;
    glm::vec3 ShapeScale{1.0f};
    std::unique_ptr<btConvexShape> Shape; // as a part of a body's compound
    std::unique_ptr<btCompoundShape> Pieces; // a long box as its own object (MakePieces), or null
    std::vector<std::unique_ptr<btConvexShape>> PieceShapes;
    std::unique_ptr<btCollisionObject> Object; // statics and triggers on bodies have their own
    Aabb Bounds;
    std::uint32_t WantedStamp = 0;
    std::uint16_t StillSteps = 0;
    int ChildIndex = -1;
    btTransform LocalToBody = btTransform::getIdentity();

    bool IsStatic() const { return !Desc.Body.IsValid(); }
    bool Alive() const { return State != ColliderState::Free; }
    bool Bound() const { return State != ColliderState::Free && State != ColliderState::Unbound; }
    bool IsResident() const { return State == ColliderState::Resident || State == ColliderState::ResidentMoving; }
    bool InWorld() const { return IsResident() || (State == ColliderState::OnBody && Object); }
    bool IsMoving() const { return State == ColliderState::FarMoving || State == ColliderState::ResidentMoving; }
    // A far static not followed every step: the occasional re-reading looks at it.
    bool IsFarAndIdle() const { return State == ColliderState::Far || State == ColliderState::FarNoted; }

    void BuildShape() {
        Shape = MakeShape(Desc.Shape, LastPose.Scale);
        Pieces = MakePieces(Desc.Shape, LastPose.Scale, PieceShapes);
        ShapeScale = LastPose.Scale;
    }
    // The shape of the collider's own object (statics, and triggers on bodies).
    btCollisionShape* ObjectShape() const {
        return Pieces ? static_cast<btCollisionShape*>(Pieces.get()) : Shape.get();
    }
};

inline bool SamePose(const Pose& a, const Pose& b) {
    return a.Position == b.Position && a.Rotation == b.Rotation && a.Scale == b.Scale;
}

inline btTransform ShapeTransform(const ColliderShape& shape, const Pose& pose) {
    return ToBt(pose.Position + pose.Rotation * ScaledCenter(shape, pose.Scale), pose.Rotation);
}

} // namespace engine::physics::detail
