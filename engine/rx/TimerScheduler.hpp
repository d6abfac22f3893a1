#pragma once
// TimerScheduler: runs one-shot, periodic and every-frame timers. The runtime owns one and
// calls Tick(gameDelta, realDelta) once per frame, gameDelta being the frame's scaled step and
// realDelta its unscaled one.
//
// Finding the scheduler: Current() is the scheduler the engine::Timers helpers use. The runtime
// makes its scheduler current for the run (CurrentScope, or SetCurrent); a test makes its own
// and a CurrentScope for it. A scheduler that is destroyed while current stops being current.
//
// Timing rules:
// - A timer counts down by the delta of its TimeKind at each Tick. A timer made during a Tick
//   starts counting at the next Tick, so nothing made in a callback fires in the same Tick.
// - After(s): fires once, at the first Tick at which s seconds have passed (s <= 0: the next
//   Tick), then ends by itself (its handle then reports !IsActive()).
// - Every(period, firstAtOnce): firstAtOnce fires first at the next Tick, otherwise after one
//   period; then every period. Periodic(firstDelay, period) chooses the first delay freely.
//   Callbacks never run inside the call that made the timer, so a callback can always reach
//   its own handle (to dispose itself).
// - A timer fires at most once per Tick: when one long frame spans several periods, it fires
//   once and the missed periods are dropped, not made up in later frames.
// - EveryFrame(f): f(delta) at every Tick, delta of its TimeKind (0 for game time at scale 0).
// - Timers fire in the order they were made. Disposing a timer inside any callback (its own
//   included) means it does not fire again, not even later in the same Tick.
// - A callback that throws is logged (exception level) and the Tick goes on with the others;
//   a periodic timer keeps running.
//
// Cost: Tick allocates nothing; making a timer allocates its node.
#include "engine/rx/Subscription.hpp"
#include "engine/rx/TimeKind.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
template <typename Payload>
class SlotList;
struct TimerEntry;
} // namespace detail

class TimerScheduler {
public:
    TimerScheduler();
    TimerScheduler(const TimerScheduler&) = delete;
    TimerScheduler& operator=(const TimerScheduler&) = delete;
    // Ends every timer; their handles become harmless.
    ~TimerScheduler();

    static TimerScheduler* Current() noexcept;
    static void SetCurrent(TimerScheduler* scheduler) noexcept;

    // Makes a scheduler current for its lifetime and restores the previous one afterwards.
    class CurrentScope {
    public:
        explicit CurrentScope(TimerScheduler& scheduler) noexcept;
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        TimerScheduler* _previous;
    };

    [[nodiscard]] Subscription After(float seconds, std::function<void()> action, TimeKind kind = TimeKind::Game);
    [[nodiscard]] Subscription Every(float period, std::function<void()> action, bool firstAtOnce = false,
                                     TimeKind kind = TimeKind::Game);
    [[nodiscard]] Subscription Periodic(float firstDelay, float period, std::function<void()> action,
                                        TimeKind kind = TimeKind::Game);

    // f is called with the frame's delta (float); a callable without parameters works too.
    template <typename F>
    [[nodiscard]] Subscription EveryFrame(F&& f, TimeKind kind = TimeKind::Game) {
        if constexpr (std::is_invocable_v<F&, float>) {
            return AddEveryFrame(std::function<void(float)>(std::forward<F>(f)), kind);
        } else {
            static_assert(std::is_invocable_v<F&>, "EveryFrame needs a callable taking (float) or ()");
            std::function<void()> action(std::forward<F>(f));
            if (!action) return AddEveryFrame(std::function<void(float)>(), kind);
            return AddEveryFrame([action = std::move(action)](float) { action(); }, kind);
        }
    }

    void Tick(float gameDelta, float realDelta);

    // Timers still running.
    std::size_t ActiveCount() const noexcept;

private:
    using Slots = detail::SlotList<detail::TimerEntry>;

    Subscription AddEveryFrame(std::function<void(float)> action, TimeKind kind);
    Subscription AddTimer(detail::TimerEntry entry);

    std::shared_ptr<Slots> _slots;
};

} // namespace engine
