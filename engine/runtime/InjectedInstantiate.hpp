#pragma once
// The container's side of templates and components: copies of a template whose components are
// injected before they wake, and components added and injected in one step.
#include "engine/di/DiContainer.hpp"
#include "engine/runtime/GameObject.hpp"

#include <functional>

namespace engine {

// Copies the template `source` (see engine::Instantiate) under `parent` and injects every
// component of the copy and of its children through `container` while the copy still sleeps,
// so Awake and OnEnable see their dependencies. `beforeInject` (may be empty) runs on the
// sleeping copy first, e.g. to add a component the copy lacks. Errors of the copy, of
// `beforeInject` or of the injection propagate; the half-built copy is destroyed.
GameObject& InstantiateInjected(const GameObject& source, di::DiContainer& container, Transform* parent = nullptr,
                                const std::function<void(GameObject&)>& beforeInject = {});

// Adds a T to `object` and injects it through `container`. On an object that is awake, the new
// component's Awake/OnEnable run when it is added, before the injection; on a sleeping copy
// (inside `beforeInject` above) they run once the copy wakes.
template <typename T, typename... Args>
T& AddComponentInjected(GameObject& object, di::DiContainer& container, Args&&... args) {
    T& component = object.AddComponent<T>(std::forward<Args>(args)...);
    container.Inject(component);
    return component;
}

} // namespace engine
