#pragma once
// PromiseBase: a handle to any promise, with or without a value. Every Promise<T> is one, so a
// loader can take a list of mixed promises (std::vector<PromiseBase>{loadScene, loadRecord}).
// Through it one can watch resolution (without the value), rejection and progress, reject, and
// report progress. Handles are cheap to copy and all share one state.
#include "engine/promise/PromiseObserver.hpp"
#include "engine/promise/detail/ChainOperations.hpp"
#include "engine/promise/detail/PromiseNodes.hpp"

#include <memory>

namespace engine {

class PromiseBase : public detail::ChainOperations<void, PromiseBase> {
public:
    // A new pending promise without a value (only rejection can settle it through this view).
    PromiseBase();
    explicit PromiseBase(std::shared_ptr<detail::StateBase> state) noexcept : _state(std::move(state)) {}
    // Copy only: a handle never becomes empty.
    PromiseBase(const PromiseBase&) = default;
    PromiseBase& operator=(const PromiseBase&) = default;

    PromiseState State() const noexcept { return _state->State(); }
    bool IsPending() const noexcept { return State() == PromiseState::Pending; }
    bool IsResolved() const noexcept { return State() == PromiseState::Resolved; }
    bool IsRejected() const noexcept { return State() == PromiseState::Rejected; }
    // The rejection's error; null unless rejected.
    const ErrorPtr& RejectionError() const noexcept { return _state->RejectionError(); }

    // A null error is replaced by one that says so. A second settlement is refused with an error
    // line (the first result stands).
    void Reject(ErrorPtr error) const { KeepAlive()->Reject(std::move(error)); }
    // Passed to Progress handlers and down Then-chains; ignored with an error line once settled.
    void ReportProgress(float progress) const { KeepAlive()->ReportProgress(progress); }

    // Then, Catch, Done and Progress (detail::ChainOperations) with handlers that take no value.
    // See Promise<T> for the rules.

    // Tells `observer` of this promise's progress and of its settlement (see PromiseObserver).
    void Observe(std::shared_ptr<PromiseObserver> observer) const {
        detail::Listener* listener = observer.get();
        KeepAlive()->AddListener(std::shared_ptr<detail::Listener>(std::move(observer), listener));
    }

    // A Promise<void> that follows this one (resolves or rejects with it).
    Promise<void> AsVoid() const;

    // True when both handles share one promise.
    bool SameAs(const PromiseBase& other) const noexcept { return _state == other._state; }
    friend bool operator==(const PromiseBase& a, const PromiseBase& b) noexcept { return a.SameAs(b); }

    // For the promise machinery.
    const std::shared_ptr<detail::StateBase>& CoreState() const noexcept { return _state; }

protected:
    // A handle's owner may be destroyed by a handler run from inside the call: hold the state.
    std::shared_ptr<detail::StateBase> KeepAlive() const { return _state; }

    std::shared_ptr<detail::StateBase> _state;
};

namespace detail {
inline std::shared_ptr<StateBase> StateOfHandle(const PromiseBase& promise) {
    return promise.CoreState();
}
} // namespace detail

} // namespace engine

// PromiseBase's chaining operations return Promise<...>: make it complete for every includer.
#include "engine/promise/Promise.hpp"
