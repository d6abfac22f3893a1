/*
 * Wraps Instantiate so that injection happens in its callback, before the copy wakes.
 */
#include "engine/runtime/InjectedInstantiate.hpp"

#include "engine/runtime/Instantiate.hpp"

namespace engine {

GameObject& InstantiateInjected(const GameObject& source, di::DiContainer& container, Transform* parent,
                                const std::function<void(GameObject&)>& beforeInject) {
    return Instantiate(source, parent, [&](GameObject& copy) {
        if (beforeInject) beforeInject(copy);
        // Comes after beforeInject so that components added there are injected too.
        InjectHierarchy(copy, container);
    });
}

} // namespace engine
