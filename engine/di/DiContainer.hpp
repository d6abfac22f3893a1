#pragma once
// DiContainer: bindings by type, resolution through parent containers, and construction of
// objects with their dependencies.
//
// Resolution looks in this container, then in each parent. Objects the container makes (single,
// transient, owned instances, Own()) are destroyed with it, in reverse order of creation. A
// single object is owned by the container that holds its binding; a transient one by the
// container that asked for it, while its own dependencies come from the binding's container.
//
// How a class names its dependencies: see Deps.hpp. Wiring faults (missing or duplicate
// binding, circular dependency, unbuildable type) throw a DiError whose message names the types.
// Everything runs on the main thread.
#include "engine/di/BindBuilder.hpp"
#include "engine/di/Implements.hpp"
#include "engine/di/detail/BindingSlot.hpp"
#include "engine/di/detail/InjectTraits.hpp"

#include <memory>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine::di {

class DiContainer;

// Type-erased injection of an object built elsewhere (a scene component): calls its Construct
// with resolved dependencies. Null for a type without Construct.
using InjectFn = void (*)(DiContainer& container, void* object);

template <typename T>
constexpr InjectFn InjectorFor();

class DiContainer {
public:
    explicit DiContainer(DiContainer* parent = nullptr);
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    DiContainer* Parent() const noexcept { return _parent; }

    // --- Binding -----------------------------------------------------------------------------
    // Binds T (resolvable as T). A second binding of the same type in one container is a DiError.
    template <typename T>
    BindBuilder<T> Bind();
    // Binds T under the interfaces listed in T::Implements (and in `Extra`), and registers the
    // life-cycle roles T plays (IInitializable, ITickable, ILateTickable, engine::IDisposable)
    // with the context. Not resolvable as T itself.
    template <typename T, typename... Extra>
    BindBuilder<T> BindInterfacesTo();
    // The same, and resolvable as T.
    template <typename T, typename... Extra>
    BindBuilder<T> BindInterfacesAndSelfTo();

    // Whether T is bound here or in a parent.
    template <typename T>
    bool HasBinding() const;
    // Whether T is bound in this container.
    template <typename T>
    bool HasLocalBinding() const;

    // --- Resolution ----------------------------------------------------------------------------
    // The object bound to T here or in a parent; DiError naming T when there is none. Resolving
    // DiContainer gives this container.
    template <typename T>
    T& Resolve();
    // The same, or nullptr when T is bound nowhere. Other wiring faults still throw.
    template <typename T>
    T* TryResolve();

    // A new T, caller-owned, built with its dependencies. Extra arguments serve the parameters
    // whose type they match (before the container is asked); each must serve one. A class
    // without an `Inject` list is built from the extra arguments, or default-built and then
    // given them through Construct.
    template <typename T, typename... Extra>
    std::unique_ptr<T> Instantiate(Extra&&... extra);

    // Calls object.Construct(...) with resolved dependencies (and matching extra arguments).
    // Does nothing for a type without Construct.
    template <typename T, typename... Extra>
    void Inject(T& object, Extra&&... extra);

    // Keeps `object` alive until this container is destroyed (reverse order of creation).
    template <typename T>
    T& Own(std::unique_ptr<T> object);

    // Makes an installer with the extra arguments, injects it, runs its InstallBindings on this
    // container and keeps it alive with the container.
    template <typename TInstaller, typename... Args>
    TInstaller& Install(Args&&... args);

    // --- Validation ----------------------------------------------------------------------------
    // True while the container only checks its bindings (pools then create nothing); false at
    // run time. A child reads its parent's flag too.
    bool IsValidating() const noexcept;
    void SetValidating(bool validating) noexcept { _validating = validating; }

private:
    template <typename, typename>
    friend class BindBuilder;
    // The context drives the life cycle: it makes the eager objects and cuts a dying parent.
    friend class Context;

    // The bindings by type, the eager slots and the objects kept alive (DiContainer.cpp).
    struct Tables;

    // Slots that take part in the life cycle or were marked NonLazy, in binding order.
    const std::vector<std::shared_ptr<detail::BindingSlot>>& EagerSlots() const noexcept;
    // The slot's object (made when needed).
    void* Produce(detail::BindingSlot& slot, DiContainer& requesting);
    // Cuts the link to a parent that is going away.
    void DetachParent() noexcept { _parent = nullptr; }
    void MarkEager(const std::shared_ptr<detail::BindingSlot>& slot);

    std::shared_ptr<detail::BindingSlot> NewSlot(const std::type_info& concrete);
    detail::BindingEntry& AddEntry(const std::type_info& type, std::shared_ptr<detail::BindingSlot> slot,
                                   void* (*cast)(void*));
    const detail::BindingEntry* FindEntry(const std::type_info& type) const;
    bool HasLocalEntry(const std::type_info& type) const;
    // The object bound to `type`, or null when none is bound and `required` is false.
    void* ResolveRaw(const std::type_info& type, bool required);
    void KeepOwned(void* object, void (*deleter)(void*));

    template <typename T>
    static void DeleteAs(void* object) {
        delete static_cast<T*>(object);
    }

    DiContainer* _parent;
    bool _validating = false;
    std::unique_ptr<Tables> _tables;
};

} // namespace engine::di

#include "engine/di/detail/DiContainerImpl.hpp"
