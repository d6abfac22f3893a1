#include "engine/promise/detail/PromiseCore.hpp"

#include "engine/base/Log.hpp"

namespace engine::detail {
namespace {

const char* StateName(PromiseState state) {
    switch (state) {
    case PromiseState::Pending: return "pending";
    case PromiseState::Resolved: return "resolved";
    case PromiseState::Rejected: return "rejected";
    }
    return "pending";
}

} // namespace

StateBase::~StateBase() {
    if (_state == PromiseState::Rejected && !_rejectionTaken) RaiseUnhandledRejection(_error);
    // Release the listener list iteratively: a long pending chain must not recurse per link.
    auto node = std::move(_head);
    while (node) node = std::move(node->_next);
}

bool StateBase::CanSettle(const char* operation) const {
    if (_state == PromiseState::Pending) return true;
    Log::Error("A promise that is already {0} cannot be {1}; the second result is ignored", StateName(_state),
               operation);
    return false;
}

void StateBase::Reject(ErrorPtr error) {
    if (!CanSettle("rejected")) return;
    _error = error ? std::move(error) : MakeError(std::string("Promise rejected without an error"));
    _state = PromiseState::Rejected;
    RunListeners();
}

void StateBase::MarkResolved() {
    _state = PromiseState::Resolved;
    RunListeners();
}

void StateBase::RunListeners() {
    // Nothing to run, nothing that could drop a handle: a settlement nobody listens to (a warm
    // pool spawn) costs no reference counting.
    if (!_head) return;
    // Keep this state alive while handlers run: a handler may drop the last outside handle.
    auto self = weak_from_this().lock();
    auto node = std::move(_head);
    _tail = nullptr;
    while (node) {
        auto next = std::move(node->_next);
        if (_state == PromiseState::Rejected && node->TakesRejection()) _rejectionTaken = true;
        node->OnSettled(*this);
        node = std::move(next);
    }
}

void StateBase::ReportProgress(float progress) {
    if (_state != PromiseState::Pending) {
        Log::Error("Progress {0} reported on a promise that is already {1}; ignored", progress, StateName(_state));
        return;
    }
    auto self = weak_from_this().lock();
    // A handler may settle the promise meanwhile; settling empties each node's link, which ends
    // this walk.
    auto node = _head;
    while (node && _state == PromiseState::Pending) {
        node->OnProgress(progress);
        node = node->_next;
    }
}

void StateBase::AddListener(std::shared_ptr<Listener> listener) {
    if (_state != PromiseState::Pending) {
        if (_state == PromiseState::Rejected && listener->TakesRejection()) _rejectionTaken = true;
        auto self = weak_from_this().lock();
        listener->OnSettled(*this);
        return;
    }
    Listener* raw = listener.get();
    if (_tail) {
        _tail->_next = std::move(listener);
    } else {
        _head = std::move(listener);
    }
    _tail = raw;
}

} // namespace engine::detail
