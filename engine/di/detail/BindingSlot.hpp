#pragma once
// One binding's shared state: how its object is made, its scope, the object once made, and the
// life-cycle roles it plays. Several resolvable types (a class and its interfaces) may share one
// slot, so a single instance is made once for all of them.
#include "engine/di/Fwd.hpp"

#include <functional>
#include <memory>
#include <typeinfo>

namespace engine {
class IDisposable;
}

namespace engine::di::detail {

enum class Scope { Transient, Single, Instance };

struct BindingSlot {
    // The container that holds the binding; dependencies of the object are resolved from it.
    DiContainer* Container = nullptr;
    // The type of the object made (the bound class or the To<> class).
    const std::type_info* Concrete = nullptr;
    Scope Kind = Scope::Transient;
    // Makes a new object; `owner` keeps it alive. Returns a pointer to the concrete type.
    std::function<void*(DiContainer& build, DiContainer& owner)> Create;
    // The single or given object, as a pointer to the concrete type.
    void* Instance = nullptr;
    bool Creating = false;
    bool Eager = false;

    // Life-cycle roles found on the concrete type by BindInterfacesTo (null when not played).
    IInitializable* (*AsInitializable)(void*) = nullptr;
    ITickable* (*AsTickable)(void*) = nullptr;
    ILateTickable* (*AsLateTickable)(void*) = nullptr;
    engine::IDisposable* (*AsDisposable)(void*) = nullptr;
};

// A resolvable type's view of a slot: the slot, and the cast from the concrete pointer to it.
struct BindingEntry {
    std::shared_ptr<BindingSlot> Slot;
    void* (*Cast)(void*) = nullptr;
};

template <typename C, typename I>
void* CastTo(void* concrete) {
    return static_cast<void*>(static_cast<I*>(static_cast<C*>(concrete)));
}

template <typename C, typename I>
I* RoleOf(void* concrete) {
    return static_cast<I*>(static_cast<C*>(concrete));
}

} // namespace engine::di::detail
