#pragma once
// Listener nodes behind Then, Catch, Done and Progress. A node for Then/Catch is also the state of
// the promise it returns, so one allocation covers both.
#include "engine/promise/detail/PromiseCore.hpp"

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {
template <typename T>
class Promise;
class PromiseBase;
} // namespace engine

namespace engine::detail {

struct NoHandler {};

// What a handler's result turns into: a value of type Out, or a promise to follow (flattening).
template <typename R>
struct Flatten {
    using Out = R;
    static constexpr bool kIsPromise = false;
};
template <typename U>
struct Flatten<Promise<U>> {
    using Out = U;
    static constexpr bool kIsPromise = true;
};
template <>
struct Flatten<PromiseBase> {
    using Out = void;
    static constexpr bool kIsPromise = true;
};

// Resolution handlers may take the value (as const T&) or nothing.
template <typename SourceT, typename F>
constexpr bool kTakesValue = [] {
    if constexpr (std::is_void_v<SourceT>) {
        return false;
    } else {
        return std::is_invocable_v<F&, const SourceT&>;
    }
}();

template <typename SourceT, typename F>
struct ResolvedResultOf {
    static_assert(std::is_invocable_v<F&>,
                  "a resolution handler takes the promise's value (as const T& or by value) or nothing");
    using Type = std::remove_cvref_t<std::invoke_result_t<F&>>;
};
template <typename SourceT, typename F>
requires kTakesValue<SourceT, F>
struct ResolvedResultOf<SourceT, F> {
    using Type = std::remove_cvref_t<std::invoke_result_t<F&, const SourceT&>>;
};
template <typename SourceT, typename F>
using ResolvedResult = typename ResolvedResultOf<SourceT, F>::Type;

// Rejection handlers may take the error (as const ErrorPtr&) or nothing.
template <typename F>
struct RejectedResultOf {
    static_assert(std::is_invocable_v<F&>, "a rejection handler takes the error (as const ErrorPtr&) or nothing");
    using Type = std::remove_cvref_t<std::invoke_result_t<F&>>;
};
template <typename F>
requires std::is_invocable_v<F&, const ErrorPtr&>
struct RejectedResultOf<F> {
    using Type = std::remove_cvref_t<std::invoke_result_t<F&, const ErrorPtr&>>;
};
template <typename F>
using RejectedResult = typename RejectedResultOf<F>::Type;

template <typename SourceT, typename F>
auto CallResolved(F& f, StateBase& source) {
    if constexpr (kTakesValue<SourceT, F>) {
        return std::invoke(f, static_cast<ValueState<SourceT>&>(source).Value());
    } else {
        return std::invoke(f);
    }
}

template <typename F>
auto CallRejected(F& f, const ErrorPtr& error) {
    if constexpr (std::is_invocable_v<F&, const ErrorPtr&>) {
        return std::invoke(f, error);
    } else {
        return std::invoke(f);
    }
}

template <typename T>
std::shared_ptr<ValueState<T>> StateOfHandle(const Promise<T>& promise);
std::shared_ptr<StateBase> StateOfHandle(const PromiseBase& promise);

// Copies the outcome of an inner promise into the state of a flattened chain.
template <typename Out>
class ForwardNode final : public Listener {
public:
    explicit ForwardNode(std::shared_ptr<ValueState<Out>> target) : _target(std::move(target)) {}

    void OnSettled(StateBase& source) override {
        if (source.State() == PromiseState::Rejected) {
            _target->Reject(source.RejectionError());
        } else if constexpr (std::is_void_v<Out>) {
            _target->Resolve();
        } else {
            _target->Resolve(static_cast<ValueState<Out>&>(source).Value());
        }
    }
    void OnProgress(float progress) override {
        if (_target->State() == PromiseState::Pending) _target->ReportProgress(progress);
    }

private:
    std::shared_ptr<ValueState<Out>> _target;
};

// Settles `target` with what `produce` returns: a value, nothing, or a promise to follow. An
// exception thrown by `produce` rejects `target`.
template <typename Out, typename R, typename Produce>
void SettleWith(ValueState<Out>& target, Produce&& produce) {
    if constexpr (std::is_void_v<R>) {
        try {
            produce();
        } catch (...) {
            target.Reject(MakeError(std::current_exception()));
            return;
        }
        target.Resolve();
    } else {
        std::optional<R> result;
        try {
            result.emplace(produce());
        } catch (...) {
            target.Reject(MakeError(std::current_exception()));
            return;
        }
        if constexpr (Flatten<R>::kIsPromise) {
            auto inner = StateOfHandle(*result);
            if (inner.get() == &target) {
                target.Reject(MakeError(std::string("A promise handler returned the promise it was meant to settle")));
                return;
            }
            auto self = std::static_pointer_cast<ValueState<Out>>(target.shared_from_this());
            inner->AddListener(std::make_shared<ForwardNode<Out>>(std::move(self)));
        } else {
            target.Resolve(std::move(*result));
        }
    }
}

// The two handlers of a Then, Catch or Done node. They run once: the one that runs is moved out
// and both slots are emptied first, so that any cycle through their captures ends with that call.
template <typename FRes, typename FRej>
class HandlerPair {
public:
    HandlerPair(FRes onResolved, FRej onRejected)
        : _onResolved(std::move(onResolved)),
          _onRejected(std::move(onRejected)) {}

    // False once either handler has been taken (the node settled once already).
    bool Armed() const noexcept { return _onResolved && _onRejected; }
    FRes TakeResolved() { return Take(_onResolved); }
    FRej TakeRejected() { return Take(_onRejected); }

private:
    template <typename F>
    F Take(std::optional<F>& slot) {
        F handler = std::move(*slot);
        _onResolved.reset();
        _onRejected.reset();
        return handler;
    }

    std::optional<FRes> _onResolved;
    std::optional<FRej> _onRejected;
};

// Then and Catch. FRes or FRej may be NoHandler: a missing resolution handler passes the value
// on (Catch), a missing rejection handler passes the rejection on (Then).
template <typename SourceT, typename Out, typename FRes, typename FRej>
class ThenNode final : public ValueState<Out>, public Listener {
public:
    ThenNode(FRes onResolved, FRej onRejected) : _handlers(std::move(onResolved), std::move(onRejected)) {}

    void OnSettled(StateBase& source) override {
        if (!_handlers.Armed()) return; // already settled once
        if (source.State() == PromiseState::Resolved) {
            FRes onResolved = _handlers.TakeResolved();
            if constexpr (std::is_same_v<FRes, NoHandler>) {
                if constexpr (std::is_void_v<Out>) {
                    this->Resolve();
                } else {
                    this->Resolve(static_cast<ValueState<SourceT>&>(source).Value());
                }
            } else {
                using R = ResolvedResult<SourceT, FRes>;
                SettleWith<Out, R>(*this,
                                   [&]() -> decltype(auto) { return CallResolved<SourceT>(onResolved, source); });
            }
        } else {
            FRej onRejected = _handlers.TakeRejected();
            if constexpr (std::is_same_v<FRej, NoHandler>) {
                this->Reject(source.RejectionError());
            } else {
                using R = RejectedResult<FRej>;
                const ErrorPtr& error = source.RejectionError();
                SettleWith<Out, R>(*this, [&]() -> decltype(auto) { return CallRejected(onRejected, error); });
            }
        }
    }

    void OnProgress(float progress) override {
        if (this->State() == PromiseState::Pending) this->ReportProgress(progress);
    }

private:
    HandlerPair<FRes, FRej> _handlers;
};

inline void ReportCaught(std::exception_ptr exception) noexcept {
    try {
        RaiseUnhandledRejection(MakeError(std::move(exception)));
    } catch (...) {}
}

// Done: the end of a chain. Whatever goes wrong here has nobody left to handle it.
template <typename SourceT, typename FRes, typename FRej>
class DoneNode final : public Listener {
public:
    DoneNode(FRes onResolved, FRej onRejected) : _handlers(std::move(onResolved), std::move(onRejected)) {}

    void OnSettled(StateBase& source) override {
        if (!_handlers.Armed()) return; // already settled once
        try {
            if (source.State() == PromiseState::Resolved) {
                FRes onResolved = _handlers.TakeResolved();
                if constexpr (!std::is_same_v<FRes, NoHandler>) CallResolved<SourceT>(onResolved, source);
            } else {
                FRej onRejected = _handlers.TakeRejected();
                if constexpr (std::is_same_v<FRej, NoHandler>) {
                    RaiseUnhandledRejection(source.RejectionError());
                } else {
                    CallRejected(onRejected, source.RejectionError());
                }
            }
        } catch (...) {
            ReportCaught(std::current_exception());
        }
    }

private:
    HandlerPair<FRes, FRej> _handlers;
};

template <typename F>
class ProgressNode final : public Listener {
public:
    explicit ProgressNode(F onProgress) : _onProgress(std::move(onProgress)) {}

    void OnSettled(StateBase&) override {}
    void OnProgress(float progress) override {
        try {
            std::invoke(_onProgress, progress);
        } catch (...) {
            ReportCaught(std::current_exception());
        }
    }
    bool TakesRejection() const noexcept override { return false; }

private:
    F _onProgress;
};

// Builds the chained promise's state for Then(onResolved[, onRejected]) on a source of SourceT.
template <typename SourceT, typename FRes, typename FRej>
auto MakeThen(StateBase& source, FRes onResolved, FRej onRejected) {
    using R = ResolvedResult<SourceT, FRes>;
    using Out = typename Flatten<R>::Out;
    if constexpr (!std::is_same_v<FRej, NoHandler>) {
        using RR = RejectedResult<FRej>;
        static_assert(std::is_same_v<typename Flatten<RR>::Out, Out>,
                      "Then: the rejection handler must give the same kind of result as the resolution handler");
    }
    auto node = std::make_shared<ThenNode<SourceT, Out, FRes, FRej>>(std::move(onResolved), std::move(onRejected));
    std::shared_ptr<ValueState<Out>> result = node;
    source.AddListener(std::move(node));
    return Promise<Out>(std::move(result));
}

// Builds the chained promise's state for Catch(onRejected) on a source of SourceT.
template <typename SourceT, typename FRej>
auto MakeCatch(StateBase& source, FRej onRejected) {
    using RR = RejectedResult<FRej>;
    using Out = typename Flatten<RR>::Out;
    static_assert(std::is_void_v<Out> || std::is_same_v<Out, SourceT>,
                  "Catch: the handler returns nothing, or a value (or promise) of the promise's own type");
    auto node = std::make_shared<ThenNode<SourceT, Out, NoHandler, FRej>>(NoHandler{}, std::move(onRejected));
    std::shared_ptr<ValueState<Out>> result = node;
    source.AddListener(std::move(node));
    return Promise<Out>(std::move(result));
}

template <typename SourceT, typename FRes, typename FRej>
void MakeDone(StateBase& source, FRes onResolved, FRej onRejected) {
    source.AddListener(std::make_shared<DoneNode<SourceT, FRes, FRej>>(std::move(onResolved), std::move(onRejected)));
}

template <typename F>
void MakeProgress(StateBase& source, F onProgress) {
    static_assert(std::is_invocable_v<F&, float>, "Progress: the handler takes the progress as a float");
    source.AddListener(std::make_shared<ProgressNode<F>>(std::move(onProgress)));
}

} // namespace engine::detail
