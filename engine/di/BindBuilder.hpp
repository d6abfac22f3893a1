#pragma once
// BindBuilder: the fluent tail of DiContainer::Bind<T>() and friends.
//
//     Container().Bind<GamePlayModel>().AsSingle();
//     Container().Bind<ISceneLoader>().To<AsyncSceneLoader>().AsTransient();
//     Container().Bind<Settings>().FromInstance(settings);             // not owned
//     Container().Bind<TemplatePool>().FromInstance(std::move(pool));  // owned by the container
//     Container().Bind<Clock>().FromMethod([](DiContainer& c) { return std::make_unique<Clock>(); }).AsSingle();
//     Container().BindInterfacesTo<BootstrapMediator>().AsSingle();
//
// The binding exists as soon as Bind<T>() returns; each call refines it. Without a scope call a
// made object is transient (a new one per resolution); FromInstance binds the given object.
#include "engine/di/detail/BindingSlot.hpp"

#include <memory>
#include <type_traits>

namespace engine::di {

class DiContainer;

template <typename TContract, typename TConcrete = TContract>
class BindBuilder {
public:
    BindBuilder(DiContainer& container, std::shared_ptr<detail::BindingSlot> slot, detail::BindingEntry* entry)
        : _container(&container),
          _slot(std::move(slot)),
          _entry(entry) {}

    // Binds the contract to a class derived from it, made by the container.
    template <typename C>
    BindBuilder<TContract, C> To();

    // One object for every resolution, made on first use (or at initialisation, see NonLazy).
    BindBuilder& AsSingle();
    // A new object for every resolution, owned by the container that asked for it.
    BindBuilder& AsTransient();
    // Makes a single object when the context initialises instead of on first use.
    BindBuilder& NonLazy();

    // The given object; the caller keeps it alive for as long as the container lives.
    BindBuilder& FromInstance(TConcrete& instance);
    // The same; a null pointer is a DiError naming the type.
    BindBuilder& FromInstance(TConcrete* instance);
    // The given object, owned (and destroyed) by the container.
    template <typename D>
    requires std::is_convertible_v<D*, TConcrete*> BindBuilder& FromInstance(std::unique_ptr<D> instance);

    // Objects made by `method`, called with the binding's container (or with nothing). It returns
    // a TConcrete* or TConcrete& (kept alive elsewhere) or a std::unique_ptr (owned by the
    // container). Scope as set by AsSingle / AsTransient.
    template <typename F>
    BindBuilder& FromMethod(F method);

    // Objects made by the container with these extra arguments (matched by type to the
    // constructor's or Construct's parameters). The arguments are copied into the binding.
    template <typename... Args>
    BindBuilder& WithArguments(Args... args);

private:
    template <typename, typename>
    friend class BindBuilder;
    friend class DiContainer;

    DiContainer* _container;
    std::shared_ptr<detail::BindingSlot> _slot;
    detail::BindingEntry* _entry; // the single entry of Bind<T>(); null for interface bindings
};

} // namespace engine::di
