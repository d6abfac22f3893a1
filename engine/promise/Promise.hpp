#pragma once
// Promise<T> and Promise<void>: single-assignment results (pending, resolved, rejected) for the
// main thread. Handles are cheap copies of one shared state.
//
//   Then(f)          f takes the value (const T&) or nothing and returns nothing, a value, or a
//                    promise (the chain follows it: Promise<Promise<U>> never appears). Returns
//                    the chained promise. A rejection passes through to it unchanged.
//   Then(f, g)       g takes the error (const ErrorPtr&) or nothing and gives the same kind of
//                    result as f.
//   Catch(g)         g returns nothing (→ Promise<void>, resolved when this one resolves or once
//                    g ran), or a T / Promise<T> that recovers (→ Promise<T>).
//   Done(...)        the end of a chain: a rejection without a handler, or an exception from a
//                    handler, goes to the unhandled-rejection event (Promises.hpp).
//   Progress(f)      f(float) on each ReportProgress while pending; passed down Then-chains.
//
// Handlers added after settlement run at once. Exceptions thrown by Then/Catch handlers reject
// the chained promise with MakeError(exception). Resolving or rejecting a settled promise is
// refused and logged as an error; the first result stands.
#include "engine/promise/PromiseBase.hpp"

#include <cassert>
#include <type_traits>

namespace engine {

template <typename T>
class Promise : public PromiseBase, public detail::ChainOperations<T, Promise<T>> {
    using Chain = detail::ChainOperations<T, Promise<T>>;

    static_assert(!std::is_reference_v<T>, "Promise<T>: T must be a value type");

public:
    using ValueType = T;

    Promise() : PromiseBase(std::make_shared<detail::ValueState<T>>()) {}
    explicit Promise(std::shared_ptr<detail::ValueState<T>> state) noexcept : PromiseBase(std::move(state)) {}

    static Promise Create() { return Promise(); }
    // A new pending promise whose shared state comes from `allocator` (as std::allocate_shared
    // does it): pools recycle the states of the promises they answer with.
    template <typename Allocator>
    static Promise Allocate(const Allocator& allocator) {
        return Promise(std::allocate_shared<detail::ValueState<T>>(allocator));
    }
    // The typed handle of `promise`, which must have been made as a Promise<T> (code that passes
    // promises of several types through one PromiseBase knows which each is).
    static Promise Of(const PromiseBase& promise) noexcept {
        assert(dynamic_cast<const detail::ValueState<T>*>(promise.CoreState().get()) != nullptr);
        return Promise(std::static_pointer_cast<detail::ValueState<T>>(promise.CoreState()));
    }
    static Promise Resolved(T value) {
        Promise promise;
        promise.Resolve(std::move(value));
        return promise;
    }
    static Promise Rejected(ErrorPtr error) {
        Promise promise;
        promise.Reject(std::move(error));
        return promise;
    }

    // Through the raw state: the handle outlives the call, and handlers that drop it run while
    // the state keeps itself alive (no reference counting on a settlement).
    void Resolve(T value) const { static_cast<detail::ValueState<T>*>(_state.get())->Resolve(std::move(value)); }
    // Resolves `promise`, which must have been made as a Promise<T>, without taking a typed
    // handle of it (Of would count one more owner): for hot paths that hold the untyped view.
    static void ResolveOf(const PromiseBase& promise, T value) {
        assert(dynamic_cast<const detail::ValueState<T>*>(promise.CoreState().get()) != nullptr);
        static_cast<detail::ValueState<T>*>(promise.CoreState().get())->Resolve(std::move(value));
    }

    // The value; throws engine::Error unless resolved.
    const T& Value() const {
        if (State() != PromiseState::Resolved) throw engine::Error("Promise value read before the promise resolved");
        return static_cast<const detail::ValueState<T>&>(*_state).Value();
    }

    // Then, Catch, Done, Progress: detail::ChainOperations with this promise's value.
    using Chain::Catch;
    using Chain::Done;
    using Chain::Progress;
    using Chain::Then;

    std::shared_ptr<detail::ValueState<T>> TypedState() const noexcept {
        return std::static_pointer_cast<detail::ValueState<T>>(_state);
    }
};

template <>
class Promise<void> : public PromiseBase, public detail::ChainOperations<void, Promise<void>> {
    using Chain = detail::ChainOperations<void, Promise<void>>;

public:
    using ValueType = void;

    Promise() : PromiseBase(std::make_shared<detail::ValueState<void>>()) {}
    explicit Promise(std::shared_ptr<detail::ValueState<void>> state) noexcept : PromiseBase(std::move(state)) {}

    static Promise Create() { return Promise(); }
    // A new pending promise whose shared state comes from `allocator` (as std::allocate_shared
    // does it): pools recycle the states of the promises they answer with.
    template <typename Allocator>
    static Promise Allocate(const Allocator& allocator) {
        return Promise(std::allocate_shared<detail::ValueState<void>>(allocator));
    }
    // The typed handle of `promise`, which must have been made as a Promise<void> (code that passes
    // promises of several types through one PromiseBase knows which each is).
    static Promise Of(const PromiseBase& promise) noexcept {
        assert(dynamic_cast<const detail::ValueState<void>*>(promise.CoreState().get()) != nullptr);
        return Promise(std::static_pointer_cast<detail::ValueState<void>>(promise.CoreState()));
    }
    static Promise Resolved() {
        Promise promise;
        promise.Resolve();
        return promise;
    }
    static Promise Rejected(ErrorPtr error) {
        Promise promise;
        promise.Reject(std::move(error));
        return promise;
    }

    void Resolve() const { static_cast<detail::ValueState<void>*>(_state.get())->Resolve(); }

    // Then, Catch, Done, Progress: detail::ChainOperations with this promise's value.
    using Chain::Catch;
    using Chain::Done;
    using Chain::Progress;
    using Chain::Then;

    std::shared_ptr<detail::ValueState<void>> TypedState() const noexcept {
        return std::static_pointer_cast<detail::ValueState<void>>(_state);
    }
};

namespace detail {
template <typename T>
std::shared_ptr<ValueState<T>> StateOfHandle(const Promise<T>& promise) {
    return promise.TypedState();
}
} // namespace detail

inline Promise<void> PromiseBase::AsVoid() const {
    return detail::MakeThen<void>(
        *_state, [] {}, detail::NoHandler{});
}

} // namespace engine
