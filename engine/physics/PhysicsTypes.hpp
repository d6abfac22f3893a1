#pragma once
#include "engine/physics/Aabb.hpp"
#include "engine/physics/ForceMode.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine::physics {

// World placement of the object a collider or body sits on. Scale is the object's lossy world
// scale; it sizes the collider's shape.
struct Pose {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Scale{1.0f};
};

// The world reads where a collider's object is through this (the Collider component reads its
// Transform; tests use plain structs). Read only for colliders the world currently needs.
class IPoseSource {
public:
    virtual Pose ReadPose() const = 0;

protected:
    ~IPoseSource() = default;
};

// A body's object: read before each step (to notice teleports and kinematic moves), written
// after it.
class IBodyPose : public IPoseSource {
public:
    virtual void WritePose(const glm::vec3& position, const glm::quat& rotation) = 0;

protected:
    ~IBodyPose() = default;
};

enum class ShapeKind { Sphere, Box, ConvexHull };

// A collider's shape in its object's local space, before the object's scale.
struct ColliderShape {
    ShapeKind Kind = ShapeKind::Sphere;
    glm::vec3 Center{0.0f};
    float Radius = 0.5f; // Sphere
    glm::vec3 Size{1.0f}; // Box: full edge lengths
    std::vector<glm::vec3> Vertices; // ConvexHull: the hull of these points
};

// Handles carry a generation so that a stale handle never reaches a reused slot.
struct ColliderId {
    std::uint32_t Index = UINT32_MAX;
    std::uint32_t Generation = 0;
    bool IsValid() const { return Index != UINT32_MAX; }
    friend bool operator==(ColliderId, ColliderId) = default;
};

struct BodyId {
    std::uint32_t Index = UINT32_MAX;
    std::uint32_t Generation = 0;
    bool IsValid() const { return Index != UINT32_MAX; }
    friend bool operator==(BodyId, BodyId) = default;
};

struct ColliderDesc {
    ColliderShape Shape;
    bool IsTrigger = false;
    int Layer = 0; // 0..31, see PhysicsWorld::SetLayerCollision
    const IPoseSource* Source = nullptr;
    void* User = nullptr; // handed back with contact events (the component)
    BodyId Body; // the body it moves with; invalid for a static collider
};

struct BodySettings {
    float Mass = 1.0f;
    bool UseGravity = true;
    bool IsKinematic = false;
    float Drag = 0.0f;
    RigidbodyConstraints Constraints = RigidbodyConstraints::FreezePlane;
};

enum class ContactEventKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

// One begun or ended contact between two colliders (order carries no meaning).
struct ContactEvent {
    ContactEventKind Kind = ContactEventKind::TriggerEnter;
    ColliderId A;
    ColliderId B;
};

} // namespace engine::physics
