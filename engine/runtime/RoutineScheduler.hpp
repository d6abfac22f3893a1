#pragma once
// Runs the routines of one runtime: starts them, resumes them at the frame points they wait
// for, stops them. Records are pooled and the lists keep their storage, so resuming allocates
// nothing; only starting a routine allocates its coroutine frame.
#include "engine/runtime/Routine.hpp"

#include "engine/runtime/Coroutine.hpp"
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
class RoutineScheduler;
struct TimeState;

namespace detail {

enum class RoutineWait : std::uint8_t { None, NextFrame, GameTime, RealTime, EndOfFrame, Until };

struct RoutineRecord {
    RoutineScheduler* Scheduler = nullptr;
    Routine::Handle Root;
    Routine::Handle Leaf; // the innermost running nested routine
    Component* Host = nullptr;
    RoutineRecord* HostPrev = nullptr;
    RoutineRecord* HostNext = nullptr;
    const std::function<bool()>* Predicate = nullptr;
    double WakeAt = 0.0;
    std::int64_t WaitFrame = 0; // frame in which the wait began
    std::uint32_t Generation = 0;
    std::uint32_t ActiveIndex = 0; // position in the scheduler's active list
    RoutineWait Wait = RoutineWait::None;
    bool InUse = false;
    bool Running = false;
    bool StopRequested = false;
};

} // namespace detail

class RoutineScheduler {
public:
    explicit RoutineScheduler(TimeState& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& host, Routine routine);
    void Stop(RoutineHandle& handle);
    void StopAll(Component& host);
    std::size_t CountFor(const Component& host) const noexcept;
    std::size_t ActiveCount() const noexcept { return _liveCount; }

    // Resumes routines waiting for the next frame, for game or real time, or on a predicate.
    void ResumeFrameWaits();
    // Resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();

    // Used by the awaitables.
    void BeginWait(detail::RoutineRecord& record, detail::RoutineWait wait, double seconds,
                   const std::function<bool()>* predicate) noexcept;

private:
    detail::RoutineRecord& Acquire();
    void Resume(detail::RoutineRecord& record);
    void Finish(detail::RoutineRecord& record);
    void Release(detail::RoutineRecord& record);
    void Unlink(detail::RoutineRecord& record) noexcept;
    void Compact();
    bool ShouldWake(const detail::RoutineRecord& record, bool endOfFrame) const noexcept;

    TimeState& _time;
    std::vector<std::unique_ptr<detail::RoutineRecord>> _records;
    std::vector<detail::RoutineRecord*> _free;
    std::vector<detail::RoutineRecord*> _active; // in start order; released entries are compacted away
    std::size_t _liveCount = 0;
    int _passDepth = 0;
    bool _needsCompact = false;
};

} // namespace engine
