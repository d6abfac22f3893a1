#pragma once
// Timed routines as C++20 coroutines. A function returning engine::Routine may co_await
//   NextFrame{}                 resume in the next frame, after Update
//   WaitForSeconds{s}           resume once s seconds of game (scaled) time have passed
//   WaitForSecondsRealtime{s}   the same in unscaled real time
//   WaitForEndOfFrame{}         resume at the end of this frame (or the next, if already there)
//   WaitUntil{predicate}        resume in the first frame (checked after Update) where it holds;
//                               no wait at all when it already holds
//   another Routine             run it as a nested step and continue when it ends
// and is started with Component::StartRoutine, which runs it up to its first wait at once.
// A routine stops when it ends, when stopped, or when its host is destroyed or deactivated.
#include "engine/runtime/Coroutine.hpp"
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;

namespace detail {
struct RoutineRecord;
} // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineRecord* Record = nullptr;
        coro::coroutine_handle<> Continuation; // the routine awaiting this one, if nested
        std::exception_ptr Exception;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { Exception = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    bool Valid() const noexcept { return static_cast<bool>(_handle); }
    // Hands the coroutine frame to the scheduler.
    Handle Release() noexcept { return std::exchange(_handle, {}); }

    // Awaiting a routine from another routine runs it nested; its exception propagates.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;

private:
    explicit Routine(Handle handle) noexcept : _handle(handle) {}
    Handle _handle;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float Seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float Seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> Predicate;
    bool await_ready() const { return !Predicate || Predicate(); }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

// Identifies one started routine, for StopRoutine. Stays safe to use after the routine ended
// (it then refers to nothing), as long as the runtime that ran it lives.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const noexcept;
    explicit operator bool() const noexcept { return IsRunning(); }

private:
    friend class RoutineScheduler;
    RoutineHandle(detail::RoutineRecord* record, std::uint32_t generation) noexcept
        : _record(record),
          _generation(generation) {}
    detail::RoutineRecord* _record = nullptr;
    std::uint32_t _generation = 0;
};

} // namespace engine
