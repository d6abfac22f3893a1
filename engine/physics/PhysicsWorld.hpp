#pragma once
#include "engine/physics/PhysicsTypes.hpp"

#include <glm/vec3.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine::physics {

// The physics simulation: owns Bullet, its bodies and colliders, the contact bookkeeping and the
// index that keeps far static colliders out of Bullet's way.
//
// Colliders without a body are static: they follow their object's pose (moved, animated or
// re-parented objects included) but only the ones near a body are registered in Bullet, so a
// step costs the same with thousands of far statics as with a handful. Contacts need a body on
// at least one side. Events of a step are available from Events() until the next step.
//
// Everything runs on the main thread. The pose sources handed in must outlive their colliders
// and bodies (remove them first).
class PhysicsWorld {
public:
    static constexpr int kLayerCount = 32;

    struct Settings {
        glm::vec3 Gravity{0.0f, -9.81f, 0.0f};
        float ResidencyMargin = 4.0f; // statics this close to a body's bounds are in Bullet
        float IndexCellSize = 8.0f;
        // Far statics are re-read now and then to notice when they start moving (once moving
        // they are followed every step): those indexed within WatchMargin of a body every
        // WatchInterval steps, and PoseRefreshBudget others per step in turn.
        float WatchMargin = 24.0f;
        int WatchInterval = 4;
        int PoseRefreshBudget = 8;
    };

    PhysicsWorld();
    explicit PhysicsWorld(const Settings& settings);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    // Whether colliders on layers a and b meet (both ways); all pairs meet by default. Layers
    // outside 0..31 throw std::out_of_range.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Colliders. Removing one drops its contacts without "exit" events.
    ColliderId AddCollider(const ColliderDesc& desc);
    void RemoveCollider(ColliderId id);
    bool IsAlive(ColliderId id) const;
    void* UserOf(ColliderId id) const; // nullptr for a stale id
    void SetShape(ColliderId id, const ColliderShape& shape);
    void SetTrigger(ColliderId id, bool isTrigger);
    void SetLayer(ColliderId id, int layer);
    // Moves the collider onto a body (or off it with an invalid BodyId).
    void AttachCollider(ColliderId id, BodyId body);
    BodyId BodyOf(ColliderId id) const;
    Aabb BoundsOf(ColliderId id) const; // world bounds as last read
    // Tells the world that the collider's object moved (a teleport, a re-parenting): a far
    // static is re-read at the next step instead of whenever its turn comes. Cheap, and
    // ignored for colliders the world follows every step anyway.
    void NotePoseChanged(ColliderId id);
    bool IsTrigger(ColliderId id) const;

    // Bodies. Removing one turns its colliders into static ones.
    BodyId AddBody(IBodyPose& owner, const BodySettings& settings);
    void RemoveBody(BodyId id);
    bool IsAlive(BodyId id) const;
    const BodySettings& SettingsOf(BodyId id) const;
    void SetMass(BodyId id, float mass);
    void SetUseGravity(BodyId id, bool useGravity);
    void SetKinematic(BodyId id, bool isKinematic);
    void SetDrag(BodyId id, float drag);
    void SetConstraints(BodyId id, RigidbodyConstraints constraints);
    glm::vec3 Velocity(BodyId id) const;
    void SetVelocity(BodyId id, const glm::vec3& velocity);
    void AddForce(BodyId id, const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Puts a body at a pose now (without waiting for the next step to read its object).
    void Teleport(BodyId id, const glm::vec3& position, const glm::quat& rotation);

    // One fixed step of dt seconds: reads poses, applies forces, gravity and drag, simulates,
    // writes body poses back and records the contact events of the step.
    void Step(float dt);
    const std::vector<ContactEvent>& Events() const;

    // Appends the colliders Bullet currently holds (those on bodies and the static ones near a
    // body) and the far statics last seen moving. Their owners may check them for hierarchy
    // changes before a step.
    void CollectNearColliders(std::vector<ColliderId>& out) const;

    // Introspection for tests and benchmarks.
    std::size_t StaticColliderCount() const;
    std::size_t ResidentStaticCount() const;
    bool IsResident(ColliderId id) const;
    std::size_t BulletObjectCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine::physics
