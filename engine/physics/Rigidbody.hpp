#pragma once
// A simulated body on a GameObject. While enabled and active it moves its object's Transform
// each fixed step; the colliders on its object and its children (down to the next Rigidbody)
// move with it. Setting the Transform from game code teleports the body. A kinematic body is not
// moved by physics: it follows its Transform and pushes dynamic bodies out of its way.
// By default bodies stay in their z plane and do not rotate (Constraints).
#include "engine/physics/ForceMode.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/runtime/Component.hpp"

#include <memory>

namespace engine::physics {

class PhysicsSystem;
class PhysicsWorld;

class Rigidbody final : public Component, private IBodyPose {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float Mass() const noexcept { return _settings.Mass; }
    // A mass that is not a positive number is refused with an error line (a tiny mass is used).
    void SetMass(float mass);
    bool UseGravity() const noexcept { return _settings.UseGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const noexcept { return _settings.IsKinematic; }
    void SetIsKinematic(bool isKinematic);
    // Linear drag: each fixed step the velocity is divided by (1 + Drag x step).
    float Drag() const noexcept { return _settings.Drag; }
    void SetDrag(float drag);
    RigidbodyConstraints Constraints() const noexcept { return _settings.Constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    glm::vec3 Velocity() const;
    // Ignored for kinematic bodies (their velocity comes from their moves).
    void SetVelocity(const glm::vec3& velocity);
    // Takes effect in the next fixed step (Force and Acceleration act over that step). Ignored
    // while the body is not simulated (inactive object or kinematic body).
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    // The body's world position (its object's).
    glm::vec3 Position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider;

    Pose ReadPose() const override;
    void WritePose(const glm::vec3& position, const glm::quat& rotation) override;
    void Register();
    void Unregister();
    PhysicsWorld* LiveWorld() const;

    std::weak_ptr<PhysicsSystem> _system;
    BodyId _id;
    BodySettings _settings;
    glm::vec3 _velocity{0.0f}; // kept while not simulated
};

} // namespace engine::physics
