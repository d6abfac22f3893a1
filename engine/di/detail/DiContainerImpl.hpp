/*
 * Turns what the compiler knows about a class into the type-erased slots that a container keeps,
 * and builds objects from them. Binding a type fills a slot with a Create function and a cast, and
 * the returned builder goes on editing that same slot, so the order of builder calls matters.
 * Building runs the constructor first and Construct second, taking parameters from the extra
 * arguments where one matches and otherwise from the container. Objects travel as void* that must
 * point to the concrete class; Create, Instance and Cast therefore have to agree on that class, or
 * the casts yield wrong addresses.
 */
#pragma once
// Template bodies of DiContainer and BindBuilder (included at the end of DiContainer.hpp).
#include "engine/di/IInitializable.hpp"
#include "engine/di/ILateTickable.hpp"
#include "engine/di/ITickable.hpp"
#include "engine/di/Installer.hpp"
#include "engine/rx/IDisposable.hpp"

namespace engine::di::detail {

[[noreturn]] void ThrowNullObject(const std::type_info& type, const char* where);
[[noreturn]] void ThrowToOnInterfaceBinding(const std::type_info& contract);

// Marks `type` as being built while alive, so that errors can show the chain of construction.
class BuildScope {
public:
    explicit BuildScope(const std::type_info& type);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    bool _pushed;
};

// Decides whether a binding gets a default Create. An Inject list is enough here; whether the
// constructor really takes those parameters is checked later, in BuildObject. A class that fails
// this test needs To, FromInstance, FromMethod or WithArguments to supply its object.
template <typename C>
concept Instantiable = !std::is_abstract_v<C> && (HasInjectList<C> || std::is_default_constructible_v<C>);

// Falls back to an empty list so that Instantiate can name both parameter lists even when T has
// just one of them; CtorParams<T> would not compile without T::Inject.
template <typename T>
struct CtorList {
    using Type = TypeList<>;
};
template <HasInjectList T>
struct CtorList<T> {
    using Type = CtorParams<T>;
};
template <typename T>
struct ConstructList {
    using Type = TypeList<>;
};
template <HasConstruct T>
struct ConstructList<T> {
    using Type = ConstructParams<T>;
};

template <typename T, typename List>
struct ConstructibleFrom;
// Tests the parameter types in their Deps form: Deps<A, B*> becomes A&, B*, so T must be
// constructible from exactly those, in that order.
template <typename T, typename... Ps>
struct ConstructibleFrom<T, TypeList<Ps...>> {
    static constexpr bool Value = std::is_constructible_v<T, Ps...>;
};

template <typename P, typename Tup>
struct ExtraIndex;
// Recovers the pack from the tuple type. Value equal to Count means no match: for the extras int&,
// Foo& a Foo& parameter gives Value 1 of Count 2, while an unrelated Bar* gives 2 of 2.
template <typename P, typename... Es>
struct ExtraIndex<P, std::tuple<Es...>> {
    static constexpr std::size_t Value = FindExtra<P, Es...>();
    static constexpr std::size_t Count = sizeof...(Es);
};

// One parameter's argument: a matching extra argument, else the container's object.
template <typename P, typename Tup>
decltype(auto) Supply(DiContainer& container, Tup& extras) {
    using Info = ExtraIndex<P, Tup>;
    // Extras win over bindings, and the first match serves every parameter it fits. With two
    // extras of the same type the second is therefore never picked, and the AllExtrasUsed
    // assertions reject the call.
    if constexpr (Info::Value < Info::Count) {
        return PassExtra<P>(std::get<Info::Value>(extras));
    } else if constexpr (IsOptional<P>) {
        // A pointer parameter is optional, so it takes the pointer from TryResolve, which may be
        // null. The branch below returns a reference and so has no way to express absence.
        return container.template TryResolve<Wanted<P>>();
    } else {
        return container.template Resolve<Wanted<P>>();
    }
}

// All arguments, supplied left to right (braced initialisation fixes the order, so singles are
// made, and later destroyed, in a predictable order).
template <typename... Ps, typename Tup>
auto SupplyAll(TypeList<Ps...>, DiContainer& container, Tup& extras) {
    // The element types are exactly what Supply returns, so references stay references and no
    // dependency is copied into the tuple.
    return std::tuple<decltype(Supply<Ps>(container, extras))...>{Supply<Ps>(container, extras)...};
}

template <typename T, typename Tup>
std::unique_ptr<T> BuildObject(DiContainer& container, Tup& extras) {
    // An Inject list takes precedence, even when T also has Construct; the same extras are then
    // offered to both.
    if constexpr (HasInjectList<T>) {
        static_assert(ConstructibleFrom<T, CtorParams<T>>::Value,
                      "the constructor does not take the parameters listed in T::Inject");
        auto args = SupplyAll(CtorParams<T>{}, container, extras);
        // The tuple is passed as an lvalue, so nothing is moved out of an extra argument. A
        // by-value parameter gets a copy, which lets the same extra serve Construct afterwards.
        return std::apply([](auto&&... a) { return std::unique_ptr<T>(new T(std::forward<decltype(a)>(a)...)); }, args);
    } else if constexpr (HasConstruct<T>) {
        static_assert(std::is_default_constructible_v<T>,
                      "a class injected through Construct needs a default constructor (or an Inject list)");
        // Extras are not used at this point; they wait for CallConstruct.
        return std::make_unique<T>();
    } else {
        // With neither list there is nothing to match by type: extras go to the constructor by
        // position and the container is not asked for anything.
        return std::apply([](auto&... e) { return std::make_unique<T>(e...); }, extras);
    }
}

template <typename T, typename Tup>
void CallConstruct(DiContainer& container, T& object, Tup& extras) {
    auto args = SupplyAll(ConstructParams<T>{}, container, extras);
    std::apply([&object](auto&&... a) { object.Construct(std::forward<decltype(a)>(a)...); }, args);
}

// Dependencies come from `build` while lifetime belongs to `owner`, and the two may differ. If
// Instantiate throws, nothing has been handed to `owner`. The result points to C, which is what
// the entry's CastTo<C, I> expects.
template <typename C>
void* MakeNew(DiContainer& build, DiContainer& owner) {
    return static_cast<void*>(&owner.Own(build.Instantiate<C>()));
}

// Stores casts chosen at compile time, because the slot keeps just a void* and a base may sit at a
// different address than the object. T must be the class that Create makes.
template <typename T>
void SetRoles(BindingSlot& slot) {
    if constexpr (std::is_base_of_v<IInitializable, T>) {
        slot.AsInitializable = &RoleOf<T, IInitializable>;
    }
    if constexpr (std::is_base_of_v<ITickable, T>) {
        slot.AsTickable = &RoleOf<T, ITickable>;
    }
    if constexpr (std::is_base_of_v<ILateTickable, T>) {
        slot.AsLateTickable = &RoleOf<T, ILateTickable>;
    }
    if constexpr (std::is_base_of_v<engine::IDisposable, T>) {
        slot.AsDisposable = &RoleOf<T, engine::IDisposable>;
    }
}

// Compares exact types, so an interface merely derived from ITickable is not a role and still gets
// its own entry.
template <typename I>
inline constexpr bool IsRole = std::is_same_v<I, IInitializable> || std::is_same_v<I, ITickable> ||
                               std::is_same_v<I, ILateTickable> || std::is_same_v<I, engine::IDisposable>;

template <typename T>
struct ImplementsOf {
    using Type = Implements<>;
};
template <typename T>
requires requires {
    typename T::Implements;
}
// Member lookup includes base classes, so a class without its own list takes over the one it
// inherits.
struct ImplementsOf<T> {
    using Type = typename T::Implements;
};

template <typename T>
struct IsUniquePtr : std::false_type {};
// Matches the default deleter alone, in line with Own, which takes a std::unique_ptr<T> and has
// the object deleted through DeleteAs<T>.
template <typename D>
struct IsUniquePtr<std::unique_ptr<D>> : std::true_type {};

} // namespace engine::di::detail

namespace engine::di {

// The returned function expects a void* that points to T itself, not to a base. Callers must allow
// for a null result, which means T has no Construct.
template <typename T>
constexpr InjectFn InjectorFor() {
    if constexpr (detail::HasConstruct<T>) {
        return [](DiContainer& container, void* object) { container.Inject(*static_cast<T*>(object)); };
    } else {
        return nullptr;
    }
}

// --- DiContainer ---------------------------------------------------------------------------------

template <typename T>
BindBuilder<T> DiContainer::Bind() {
    auto slot = NewSlot(typeid(T));
    if constexpr (detail::Instantiable<T>) {
        slot->Create = &detail::MakeNew<T>;
    }
    // The entry takes its share of the slot before the slot is moved into the builder. The builder
    // keeps the entry's address so that To can replace the cast.
    detail::BindingEntry& entry = AddEntry(typeid(T), slot, &detail::CastTo<T, T>);
    return BindBuilder<T>(*this, std::move(slot), &entry);
}

template <typename T, typename... Extra>
BindBuilder<T> DiContainer::BindInterfacesTo() {
    auto slot = NewSlot(typeid(T));
    if constexpr (detail::Instantiable<T>) {
        slot->Create = &detail::MakeNew<T>;
    }
    auto addAll = [&]<typename... Is>(Implements<Is...>) {
        (
            [&] {
                static_assert(std::is_base_of_v<Is, T>, "a listed interface is not a base of the bound class");
                // Roles get no entry: they are reached through the slot's As... functions instead,
                // so several classes can play the same role without competing for one type.
                if constexpr (!detail::IsRole<Is>) {
                    AddEntry(typeid(Is), slot, &detail::CastTo<T, Is>);
                }
            }(),
            ...);
    };
    addAll(typename detail::ImplementsOf<T>::Type{});
    addAll(Implements<Extra...>{});
    detail::SetRoles<T>(*slot);
    // An object with a role may never be resolved by anyone, so its slot goes to MarkEager just as
    // NonLazy does.
    if (slot->AsInitializable || slot->AsTickable || slot->AsLateTickable || slot->AsDisposable) {
        MarkEager(slot);
    }
    // The null entry makes To throw. Retargeting would have to change the casts of all the
    // interface entries and the roles too.
    return BindBuilder<T>(*this, std::move(slot), nullptr);
}

template <typename T, typename... Extra>
BindBuilder<T> DiContainer::BindInterfacesAndSelfTo() {
    BindBuilder<T> builder = BindInterfacesTo<T, Extra...>();
    // The class itself shares the slot of its interfaces, so with AsSingle both lead to one
    // object. The builder still carries a null entry, so To stays barred.
    AddEntry(typeid(T), builder._slot, &detail::CastTo<T, T>);
    return builder;
}

template <typename T>
bool DiContainer::HasBinding() const {
    return FindEntry(typeid(T)) != nullptr;
}

template <typename T>
bool DiContainer::HasLocalBinding() const {
    return HasLocalEntry(typeid(T));
}

template <typename T>
T& DiContainer::Resolve() {
    // The container answers for itself without a binding, so a DiContainer parameter receives the
    // container that is supplying the arguments.
    if constexpr (std::is_same_v<std::remove_cv_t<T>, DiContainer>) {
        return *this;
    } else {
        return *static_cast<T*>(ResolveRaw(typeid(T), true));
    }
}

template <typename T>
T* DiContainer::TryResolve() {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, DiContainer>) {
        return this;
    } else {
        return static_cast<T*>(ResolveRaw(typeid(T), false));
    }
}

template <typename T, typename... Extra>
std::unique_ptr<T> DiContainer::Instantiate(Extra&&... extra) {
    static_assert(!std::is_abstract_v<T>, "cannot instantiate an abstract class");
    // Holds references to the caller's arguments, valid for the length of this call. Constness is
    // kept, so a const extra cannot serve a non-const reference.
    std::tuple<std::remove_reference_t<Extra>&...> extras{extra...};
    if constexpr (detail::HasInjectList<T> || detail::HasConstruct<T>) {
        static_assert(detail::AllExtrasUsed<typename detail::CtorList<T>::Type, typename detail::ConstructList<T>::Type,
                                            Extra...>(),
                      "an extra argument matches no parameter of the constructor or of Construct");
    } else {
        static_assert(std::is_constructible_v<T, std::remove_reference_t<Extra>&...>,
                      "a class without an Inject list is built from the extra arguments alone");
    }
    // Stays alive through both the constructor and Construct, so an error in a dependency of
    // either step shows T in the chain.
    detail::BuildScope scope(typeid(T));
    std::unique_ptr<T> object = detail::BuildObject<T>(*this, extras);
    if constexpr (detail::HasConstruct<T>) {
        // Runs on a finished object. If a dependency is missing or Construct throws, the
        // unique_ptr destroys the object and the caller gets nothing.
        detail::CallConstruct(*this, *object, extras);
    }
    return object;
}

template <typename T, typename... Extra>
void DiContainer::Inject(T& object, Extra&&... extra) {
    if constexpr (detail::HasConstruct<T>) {
        std::tuple<std::remove_reference_t<Extra>&...> extras{extra...};
        // The constructor list is empty because the object already exists; an extra that would fit
        // just the constructor is refused. Calling Inject twice runs Construct twice.
        static_assert(detail::AllExtrasUsed<detail::TypeList<>, detail::ConstructParams<T>, Extra...>(),
                      "an extra argument matches no parameter of Construct");
        detail::BuildScope scope(typeid(T));
        detail::CallConstruct(*this, object, extras);
    } else {
        static_assert(sizeof...(Extra) == 0, "extra arguments given to a class without Construct");
    }
}

template <typename T>
T& DiContainer::Own(std::unique_ptr<T> object) {
    if (!object) {
        detail::ThrowNullObject(typeid(T), "DiContainer::Own");
    }
    // Registration comes before release, so if it throws, the unique_ptr still holds the object
    // and deletes it.
    KeepOwned(static_cast<void*>(object.get()), &DeleteAs<T>);
    return *object.release();
}

template <typename TInstaller, typename... Args>
TInstaller& DiContainer::Install(Args&&... args) {
    static_assert(std::is_base_of_v<Installer, TInstaller>, "Install needs an Installer");
    // The container owns the installer before it runs, so it outlives the installation and
    // bindings may refer to its members.
    TInstaller& installer = Own(Instantiate<TInstaller>(std::forward<Args>(args)...));
    static_cast<Installer&>(installer).RunInstall(*this);
    return installer;
}

// --- BindBuilder ---------------------------------------------------------------------------------

template <typename TContract, typename TConcrete>
template <typename C>
BindBuilder<TContract, C> BindBuilder<TContract, TConcrete>::To() {
    static_assert(std::is_base_of_v<TContract, C>, "To<C>() needs a class derived from the bound type");
    if (_entry == nullptr) {
        detail::ThrowToOnInterfaceBinding(typeid(TContract));
    }
    // Concrete, Create and Cast change together. Create is cleared when C cannot be built by
    // default, or the old factory would feed a pointer of another class to the new cast. This
    // drops an earlier FromMethod or WithArguments, but the scope is kept.
    _slot->Concrete = &typeid(C);
    if constexpr (detail::Instantiable<C>) {
        _slot->Create = &detail::MakeNew<C>;
    } else {
        _slot->Create = nullptr;
    }
    _entry->Cast = &detail::CastTo<C, TContract>;
    return BindBuilder<TContract, C>(*_container, _slot, _entry);
}

template <typename TContract, typename TConcrete>
BindBuilder<TContract, TConcrete>& BindBuilder<TContract, TConcrete>::AsSingle() {
    // A given instance keeps its scope, so FromInstance(x).AsSingle() still returns x.
    if (_slot->Kind != detail::Scope::Instance) {
        _slot->Kind = detail::Scope::Single;
    }
    return *this;
}

template <typename TContract, typename TConcrete>
BindBuilder<TContract, TConcrete>& BindBuilder<TContract, TConcrete>::AsTransient() {
    if (_slot->Kind != detail::Scope::Instance) {
        _slot->Kind = detail::Scope::Transient;
    }
    return *this;
}

template <typename TContract, typename TConcrete>
BindBuilder<TContract, TConcrete>& BindBuilder<TContract, TConcrete>::NonLazy() {
    _slot->Eager = true;
    _container->MarkEager(_slot);
    return *this;
}

template <typename TContract, typename TConcrete>
BindBuilder<TContract, TConcrete>& BindBuilder<TContract, TConcrete>::FromInstance(TConcrete& instance) {
    _slot->Kind = detail::Scope::Instance;
    // Stores an address without taking ownership, so the object must outlive its use through the
    // container. Any earlier factory or scope is overridden.
    _slot->Instance = static_cast<void*>(&instance);
    _slot->Create = nullptr;
    return *this;
}

template <typename TContract, typename TConcrete>
BindBuilder<TContract, TConcrete>& BindBuilder<TContract, TConcrete>::FromInstance(TConcrete* instance) {
    if (instance == nullptr) {
        detail::ThrowNullObject(typeid(TContract), "FromInstance");
    }
    return FromInstance(*instance);
}

template <typename TContract, typename TConcrete>
template <typename D>
requires std::is_convertible_v<D*, TConcrete*> BindBuilder<TContract, TConcrete>
&BindBuilder<TContract, TConcrete>::FromInstance(std::unique_ptr<D> instance) {
    if (!instance) {
        detail::ThrowNullObject(typeid(TContract), "FromInstance");
    }
    // Ownership is taken as D, before the conversion to TConcrete, so the object is later deleted
    // by its own type.
    D& owned = _container->Own(std::move(instance));
    return FromInstance(static_cast<TConcrete&>(owned));
}

template <typename TContract, typename TConcrete>
template <typename F>
BindBuilder<TContract, TConcrete>& BindBuilder<TContract, TConcrete>::FromMethod(F method) {
    // Leaving the Instance scope resets to Transient: AsSingle().FromInstance(x).FromMethod(f)
    // goes Single, Instance, Transient. Call AsSingle after FromMethod to get a single object.
    if (_slot->Kind == detail::Scope::Instance) {
        _slot->Kind = detail::Scope::Transient;
        _slot->Instance = nullptr;
    }
    // The method lives in a std::function, so it must be copyable; a lambda that captures a
    // std::unique_ptr will not compile. Being mutable, it keeps its state from one creation to the
    // next.
    _slot->Create = [method = std::move(method)](DiContainer& build, DiContainer& owner) mutable -> void* {
        // decltype(auto) preserves a returned reference, on which the choice of branch below
        // depends. A method callable both with and without the container is given it.
        auto call = [&]() -> decltype(auto) {
            if constexpr (std::is_invocable_v<F&, DiContainer&>) {
                return method(build);
            } else {
                return method();
            }
        };
        using R = decltype(call());
        using Plain = std::remove_cvref_t<R>;
        // The return type decides ownership: a std::unique_ptr passes to `owner`, whereas a
        // pointer or reference stays the responsibility of whoever made it.
        if constexpr (detail::IsUniquePtr<Plain>::value) {
            auto made = call();
            if (!made) {
                detail::ThrowNullObject(typeid(TContract), "FromMethod");
            }
            auto& owned = owner.Own(std::move(made));
            // Converts to TConcrete* before erasing the type, since the entry's cast starts from
            // there and a derived object may have a different address.
            return static_cast<void*>(static_cast<TConcrete*>(&owned));
        } else if constexpr (std::is_pointer_v<Plain>) {
            auto* made = call();
            if (made == nullptr) {
                detail::ThrowNullObject(typeid(TContract), "FromMethod");
            }
            return static_cast<void*>(static_cast<TConcrete*>(made));
        } else {
            // A plain value would die at the end of this call and leave the slot with a dangling
            // address, so it is refused at compile time.
            static_assert(std::is_lvalue_reference_v<R>,
                          "FromMethod's method returns a pointer, a reference or a std::unique_ptr");
            auto& made = call();
            return static_cast<void*>(static_cast<TConcrete*>(&made));
        }
    };
    return *this;
}

template <typename TContract, typename TConcrete>
template <typename... Args>
BindBuilder<TContract, TConcrete>& BindBuilder<TContract, TConcrete>::WithArguments(Args... args) {
    static_assert(!std::is_abstract_v<TConcrete>, "WithArguments needs a concrete class");
    if (_slot->Kind == detail::Scope::Instance) {
        _slot->Kind = detail::Scope::Transient;
        _slot->Instance = nullptr;
    }
    // The arguments are stored by value and handed out as lvalues, so they survive for the next
    // object of a transient binding. They must be copyable because of std::function, which rules
    // out a std::unique_ptr argument.
    _slot->Create = [stored = std::make_tuple(std::move(args)...)](DiContainer& build,
                                                                   DiContainer& owner) mutable -> void* {
        // Parameters that no stored argument matches are resolved from `build` when the object is
        // made, not when it is bound.
        auto made = std::apply([&build](auto&... a) { return build.template Instantiate<TConcrete>(a...); }, stored);
        return static_cast<void*>(&owner.Own(std::move(made)));
    };
    return *this;
}

} // namespace engine::di
