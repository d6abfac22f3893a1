#pragma once
// How the keyed pools see their items and keys. An item is a handle of the pool's contract type:
// a raw pointer (scene components, owned by their objects) or a std::shared_ptr (plain objects,
// freed when the last handle goes). A caller asks for a concrete type T derived from the item
// type and gets the same handle kind of T: `T*` or `std::shared_ptr<T>`.
#include "engine/base/TypeName.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/GameObject.hpp"

#include <fmt/format.h>

#include <cstddef>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace zem::core::assets {

template <typename TContract>
struct PoolItemTraits {
    static_assert(sizeof(TContract) == 0, "pool items are raw pointers or std::shared_ptr handles");
};

namespace detail {
// The outcome of a dynamic_cast from U* to T* depends only on the item's most derived type, and
// so does the pointer adjustment. Pools hand out copies of a few templates, asked for as the
// same few types over and over: one remembered (type, adjustment) per cast and thread answers
// them without a dynamic_cast on the spawn path.
struct DownCastMemo {
    const std::type_info* Type = nullptr;
    std::ptrdiff_t Offset = 0;
    bool Ok = false;
};

template <typename T, typename U>
T* DownCast(U* item) {
    static_assert(std::is_base_of_v<U, T> || std::is_same_v<T, U>, "the requested type must derive from the item type");
    if constexpr (std::is_same_v<T, U>) {
        return item;
    } else {
        thread_local DownCastMemo memo;
        const std::type_info& type = typeid(*item);
        if (memo.Type == &type) {
            if (!memo.Ok) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(item) + memo.Offset);
        }
        T* cast = dynamic_cast<T*>(item);
        memo.Type = &type;
        memo.Ok = cast != nullptr;
        memo.Offset = cast != nullptr ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(item) : 0;
        return cast;
    }
}

template <typename U>
const std::string& DynamicTypeName(const U* item) {
    if constexpr (std::is_polymorphic_v<U>) {
        if (item != nullptr) return engine::TypeName(typeid(*item));
    }
    return engine::TypeName<U>();
}
} // namespace detail

template <typename U>
struct PoolItemTraits<U*> {
    using Pointee = U;
    template <typename T>
    using As = T*;

    static bool IsNull(U* item) noexcept { return item == nullptr; }
    // The item as a T, or null when it is not one.
    template <typename T>
    static T* Cast(U* item) {
        return item == nullptr ? nullptr : detail::DownCast<T>(item);
    }
    static const std::string& TypeNameOf(U* item) { return detail::DynamicTypeName(item); }
};

template <typename U>
struct PoolItemTraits<std::shared_ptr<U>> {
    using Pointee = U;
    template <typename T>
    using As = std::shared_ptr<T>;

    static bool IsNull(const std::shared_ptr<U>& item) noexcept { return item == nullptr; }
    template <typename T>
    static std::shared_ptr<T> Cast(const std::shared_ptr<U>& item) {
        if constexpr (std::is_same_v<T, U>) {
            return item;
        } else {
            T* cast = detail::DownCast<T>(item.get());
            return cast == nullptr ? nullptr : std::shared_ptr<T>(item, cast);
        }
    }
    static const std::string& TypeNameOf(const std::shared_ptr<U>& item) { return detail::DynamicTypeName(item.get()); }
};

// The text form of a key or an item, for group-object names and log lines: the text itself, a
// number, a scene object's name (for a component or object pointer), or the value as fmt
// prints it; the type's name when none of these applies.
template <typename K>
std::string PoolKeyText(const K& value) {
    using Plain = std::remove_cvref_t<K>;
    if constexpr (std::is_convertible_v<const Plain&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_enum_v<Plain>) {
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_pointer_v<Plain> &&
                         std::is_base_of_v<engine::Component, std::remove_cv_t<std::remove_pointer_t<Plain>>>) {
        return value == nullptr ? std::string("null") : value->GameObject().Name();
    } else if constexpr (std::is_pointer_v<Plain> &&
                         std::is_same_v<engine::GameObject, std::remove_cv_t<std::remove_pointer_t<Plain>>>) {
        return value == nullptr ? std::string("null") : value->Name();
    } else if constexpr (requires {
                             value.get();
                             typename Plain::element_type;
                         }) {
        return PoolKeyText(value.get());
    } else if constexpr (fmt::is_formattable<Plain>::value) {
        return fmt::format("{}", value);
    } else {
        return engine::TypeName<Plain>();
    }
}

} // namespace zem::core::assets
