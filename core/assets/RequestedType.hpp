#pragma once
// RequestedType<TContract>: what a caller of a pool or factory asked for, as a value that can
// cross virtual calls (C++ has no virtual templates). It names the concrete type T, tells whether
// an item is a T, settles a promise of T from an item handle, and, for items that are scene
// components, finds or adds a T on a scene object. One constant descriptor per (contract, T):
// taking it costs nothing.
#include "core/assets/PoolErrors.hpp"
#include "core/assets/PoolItemTraits.hpp"
#include "engine/promise/Promise.hpp"
#include "engine/runtime/GameObject.hpp"

#include <fmt/format.h>

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace zem::core::assets {

template <typename TContract>
struct RequestedType {
    using Traits = PoolItemTraits<TContract>;

    // The requested type T.
    const std::type_info* Type;
    // Whether the item is a T (null counts as one: it is a valid "no item" answer).
    bool (*Accepts)(const TContract& item);
    // Resolves `promise` (a Promise<As<T>>) with the item as a T; an item of another type rejects
    // it with an ItemTypeCastException instead.
    void (*Settle)(const engine::PromiseBase& promise, const TContract& item);
    // For component items: the first T on the object, or null (null function for other items).
    TContract (*FindOn)(engine::GameObject& object);
    // For component items of a concrete T: adds a T to the object (null function otherwise).
    TContract (*AddTo)(engine::GameObject& object);

    const std::type_info& TypeInfo() const noexcept { return *Type; }
    // For component items: the object's T, added when it has none. Throws engine::Error when the
    // items are not components or T cannot be added (an abstract type).
    TContract FindOrAddOn(engine::GameObject& object) const {
        if (FindOn != nullptr) {
            TContract found = FindOn(object);
            if (!Traits::IsNull(found)) return found;
        }
        if (AddTo == nullptr)
            throw engine::Error(fmt::format("'{0}' has no {1} and that type cannot be added to it", object.Name(),
                                            engine::TypeName(*Type)));
        return AddTo(object);
    }

    template <typename T>
    static const RequestedType& Of();
};

namespace detail {

template <typename TContract, typename T>
struct RequestedTypeOps {
    using Traits = PoolItemTraits<TContract>;
    using Item = typename Traits::Pointee;
    using Handle = typename Traits::template As<T>;
    static constexpr bool kComponent = std::is_pointer_v<TContract> && std::is_base_of_v<engine::Component, Item>;

    static bool Accepts(const TContract& item) {
        return Traits::IsNull(item) || !Traits::IsNull(Traits::template Cast<T>(item));
    }

    // `promise` outlives the call, and a settling state keeps itself alive while its handlers
    // run (one may drop the last other handle): no handle is taken on the spawn path.
    static void Settle(const engine::PromiseBase& promise, const TContract& item) {
        Handle cast = Traits::template Cast<T>(item);
        if (!Traits::IsNull(item) && Traits::IsNull(cast)) {
            promise.Reject(
                std::make_shared<const ItemTypeCastException>(Traits::TypeNameOf(item), engine::TypeName<T>()));
            return;
        }
        engine::Promise<Handle>::ResolveOf(promise, std::move(cast));
    }

    static TContract FindOn(engine::GameObject& object) { return object.GetComponent<T>(); }
    static TContract AddTo(engine::GameObject& object) { return &object.AddComponent<T>(); }
};

} // namespace detail

template <typename TContract>
template <typename T>
const RequestedType<TContract>& RequestedType<TContract>::Of() {
    using Ops = detail::RequestedTypeOps<TContract, T>;
    static const RequestedType value = [] {
        RequestedType made{&typeid(T), &Ops::Accepts, &Ops::Settle, nullptr, nullptr};
        if constexpr (Ops::kComponent) {
            made.FindOn = &Ops::FindOn;
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) made.AddTo = &Ops::AddTo;
        }
        return made;
    }();
    return value;
}

} // namespace zem::core::assets
