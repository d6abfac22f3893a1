/*
 * Each awaitable here only notes on the routine's RoutineRecord what it waits for; the scheduler
 * later resumes the record's Leaf. Awaiting another Routine makes the child the Leaf and jumps
 * into it, and the child's final awaiter makes the parent the Leaf again and jumps back. A nested
 * chain therefore shares one record and counts as one routine.
 */
#include "engine/runtime/Routine.hpp"

#include "engine/runtime/RoutineScheduler.hpp"

namespace engine {

namespace {
void Wait(Routine::Handle routine, detail::RoutineWait wait, double seconds,
          const std::function<bool()>* predicate = nullptr) noexcept {
    detail::RoutineRecord* record = routine.promise().Record;
    if (record != nullptr && record->Scheduler != nullptr)
        record->Scheduler->BeginWait(*record, wait, seconds, predicate);
}
} // namespace

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    // A Continuation exists only for a nested routine. Leaf must name the parent before it runs,
    // because its next wait is resumed through Leaf.
    if (promise.Continuation) {
        if (promise.Record != nullptr) promise.Record->Leaf = Handle::from_address(promise.Continuation.address());
        return promise.Continuation;
    }
    if (promise.Record != nullptr) promise.Record->Wait = detail::RoutineWait::None;
    // Nothing is left to run, so control returns to RoutineScheduler::Resume, which finds Root
    // done.
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = _handle.promise();
    // The child needs the record before its first step, since its own waits look it up in its
    // promise.
    child.Record = parent.promise().Record;
    child.Continuation = parent;
    if (child.Record != nullptr) child.Record->Leaf = _handle;
    return _handle;
}

void Routine::await_resume() const {
    // Rethrowing at the parent's co_await lets the parent catch it; uncaught, it climbs to the
    // root, where Finish logs it.
    if (_handle && _handle.promise().Exception) std::rethrow_exception(_handle.promise().Exception);
}

void NextFrame::await_suspend(Routine::Handle routine) const noexcept {
    Wait(routine, detail::RoutineWait::NextFrame, 0.0);
}

void WaitForSeconds::await_suspend(Routine::Handle routine) const noexcept {
    Wait(routine, detail::RoutineWait::GameTime, Seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle routine) const noexcept {
    Wait(routine, detail::RoutineWait::RealTime, Seconds);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle routine) const noexcept {
    Wait(routine, detail::RoutineWait::EndOfFrame, 0.0);
}

void WaitUntil::await_suspend(Routine::Handle routine) const noexcept {
    // Passing a pointer is enough: the WaitUntil lives in the suspended coroutine's frame until
    // the routine resumes.
    Wait(routine, detail::RoutineWait::Until, 0.0, &Predicate);
}

bool RoutineHandle::IsRunning() const noexcept {
    // Records are reused, so a differing generation means this handle's routine has ended.
    return _record != nullptr && _record->InUse && _record->Generation == _generation && !_record->StopRequested;
}

} // namespace engine
