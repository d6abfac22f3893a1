/*
 * Builds a copy of a template while it is held inactive, lets the caller's callback work on it,
 * then activates it. InjectHierarchy is the depth-first walk such a callback can use.
 */
#include "engine/runtime/Instantiate.hpp"

#include "engine/base/Error.hpp"

#include <fmt/format.h>

namespace engine {

GameObject& Instantiate(const GameObject& source, Transform* parent,
                        const std::function<void(GameObject&)>& beforeActivate) {
    if (!source.IsTemplate())
        throw Error(fmt::format("Instantiate: '{0}' is not a template; only templates can be copied", source.Name()));
    GameObject& copy = GameObject::CreateAt(source.Name() + "(Clone)", nullptr, parent, false, true);
    copy._held = true;
    copy.RefreshActive();
    try {
        source._builder(copy);
        if (beforeActivate) beforeActivate(copy);
    } catch (...) {
        // Destroys the partial copy at once, not at the end of the frame, before the error goes
        // on.
        copy.DestroyNow();
        throw;
    }
    // Both flags must be true: an inactive template gives an inactive copy even if the builder
    // left it active.
    copy._activeSelf = source._templateActive && copy._activeSelf;
    copy._held = false;
    copy.RefreshActive();
    return copy;
}

void InjectHierarchy(GameObject& object, di::DiContainer& container) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        // Components without an injection function are skipped.
        if (Component::InjectFunction inject = component.Injector()) inject(component, container);
    }
    for (std::size_t i = 0; i < object.Transform().ChildCount(); ++i)
        InjectHierarchy(object.Transform().GetChild(i).GameObject(), container);
}

} // namespace engine
