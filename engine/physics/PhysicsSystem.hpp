#pragma once
// The physics of one Runtime: its PhysicsWorld, stepped in the frame loop's fixed steps, and the
// delivery of contact events to components. Made on first use (the first Rigidbody or Collider
// enabled, or Physics::World()), and owned by the runtime's frame hooks, so it lives exactly as
// long as the runtime's frame loop, after every scene object is gone.
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/rx/Subscription.hpp"

#include <memory>
#include <vector>

namespace engine::physics {

class Collider;

class PhysicsSystem {
public:
    // The system of `runtime`, made (and hooked into its frame) on the first call.
    static std::shared_ptr<PhysicsSystem> For(Runtime& runtime);
    // The system of `runtime` if one was made, else nullptr.
    static std::shared_ptr<PhysicsSystem> Find(const Runtime& runtime);

    explicit PhysicsSystem(Runtime& runtime);
    ~PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    PhysicsWorld& World() noexcept { return _world; }
    Runtime& Owner() const noexcept { return _runtime; }

    // One fixed step: follow hierarchy changes of the colliders near bodies, then step the
    // world. Deliver() then hands the step's events to the components.
    void FixedStep(float dt);
    void Deliver();

private:
    void DeliverOne(ContactEventKind kind, ColliderId self, ColliderId other);

    Runtime& _runtime;
    PhysicsWorld _world;
    std::vector<ContactEvent> _pending;
    std::vector<ColliderId> _near;
    std::vector<GameObject*> _recipients;
    Subscription _stepHook;
    Subscription _callbackHook;
};

} // namespace engine::physics
