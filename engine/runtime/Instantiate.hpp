#pragma once
// Copies of templates (GameObject::CreateTemplate). A copy is built by running the template's
// builder on a new, inactive object; `beforeActivate` (the container's injection, for instance)
// then sees the finished copy before any of its components wakes; finally the copy takes the
// active flag the builder left, which runs Awake/OnEnable. Each call builds a fresh object.
#include "engine/base/Error.hpp"
#include "engine/di/Fwd.hpp"
#include "engine/runtime/GameObject.hpp"

#include <fmt/format.h>

#include <functional>

namespace engine {

// The copy is named after the template with "(Clone)" appended and goes
// under `parent` (nullptr: the root of the active scene). Throws engine::Error when `source` is
// not a template.
GameObject& Instantiate(const GameObject& source, Transform* parent = nullptr,
                        const std::function<void(GameObject&)>& beforeActivate = {});

// The same, returning the copy's component of the same type as `component` (the first one of
// that type on the copy's root object).
template <typename T>
T& Instantiate(const T& component, Transform* parent = nullptr,
               const std::function<void(GameObject&)>& beforeActivate = {}) {
    GameObject& copy = Instantiate(component.GameObject(), parent, beforeActivate);
    T* result = copy.GetComponent<T>();
    if (result == nullptr) throw Error(fmt::format("Instantiate: the copy of '{0}' lacks the component", copy.Name()));
    return *result;
}

// Calls the injection method of every component of the object and of its children (inactive
// ones included) through `container`, parents before children, components in order.
void InjectHierarchy(GameObject& object, di::DiContainer& container);

} // namespace engine
