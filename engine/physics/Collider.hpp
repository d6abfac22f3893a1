#pragma once
// Base of the collider components. An enabled collider on an active object takes part in the
// physics: with the nearest Rigidbody on its object or a parent it moves with that body; without
// one it is static and follows its object's Transform (moves, animation, re-parenting and scale).
// Trigger colliders report OnTriggerEnter/Exit; solid ones collide and report
// OnCollisionEnter/Exit. Disabling the collider or deactivating its object removes it without an
// exit event. The physics layer is the object's layer; Tag() (from Component) is the object's tag.
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/runtime/Component.hpp"

#include <memory>

namespace engine::physics {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component, private IPoseSource {
public:
    ~Collider() override;

    bool IsTrigger() const noexcept { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // Offset of the shape from the object's origin, in the object's local space.
    const glm::vec3& Center() const noexcept { return _center; }
    void SetCenter(const glm::vec3& center);

    // The body this collider moves with, or nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // World bounds of the shape at its object's current placement.
    Aabb Bounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    // The subclass fills in its kind and size (Center is set by the base).
    virtual void DescribeShape(ColliderShape& shape) const = 0;
    // Subclasses call this when their size changes.
    void ShapeChanged();

private:
    friend class Rigidbody;
    friend class PhysicsSystem;

    Pose ReadPose() const override;
    ColliderShape CurrentShape() const;
    Rigidbody* FindBody() const;
    void Register();
    void Unregister();
    // Moves the collider onto the body it belongs to now (hierarchy and layer changes).
    void FollowHierarchy();
    // The object moved: the world re-reads a far static at the next step.
    static void OnPlacementChanged(void* collider, const engine::Transform& transform);

    std::weak_ptr<PhysicsSystem> _system;
    ColliderId _id;
    int _registeredLayer = 0;
    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
};

} // namespace engine::physics
