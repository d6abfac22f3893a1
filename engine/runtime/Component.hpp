#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the virtual hooks:
//   Awake      once, when the object is first active in the hierarchy (even if disabled)
//   OnEnable   each time the component becomes enabled and active
//   Start      once, at the start of the first frame after it was first enabled
//   Update, LateUpdate   every frame while enabled and active (only for types overriding them)
//   OnDisable  each time it stops being enabled and active
//   OnDestroy  when destroyed, if Awake ran
// Hooks must be public for AddComponent to see which of them a type overrides.
// Inside a component, `GameObject` and `Transform` name the accessors: write the types as
// engine::GameObject and engine::Transform there.
#include "engine/di/Fwd.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Routine.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::physics {
class Collider;
class Collision;
} // namespace engine::physics

namespace engine {

class GameObject;
class Transform;
class Runtime;
class RoutineScheduler;

class Component : public Object {
public:
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contact callbacks, delivered by the physics layer to the components of the objects involved.
    virtual void OnTriggerEnter(physics::Collider& /*other*/) {}
    virtual void OnTriggerExit(physics::Collider& /*other*/) {}
    virtual void OnCollisionEnter(physics::Collision& /*collision*/) {}
    virtual void OnCollisionExit(physics::Collision& /*collision*/) {}

    engine::GameObject& GameObject() const noexcept { return *_gameObject; }
    engine::Transform& Transform() const noexcept;
    // The object's name and tag.
    const std::string& Name() const noexcept;
    const std::string& Tag() const noexcept;
    bool CompareTag(std::string_view tag) const noexcept;

    bool Enabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const noexcept { return _lifecycleEnabled; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs the routine up to its first wait at once and keeps it running on this component. A
    // component whose object is inactive cannot host routines: an error is logged and an empty
    // handle returned.
    RoutineHandle StartRoutine(Routine routine);
    // Stops the routine if it still runs (a routine may stop itself: it ends at its next wait).
    void StopRoutine(RoutineHandle& routine);
    void StopAllRoutines();
    // Number of routines this component hosts right now.
    std::size_t RoutineCount() const noexcept;

    // Set by GameObject::AddComponent<T> for types with an injection method: calls it through
    // the container.
    using InjectFunction = void (*)(Component&, di::DiContainer&);
    InjectFunction Injector() const noexcept { return _inject; }

protected:
    Component() = default;

    // For a component that sleeps while unseen (an animator off screen): out of the per-frame
    // lists, and back in (only while active and enabled).
    void LeaveUpdateLists();
    void RejoinUpdateLists();

private:
    friend class engine::GameObject;
    friend class engine::Object;
    friend class Runtime;
    friend class RoutineScheduler;

    enum Flags : std::uint8_t { UsesUpdate = 1, UsesLateUpdate = 2, UsesStart = 4 };

    // Runs OnEnable/OnDisable when enabled-and-active changes.
    void RefreshEnabled();

    engine::GameObject* _gameObject = nullptr;
    InjectFunction _inject = nullptr;
    detail::RoutineRecord* _routines = nullptr; // intrusive list of hosted routines
    std::int32_t _updateIndex = -1;
    std::int32_t _lateUpdateIndex = -1;
    std::uint8_t _flags = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _lifecycleEnabled = false; // OnEnable ran and OnDisable has not yet
    bool _removing = false; // being destroyed: counts as disabled
};

} // namespace engine

// GameObject (and the definitions of the templates above) come with Transform.hpp.
#include "engine/runtime/Transform.hpp"
