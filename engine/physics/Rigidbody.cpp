/*
 * Keeps a component's body settings usable whether or not a simulated body exists. Register adds
 * the body to the physics world and Unregister takes it out; between the two, _id is valid and
 * setters pass their values on, otherwise they only change the stored copy that the next Register
 * hands over. The world reaches the object's Transform through ReadPose and WritePose. Velocity
 * moves between _velocity and the world at the same two points.
 */
#include "engine/physics/Rigidbody.hpp"

#include "engine/base/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/runtime/GameObject.hpp"

#include <algorithm>
#include <cmath>

namespace engine::physics {

Rigidbody::~Rigidbody() {
    // After OnDisable has run this finds _id invalid and returns at once.
    Unregister();
}

void Rigidbody::OnEnable() {
    Register();
}
void Rigidbody::OnDisable() {
    Unregister();
}

// Null means the stored settings are all there is: either no body is registered or the physics
// system is gone. The weak pointer keeps this component from prolonging the system's life, so use
// the result at once and don't store it.
PhysicsWorld* Rigidbody::LiveWorld() const {
    if (!_id.IsValid()) return nullptr;
    auto system = _system.lock();
    return system ? &system->World() : nullptr;
}

void Rigidbody::SetMass(float mass) {
    if (PhysicsWorld* world = LiveWorld()) {
        world->SetMass(_id, mass);
        // The world may have adjusted the value, so the stored mass is read back from it.
        _settings.Mass = world->SettingsOf(_id).Mass;
        return;
    }
    constexpr float kMinMass = 1.0e-7f;
    // Written as a negated comparison so that NaN, which compares false, is refused along with 0
    // and negative numbers; infinity needs the second test.
    if (!(mass >= kMinMass) || !std::isfinite(mass)) {
        Log::Error("Rigidbody mass {0} is not a positive number; using {1}", mass, kMinMass);
        mass = kMinMass;
    }
    _settings.Mass = mass;
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _settings.UseGravity = useGravity;
    if (PhysicsWorld* world = LiveWorld()) world->SetUseGravity(_id, useGravity);
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    _settings.IsKinematic = isKinematic;
    if (PhysicsWorld* world = LiveWorld()) world->SetKinematic(_id, isKinematic);
}

void Rigidbody::SetDrag(float drag) {
    // NaN and infinities become 0, and so does a negative drag such as -0.5.
    _settings.Drag = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
    if (PhysicsWorld* world = LiveWorld()) world->SetDrag(_id, _settings.Drag);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _settings.Constraints = constraints;
    if (PhysicsWorld* world = LiveWorld()) world->SetConstraints(_id, constraints);
}

glm::vec3 Rigidbody::Velocity() const {
    if (PhysicsWorld* world = LiveWorld()) return world->Velocity(_id);
    return _velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (_settings.IsKinematic) return;
    if (PhysicsWorld* world = LiveWorld())
        world->SetVelocity(_id, velocity);
    else
        _velocity = velocity;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (_settings.IsKinematic) return;
    if (PhysicsWorld* world = LiveWorld()) world->AddForce(_id, force, mode);
}

glm::vec3 Rigidbody::Position() const {
    return Transform().Position();
}

Pose Rigidbody::ReadPose() const {
    const engine::Transform& t = Transform();
    return {t.Position(), t.Rotation(), t.LossyScale()};
}

void Rigidbody::WritePose(const glm::vec3& position, const glm::quat& rotation) {
    Transform().SetPositionAndRotation(position, rotation);
}

void Rigidbody::Register() {
    if (_id.IsValid()) return;
    auto system = PhysicsSystem::For(GameObject().Runtime());
    _system = system;
    PhysicsWorld& world = system->World();
    _id = world.AddBody(*this, _settings);
    _settings = world.SettingsOf(_id);
    // The velocity kept while unregistered is handed over here, after AddBody has supplied the id.
    if (!_settings.IsKinematic) world.SetVelocity(_id, _velocity);
    // Colliders enabled before this body were static until now: they move with it from here.
    for (Collider* collider : GameObject().GetComponentsInChildren<Collider>())
        if (collider->_id.IsValid() && collider->FindBody() == this) world.AttachCollider(collider->_id, _id);
}

void Rigidbody::Unregister() {
    if (!_id.IsValid()) return;
    auto system = _system.lock();
    if (!system) {
        // The world went with its system, so there is nothing to remove and _velocity keeps its
        // earlier value.
        _id = {};
        return;
    }
    PhysicsWorld& world = system->World();
    _velocity = world.Velocity(_id);
    std::vector<Collider*> carried;
    // Gathered before RemoveBody, which makes these colliders static, after which BodyOf would no
    // longer name this body.
    for (Collider* collider : GameObject().GetComponentsInChildren<Collider>(true))
        if (collider->_id.IsValid() && world.BodyOf(collider->_id) == _id) carried.push_back(collider);
    world.RemoveBody(_id);
    _id = {};
    // Its colliders are static now, unless a body further up takes them.
    for (Collider* collider : carried) collider->FollowHierarchy();
}

} // namespace engine::physics
