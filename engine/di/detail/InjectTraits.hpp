#pragma once
// Compile-time machinery behind Deps and Construct: which parameters a class wants, and how each
// one is supplied (from an extra argument of matching type, or from the container).
#include "engine/di/Deps.hpp"

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine::di::detail {

template <typename... Ts>
struct TypeList {
    static constexpr std::size_t Size = sizeof...(Ts);
};

// A Deps entry mapped to the parameter type it stands for: A -> A&, A& -> A&, A* -> A*.
template <typename D>
struct DepParam {
    using Type = std::conditional_t<std::is_reference_v<D> || std::is_pointer_v<D>, D, D&>;
};

template <typename T>
struct DepsOf;
template <typename... Ds>
struct DepsOf<Deps<Ds...>> {
    using Params = TypeList<typename DepParam<Ds>::Type...>;
};

template <typename T>
concept HasInjectList = requires {
    typename T::Inject;
};

template <typename T>
concept HasConstruct = requires {
    &T::Construct;
};

template <typename M>
struct MethodParams;
template <typename C, typename R, typename... A>
struct MethodParams<R (C::*)(A...)> {
    using Params = TypeList<A...>;
};
template <typename C, typename R, typename... A>
struct MethodParams<R (C::*)(A...) noexcept> {
    using Params = TypeList<A...>;
};

template <typename T>
using ConstructParams = typename MethodParams<decltype(&T::Construct)>::Params;

template <typename T>
using CtorParams = typename DepsOf<typename T::Inject>::Params;

// The object type a parameter asks for: A& / const A& / A / A* -> A (cv dropped).
template <typename P>
using Wanted = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<P>>>;

template <typename P>
inline constexpr bool IsOptional = std::is_pointer_v<std::remove_cvref_t<P>>;

// The object a smart-pointer extra argument points to (void for anything else).
template <typename D>
struct SmartPointee {
    using Type = void;
};
template <typename Y>
struct SmartPointee<std::shared_ptr<Y>> {
    using Type = Y;
};
template <typename Y, typename Del>
struct SmartPointee<std::unique_ptr<Y, Del>> {
    using Type = Y;
};

// Whether extra argument type E can serve parameter P: an object of (a class derived from) the
// wanted type, a std::shared_ptr / std::unique_ptr to one, or, for an optional parameter, also a
// plain pointer to one. nullptr never matches.
template <typename E, typename P>
constexpr bool Matches() {
    using D = std::remove_cvref_t<E>;
    using W = Wanted<P>;
    using Pointee = typename SmartPointee<D>::Type;
    if constexpr (std::is_same_v<D, std::nullptr_t>) {
        return false;
    } else if constexpr (!std::is_void_v<Pointee>) {
        return std::is_convertible_v<Pointee*, W*>;
    } else if constexpr (std::is_pointer_v<D>) {
        return IsOptional<P> && std::is_convertible_v<D, W*>;
    } else {
        return std::is_convertible_v<D*, W*>;
    }
}

// Index of the first extra argument that serves P, or sizeof...(Es) when none does.
template <typename P, typename... Es>
constexpr std::size_t FindExtra() {
    std::size_t index = 0;
    std::size_t found = sizeof...(Es);
    ((found == sizeof...(Es) && Matches<Es, P>() ? (found = index, ++index) : ++index), ...);
    return found;
}

// Whether extra number J serves at least one parameter of the list.
template <std::size_t J, typename List, typename... Es>
struct ExtraUsed;
template <std::size_t J, typename... Ps, typename... Es>
struct ExtraUsed<J, TypeList<Ps...>, Es...> {
    static constexpr bool Value = ((FindExtra<Ps, Es...>() == J) || ... || false);
};

template <typename ListA, typename ListB, typename... Es>
constexpr bool AllExtrasUsed() {
    return []<std::size_t... J>(std::index_sequence<J...>) {
        return ((ExtraUsed<J, ListA, Es...>::Value || ExtraUsed<J, ListB, Es...>::Value) && ... && true);
    }
    (std::index_sequence_for<Es...>{});
}

// Hands an extra argument to parameter P: an object by reference, or its address (or the given
// pointer) for an optional parameter. A smart pointer stands for the object it points to; an
// empty one serves an optional parameter as null and a required one as a DiError.
[[noreturn]] void ThrowEmptyExtra(const std::type_info& wanted);

template <typename P, typename E>
decltype(auto) PassExtra(E& extra) {
    using Param = std::remove_cvref_t<P>;
    using Pointee = typename SmartPointee<std::remove_cvref_t<E>>::Type;
    if constexpr (!std::is_void_v<Pointee>) {
        if constexpr (IsOptional<P>) {
            return static_cast<Param>(extra.get());
        } else {
            if (!extra) {
                ThrowEmptyExtra(typeid(Wanted<P>));
            }
            if constexpr (std::is_reference_v<P>) {
                return static_cast<P>(*extra);
            } else {
                return static_cast<const Wanted<P>&>(*extra);
            }
        }
    } else if constexpr (IsOptional<P>) {
        if constexpr (std::is_pointer_v<std::remove_cvref_t<E>>) {
            return static_cast<Param>(extra);
        } else {
            return static_cast<Param>(&extra);
        }
    } else if constexpr (std::is_reference_v<P>) {
        return static_cast<P>(extra);
    } else {
        return static_cast<const Wanted<P>&>(extra);
    }
}

} // namespace engine::di::detail
