#pragma once
// The shared state behind promise handles. One state per promise; handlers attached to it are
// listeners kept in an intrusive list, so attaching a Then allocates exactly one object (the
// chained promise's state, which is itself the listener and holds the handler).
#include "engine/base/Error.hpp"
#include "engine/promise/PromiseState.hpp"

#include <memory>
#include <optional>
#include <utility>

namespace engine::detail {

class StateBase;

// Raises the global unhandled-rejection event (Promises.hpp); never throws.
void RaiseUnhandledRejection(const ErrorPtr& error) noexcept;

class Listener {
public:
    virtual ~Listener() = default;
    // `source` is resolved or rejected.
    virtual void OnSettled(StateBase& source) = 0;
    virtual void OnProgress(float /*progress*/) {}
    // False for listeners that only watch progress: they do not take a rejection.
    virtual bool TakesRejection() const noexcept { return true; }

private:
    friend class StateBase;
    std::shared_ptr<Listener> _next;
};

class StateBase : public std::enable_shared_from_this<StateBase> {
public:
    StateBase() = default;
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;
    // Reports a rejection that no listener ever took (see Promises.hpp).
    virtual ~StateBase();

    PromiseState State() const noexcept { return _state; }
    // The rejection's error; null unless rejected.
    const ErrorPtr& RejectionError() const noexcept { return _error; }

    // A null error is replaced by one that says so. Settling twice is refused and logged.
    void Reject(ErrorPtr error);
    // Ignored (and logged) once settled.
    void ReportProgress(float progress);
    // Runs the listener at once when already settled; otherwise keeps it until settlement.
    void AddListener(std::shared_ptr<Listener> listener);

protected:
    // False, with an error line, when the promise is already settled.
    bool CanSettle(const char* operation) const;
    void MarkResolved();

private:
    void RunListeners();

    PromiseState _state = PromiseState::Pending;
    bool _rejectionTaken = false;
    ErrorPtr _error;
    std::shared_ptr<Listener> _head;
    Listener* _tail = nullptr;
};

template <typename T>
class ValueState : public StateBase {
public:
    void Resolve(T value) {
        if (!CanSettle("resolved")) return;
        _value.emplace(std::move(value));
        MarkResolved();
    }
    // Only valid once resolved.
    const T& Value() const { return *_value; }
    bool HasValue() const noexcept { return _value.has_value(); }

private:
    std::optional<T> _value;
};

template <>
class ValueState<void> : public StateBase {
public:
    void Resolve() {
        if (!CanSettle("resolved")) return;
        MarkResolved();
    }
};

} // namespace engine::detail
