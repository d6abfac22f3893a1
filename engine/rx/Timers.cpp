/*
 * Looks up the current scheduler on each call, so the helpers follow a CurrentScope change at once
 * and throw without one.
 */
#include "engine/rx/Timers.hpp"

#include "engine/base/Error.hpp"

namespace engine {

TimerScheduler& Timers::Scheduler() {
    TimerScheduler* scheduler = TimerScheduler::Current();
    if (scheduler == nullptr)
        throw Error("Timers: no TimerScheduler is current (the runtime makes one current; tests use "
                    "TimerScheduler::CurrentScope)");
    return *scheduler;
}

} // namespace engine
