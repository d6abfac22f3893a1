#include "engine/physics/PhysicsSystem.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/runtime/detail/SafeCall.hpp"

#include <algorithm>

namespace engine::physics {

namespace {
struct Entry {
    const Runtime* Owner;
    std::weak_ptr<PhysicsSystem> System;
};
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

std::shared_ptr<PhysicsSystem> PhysicsSystem::Find(const Runtime& runtime) {
    auto& entries = Registry();
    // Dead entries go before addresses are compared, since a new runtime may sit at the address of
    // a destroyed one.
    std::erase_if(entries, [](const Entry& e) { return e.System.expired(); });
    for (const Entry& e : entries)
        if (e.Owner == &runtime) return e.System.lock();
    return nullptr;
}

std::shared_ptr<PhysicsSystem> PhysicsSystem::For(Runtime& runtime) {
    if (auto existing = Find(runtime)) return existing;
    auto system = std::make_shared<PhysicsSystem>(runtime);
    // The hooks own the system: it goes when the runtime's frame loop goes, which is after the
    // runtime has destroyed every object (and so every collider and body).
    system->_stepHook = runtime.AddHook(FramePhase::FixedStep, [system] { system->FixedStep(Time::FixedDeltaTime()); });
    system->_callbackHook = runtime.AddHook(FramePhase::FixedStepCallbacks, [system] { system->Deliver(); });
    Registry().push_back({&runtime, system});
    return system;
}

PhysicsSystem::PhysicsSystem(Runtime& runtime) : _runtime(runtime) {}
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep(float dt) {
    // CollectNearColliders appends, so last step's ids must be cleared first.
    _near.clear();
    _world.CollectNearColliders(_near);
    for (const ColliderId id : _near)
        if (auto* collider = static_cast<Collider*>(_world.UserOf(id))) collider->FollowHierarchy();
    _world.Step(dt);
    const auto& events = _world.Events();
    // A copy is needed because the world clears its own list when the next Step begins.
    _pending.assign(events.begin(), events.end());
}

void PhysicsSystem::Deliver() {
    // Events were recorded when the step's bookkeeping was complete; callbacks may now remove
    // colliders (deactivating objects) or add new ones: each delivery re-checks both sides.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        // Taken by value so that both deliveries see the same event even if a callback leads to a
        // change of _pending.
        const ContactEvent e = _pending[i];
        DeliverOne(e.Kind, e.A, e.B);
        DeliverOne(e.Kind, e.B, e.A);
    }
    _pending.clear();
}

void PhysicsSystem::DeliverOne(ContactEventKind kind, ColliderId self, ColliderId other) {
    auto* me = static_cast<Collider*>(_world.UserOf(self));
    auto* them = static_cast<Collider*>(_world.UserOf(other));
    if (me == nullptr || them == nullptr) return;

    // The collider's object hears of it, and so does its body's object when that is another one.
    Rigidbody* myBody = me->AttachedRigidbody();
    Rigidbody* otherBody = them->AttachedRigidbody();
    GameObject* recipients[2] = {&me->GameObject(), nullptr};
    if (myBody != nullptr && &myBody->GameObject() != recipients[0]) recipients[1] = &myBody->GameObject();
    const glm::vec3 relative =
        (otherBody ? otherBody->Velocity() : glm::vec3(0.0f)) - (myBody ? myBody->Velocity() : glm::vec3(0.0f));

    for (GameObject* object : recipients) {
        if (object == nullptr) continue;
        for (std::size_t k = 0; k < object->ComponentCount(); ++k) {
            if (!_world.IsAlive(self) || !_world.IsAlive(other)) return;
            Component& component = object->ComponentAt(k);
            switch (kind) {
            case ContactEventKind::TriggerEnter:
                detail::SafeCall("OnTriggerEnter", component, object->Name(), [&] { component.OnTriggerEnter(*them); });
                break;
            case ContactEventKind::TriggerExit:
                detail::SafeCall("OnTriggerExit", component, object->Name(), [&] { component.OnTriggerExit(*them); });
                break;
            case ContactEventKind::CollisionEnter: {
                Collision collision(*them, otherBody, relative);
                detail::SafeCall("OnCollisionEnter", component, object->Name(),
                                 [&] { component.OnCollisionEnter(collision); });
                break;
            }
            case ContactEventKind::CollisionExit: {
                Collision collision(*them, otherBody, relative);
                detail::SafeCall("OnCollisionExit", component, object->Name(),
                                 [&] { component.OnCollisionExit(collision); });
                break;
            }
            }
        }
    }
}

} // namespace engine::physics
