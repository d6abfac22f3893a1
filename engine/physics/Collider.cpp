#include "engine/physics/Collider.hpp"

#include "engine/base/Log.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/detail/ShapeFactory.hpp"
#include "engine/runtime/GameObject.hpp"

namespace engine::physics {

namespace {
int UsableLayer(const GameObject& object) {
    const int layer = object.Layer();
    if (layer >= 0 && layer < PhysicsWorld::kLayerCount) return layer;
    Log::Error("Collider on '{0}': layer {1} is outside 0..31; using layer 0", object.Name(), layer);
    return 0;
}
} // namespace

Collider::~Collider() {
    Unregister();
}

void Collider::OnEnable() {
    Register();
}
void Collider::OnDisable() {
    Unregister();
}

void Collider::SetIsTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    if (!_id.IsValid()) return;
    if (auto system = _system.lock()) system->World().SetTrigger(_id, isTrigger);
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (!_id.IsValid()) return;
    if (auto system = _system.lock()) system->World().SetShape(_id, CurrentShape());
}

ColliderShape Collider::CurrentShape() const {
    ColliderShape shape;
    DescribeShape(shape);
    // Set after DescribeShape, so an override cannot change the center.
    shape.Center = _center;
    return shape;
}

Rigidbody* Collider::AttachedRigidbody() const {
    return _id.IsValid() ? FindBody() : nullptr;
}

Aabb Collider::Bounds() const {
    return detail::ShapeBounds(CurrentShape(), ReadPose());
}

Pose Collider::ReadPose() const {
    const engine::Transform& t = Transform();
    return {t.Position(), t.Rotation(), t.LossyScale()};
}

// The nearest simulated body on this object or above it.
Rigidbody* Collider::FindBody() const {
    for (const engine::Transform* t = &Transform(); t != nullptr; t = t->Parent()) {
        Rigidbody* body = t->GameObject().GetComponent<Rigidbody>();
        // A Rigidbody without a valid id is passed over and the search goes on to the parents.
        if (body != nullptr && body->_id.IsValid()) return body;
    }
    return nullptr;
}

void Collider::Register() {
    if (_id.IsValid()) return;
    auto system = PhysicsSystem::For(GameObject().Runtime());
    // Held weakly, so the collider does not keep the system alive; once it is gone, the world
    // calls are skipped.
    _system = system;
    ColliderDesc desc;
    desc.Shape = CurrentShape();
    desc.IsTrigger = _isTrigger;
    desc.Layer = _registeredLayer = UsableLayer(GameObject());
    desc.Source = this;
    desc.User = this;
    if (Rigidbody* body = FindBody()) desc.Body = body->_id;
    _id = system->World().AddCollider(desc);
    Transform().AddPlacementListener(&Collider::OnPlacementChanged, this);
}

void Collider::Unregister() {
    if (!_id.IsValid()) return;
    // The listener holds a raw pointer to this collider, so it must be removed before the collider
    // dies.
    Transform().RemovePlacementListener(&Collider::OnPlacementChanged, this);
    if (auto system = _system.lock()) system->World().RemoveCollider(_id);
    _id = {};
}

void Collider::OnPlacementChanged(void* collider, const engine::Transform&) {
    auto* self = static_cast<Collider*>(collider);
    if (auto system = self->_system.lock()) system->World().NotePoseChanged(self->_id);
}

void Collider::FollowHierarchy() {
    auto system = _system.lock();
    if (!system || !_id.IsValid()) return;
    PhysicsWorld& world = system->World();
    if (GameObject().Layer() != _registeredLayer) {
        _registeredLayer = UsableLayer(GameObject());
        world.SetLayer(_id, _registeredLayer);
    }
    Rigidbody* body = FindBody();
    // Finding no body yields BodyId{}, so leaving a body counts as a change just as joining one
    // does; equal ids skip the attach.
    const BodyId wanted = body != nullptr ? body->_id : BodyId{};
    if (!(world.BodyOf(_id) == wanted)) world.AttachCollider(_id, wanted);
}

} // namespace engine::physics
