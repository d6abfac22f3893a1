#pragma once
// ScopeExit: runs an action when the scope it lives in ends, however it ends (a return, an
// exception). For bookkeeping that must be undone on every path: a flag set while a frame runs, a
// depth counted while a list is walked.
//
//     _inFrame = true;
//     const ScopeExit leaveFrame([this] { _inFrame = false; });
#include <utility>

namespace engine {

template <typename Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) noexcept(noexcept(Action(std::move(action)))) : _action(std::move(action)) {}
    ~ScopeExit() { _action(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action _action;
};

} // namespace engine
