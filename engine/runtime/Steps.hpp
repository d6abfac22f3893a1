#pragma once
// Steps: a piece of work written as one function that gives way between its parts
// (`co_yield engine::Steps::Pause{}`), so that its caller decides when each part runs: all at
// once, or a part at a time by a worker that spreads the work over frames on a single thread
// (JobWorker::PostSteps). The parts run in order on the caller's thread, so the work's result is
// the same either way.
//
// Resume runs the next part and says whether parts are left; an exception of the function comes
// out of the Resume that ran into it, and the work is over then. Destroying unfinished Steps
// drops the parts not yet run.
#include "engine/runtime/Coroutine.hpp"

#include <exception>
#include <utility>

namespace engine {

class Steps {
public:
    struct Pause {};

    struct promise_type {
        std::exception_ptr Error;

        Steps get_return_object() { return Steps(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        coro::suspend_always final_suspend() const noexcept { return {}; }
        coro::suspend_always yield_value(Pause) const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { Error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Steps() = default;
    explicit Steps(Handle handle) noexcept : _handle(handle) {}
    Steps(Steps&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Steps& operator=(Steps&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;
    ~Steps() { Reset(); }

    // Runs the next part; true while parts are left.
    bool Resume() {
        if (Done()) return false;
        _handle.resume();
        if (std::exception_ptr error = std::exchange(_handle.promise().Error, {})) {
            Reset();
            std::rethrow_exception(error);
        }
        return !_handle.done();
    }
    void RunToEnd() {
        while (Resume()) {}
    }
    bool Done() const noexcept { return !_handle || _handle.done(); }

private:
    void Reset() noexcept {
        if (_handle) _handle.destroy();
        _handle = {};
    }

    Handle _handle;
};

} // namespace engine
