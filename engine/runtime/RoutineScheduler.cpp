/*
 * Runs each routine on a pooled record that goes from Acquire through Resume and BeginWait to
 * Release. Two passes per frame walk _active and resume the records whose wait is over. A released
 * record leaves a null entry in _active, closed up only when no pass is walking the list, so
 * indices stay valid during a pass. Records also form a doubly linked list headed by the host's
 * _routines, which serves stopping and counting by host.
 */
#include "engine/runtime/RoutineScheduler.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Time.hpp"

#include <cmath>
#include <string>

namespace engine {

namespace {
// Absorbs float steps that should land exactly on a wait's end (50 x 0.02 s = 1 s).
constexpr double TimeEpsilon = 1e-6;
} // namespace

RoutineScheduler::RoutineScheduler(TimeState& time) : _time(time) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& record : _records) {
        // A coroutine may be destroyed only while suspended, so a running one is passed over.
        if (record->InUse && !record->Running) Release(*record);
    }
}

detail::RoutineRecord& RoutineScheduler::Acquire() {
    detail::RoutineRecord* record;
    if (!_free.empty()) {
        record = _free.back();
        _free.pop_back();
    } else {
        _records.push_back(std::make_unique<detail::RoutineRecord>());
        record = _records.back().get();
        // Room for every record at once means the push_back in Release never has to allocate.
        _free.reserve(_records.size());
    }
    record->Scheduler = this;
    record->InUse = true;
    record->ActiveIndex = static_cast<std::uint32_t>(_active.size());
    _active.push_back(record);
    ++_liveCount;
    return *record;
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine.Valid()) return {};
    detail::RoutineRecord& record = Acquire();
    record.Root = routine.Release();
    record.Leaf = record.Root;
    record.Root.promise().Record = &record;
    record.Host = &host;
    record.HostPrev = nullptr;
    // New records go in at the head, so the host's list runs from newest to oldest.
    record.HostNext = host._routines;
    if (host._routines != nullptr) host._routines->HostPrev = &record;
    host._routines = &record;
    // The handle is taken before the first step. If the routine ends within that step, Release
    // raises the generation and the returned handle already reads as not running.
    RoutineHandle handle(&record, record.Generation);
    Resume(record);
    return handle;
}

void RoutineScheduler::Resume(detail::RoutineRecord& record) {
    // While Running is set, Stop and StopAll only leave a request instead of destroying the frame
    // that is executing. Leaf may have changed by the time resume returns, as nested routines
    // begin and end; the end of the whole routine is therefore judged by Root.
    record.Running = true;
    record.Wait = detail::RoutineWait::None;
    record.Leaf.resume();
    record.Running = false;
    if (record.StopRequested || record.Root.done()) Finish(record);
}

void RoutineScheduler::Finish(detail::RoutineRecord& record) {
    // Only a routine that ran to its end can hold an exception here; one stopped at a wait is
    // released silently. The host's name is read before Release unlinks the host.
    if (record.Root && record.Root.done() && record.Root.promise().Exception) {
        const ErrorPtr error = MakeError(record.Root.promise().Exception);
        const std::string host = record.Host != nullptr ? record.Host->Name() : std::string("(destroyed)");
        Log::Exception("Routine on '{0}' stopped by an exception: {1}", host, error->FullText());
    }
    Release(record);
}

void RoutineScheduler::Unlink(detail::RoutineRecord& record) noexcept {
    // A null Host means already unlinked. Routines stopped while running are unlinked at once and
    // come through here again in Release.
    if (record.Host == nullptr) return;
    if (record.HostPrev != nullptr)
        record.HostPrev->HostNext = record.HostNext;
    else
        record.Host->_routines = record.HostNext;
    if (record.HostNext != nullptr) record.HostNext->HostPrev = record.HostPrev;
    record.Host = nullptr;
    record.HostPrev = nullptr;
    record.HostNext = nullptr;
}

void RoutineScheduler::Release(detail::RoutineRecord& record) {
    Unlink(record);
    Routine::Handle root = record.Root;
    // The entry is nulled rather than erased because a pass further up the call stack may be
    // walking the list by index.
    _active[record.ActiveIndex] = nullptr;
    _needsCompact = true;
    record.Root = {};
    record.Leaf = {};
    record.Predicate = nullptr;
    record.Wait = detail::RoutineWait::None;
    record.Running = false;
    record.StopRequested = false;
    record.InUse = false;
    // Handles given out for this use of the record stop matching from here on.
    ++record.Generation;
    _free.push_back(&record);
    --_liveCount;
    // Last: the frame's locals may start or stop routines as they are destroyed.
    if (root) root.destroy();
}

void RoutineScheduler::Stop(RoutineHandle& handle) {
    detail::RoutineRecord* record = handle._record;
    const std::uint32_t generation = handle._generation;
    // The caller's handle is emptied even when it was stale; the copies above carry on the work.
    handle = {};
    if (record == nullptr || !record->InUse || record->Generation != generation) return;
    if (record->Running) {
        // It is stopping itself (or a routine it awaits): it ends at its next wait.
        record->StopRequested = true;
        // Unlinking now means the record no longer points at the host, which may be gone before
        // the routine reaches its next wait.
        Unlink(*record);
        return;
    }
    Release(*record);
}

void RoutineScheduler::StopAll(Component& host) {
    // Running routines (the caller itself, for instance) end at their next wait.
    for (detail::RoutineRecord* record = host._routines; record != nullptr;) {
        detail::RoutineRecord* next = record->HostNext;
        // Running records leave the list first, so the loop below can release the head until none
        // is left. Reading the head afresh each time matters because destroying a frame may change
        // the list.
        if (record->Running) {
            record->StopRequested = true;
            Unlink(*record);
        }
        record = next;
    }
    while (host._routines != nullptr) Release(*host._routines);
}

std::size_t RoutineScheduler::CountFor(const Component& host) const noexcept {
    std::size_t count = 0;
    for (const detail::RoutineRecord* record = host._routines; record != nullptr; record = record->HostNext)
        if (!record->StopRequested) ++count;
    return count;
}

void RoutineScheduler::BeginWait(detail::RoutineRecord& record, detail::RoutineWait wait, double seconds,
                                 const std::function<bool()>* predicate) noexcept {
    record.Wait = wait;
    record.WaitFrame = _time.FrameCount;
    record.Predicate = predicate;
    if (std::isnan(seconds)) {
        // A wait of NaN seconds would never end and nobody would learn why.
        Log::Error("A routine asked to wait NaN seconds; it waits one frame instead");
        seconds = 0.0;
    }
    // At GameTime 10.0 a wait of 1.5 s gives WakeAt 11.5. Zero or negative seconds give a time
    // already reached, yet the routine still waits for the next frame because ShouldWake compares
    // WaitFrame first.
    if (wait == detail::RoutineWait::GameTime)
        record.WakeAt = _time.GameTime + seconds;
    else if (wait == detail::RoutineWait::RealTime)
        record.WakeAt = _time.RealtimeSinceStartup + seconds;
}

bool RoutineScheduler::ShouldWake(const detail::RoutineRecord& record, bool endOfFrame) const noexcept {
    // End-of-frame waits skip the frame comparison, so one begun during Update ends in the same
    // frame.
    if (endOfFrame) return record.Wait == detail::RoutineWait::EndOfFrame;
    if (record.WaitFrame >= _time.FrameCount) return false; // waits always span a frame
    switch (record.Wait) {
    case detail::RoutineWait::NextFrame: return true;
    // With WakeAt 1.0 and GameTime 0.9999995 the sum is 1.0000005, so the routine wakes now and
    // not a frame late.
    case detail::RoutineWait::GameTime: return _time.GameTime + TimeEpsilon >= record.WakeAt;
    case detail::RoutineWait::RealTime: return _time.RealtimeSinceStartup + TimeEpsilon >= record.WakeAt;
    default: return false;
    }
}

// Closes the gaps and keeps start order: [A, null, C] becomes [A, C], and C's ActiveIndex changes
// from 2 to 1. Release relies on that index to null the right entry.
void RoutineScheduler::Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        detail::RoutineRecord* record = _active[i];
        if (record == nullptr) continue;
        record->ActiveIndex = static_cast<std::uint32_t>(kept);
        _active[kept++] = record;
    }
    _active.resize(kept);
    _needsCompact = false;
}

void RoutineScheduler::ResumeFrameWaits() {
    if (_needsCompact && _passDepth == 0) Compact();
    ++_passDepth;
    // Routines started during the pass are appended beyond this count and are first looked at in
    // the next pass.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineRecord* record = _active[i];
        if (record == nullptr || record->Running) continue;
        if (record->Wait == detail::RoutineWait::Until) {
            // await_ready already tested the predicate in the frame where the wait began.
            if (record->WaitFrame >= _time.FrameCount) continue;
            bool ready = false;
            try {
                ready = record->Predicate == nullptr || !*record->Predicate || (*record->Predicate)();
            } catch (...) {
                const ErrorPtr error = MakeError(std::current_exception());
                Log::Exception("Routine on '{0}' stopped: its WaitUntil condition threw: {1}",
                               record->Host != nullptr ? record->Host->Name() : std::string("(destroyed)"),
                               error->FullText());
                // The exception is not passed into the coroutine: its frame is destroyed at the
                // wait, so the routine cannot catch it.
                Release(*record);
                continue;
            }
            if (ready) Resume(*record);
        } else if (ShouldWake(*record, false)) {
            Resume(*record);
        }
    }
    --_passDepth;
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (_needsCompact && _passDepth == 0) Compact();
    ++_passDepth;
    // Each entry is visited once, so a routine that awaits the end of the frame again when resumed
    // here waits until the next frame.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineRecord* record = _active[i];
        if (record == nullptr || record->Running) continue;
        if (ShouldWake(*record, true)) Resume(*record);
    }
    --_passDepth;
}

} // namespace engine
