/*
 * Counts timers down once per Tick and calls those that are due. After, Periodic and AddEveryFrame
 * each fill in a TimerEntry, Every goes through Periodic, and AddTimer puts the entry into one
 * shared slot list and returns the handle that ends it. Tick walks that list, picking the game or
 * real delta for each entry. The current scheduler is a plain global pointer that owns nothing.
 */
#include "engine/rx/TimerScheduler.hpp"

#include "engine/base/Log.hpp"
#include "engine/rx/detail/SlotList.hpp"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

namespace engine {

namespace detail {

// One entry type serves the three modes: Once and Repeat count Remaining down and call Action,
// while EveryFrame uses only Clock and FrameAction.
struct TimerEntry {
    enum class Mode { Once, Repeat, EveryFrame };

    Mode Kind = Mode::Once;
    TimeKind Clock = TimeKind::Game;
    float Remaining = 0.0f;
    float Period = 0.0f;
    std::function<void()> Action;
    std::function<void(float)> FrameAction;
};

} // namespace detail

namespace {

TimerScheduler* g_current = nullptr;

// A timer is due when what remains is below this: float frame steps (1/60 s) do not add up
// exactly, and a 1.5 s timer must not slip a frame because 90 steps sum to 1.4999999 s.
constexpr float kDueTolerance = 1e-5f;

float SanitizeDelta(float delta) {
    // Negative or NaN frame steps (a clock hiccup) count as no time at all.
    return delta > 0.0f ? delta : 0.0f;
}

// NaN needs its own test because it compares false with 0 and would pass the range check.
void CheckTime(float value, const char* name, const char* operation) {
    if (std::isnan(value) || value < 0.0f)
        throw std::invalid_argument(
            fmt::format("TimerScheduler.{0}: {1} must be a number >= 0, got {2}", operation, name, value));
}

// Catches everything, so one failing callback cannot cut short the walk in Tick.
template <typename F>
void RunGuarded(F& callback, const char* what) noexcept {
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Exception("TimerScheduler: the {0} callback threw: {1}", what, e.what());
    } catch (...) {
        Log::Exception("TimerScheduler: the {0} callback threw an unknown exception", what);
    }
}

} // namespace

TimerScheduler::TimerScheduler() : _slots(std::make_shared<Slots>()) {}

// Another scheduler that is current by now stays so. Closing the list matters when a callback
// destroys the scheduler, because the running Tick still holds its own reference to the slots.
TimerScheduler::~TimerScheduler() {
    if (g_current == this) g_current = nullptr;
    _slots->Close();
}

TimerScheduler* TimerScheduler::Current() noexcept {
    return g_current;
}

void TimerScheduler::SetCurrent(TimerScheduler* scheduler) noexcept {
    g_current = scheduler;
}

TimerScheduler::CurrentScope::CurrentScope(TimerScheduler& scheduler) noexcept : _previous(g_current) {
    g_current = &scheduler;
}

// Puts back the saved pointer unconditionally, so nested scopes must end in reverse order and the
// previous scheduler must outlive this scope.
TimerScheduler::CurrentScope::~CurrentScope() {
    g_current = _previous;
}

Subscription TimerScheduler::After(float seconds, std::function<void()> action, TimeKind kind) {
    if (!action) throw std::invalid_argument("TimerScheduler.After: action is empty");
    // NaN is refused because the clamp below would turn it into 0 and fire the timer at the next
    // Tick; negative delays are accepted and become 0.
    if (std::isnan(seconds)) throw std::invalid_argument("TimerScheduler.After: seconds is not a number");
    detail::TimerEntry entry;
    entry.Kind = detail::TimerEntry::Mode::Once;
    entry.Clock = kind;
    entry.Remaining = seconds > 0.0f ? seconds : 0.0f;
    entry.Action = std::move(action);
    return AddTimer(std::move(entry));
}

Subscription TimerScheduler::Every(float period, std::function<void()> action, bool firstAtOnce, TimeKind kind) {
    // Checked here as well as in Periodic so that the error names Every.
    CheckTime(period, "period", "Every");
    return Periodic(firstAtOnce ? 0.0f : period, period, std::move(action), kind);
}

Subscription TimerScheduler::Periodic(float firstDelay, float period, std::function<void()> action, TimeKind kind) {
    if (!action) throw std::invalid_argument("TimerScheduler.Periodic: action is empty");
    CheckTime(firstDelay, "firstDelay", "Periodic");
    CheckTime(period, "period", "Periodic");
    detail::TimerEntry entry;
    entry.Kind = detail::TimerEntry::Mode::Repeat;
    entry.Clock = kind;
    entry.Remaining = firstDelay;
    entry.Period = period;
    entry.Action = std::move(action);
    return AddTimer(std::move(entry));
}

Subscription TimerScheduler::AddEveryFrame(std::function<void(float)> action, TimeKind kind) {
    if (!action) throw std::invalid_argument("TimerScheduler.EveryFrame: action is empty");
    detail::TimerEntry entry;
    entry.Kind = detail::TimerEntry::Mode::EveryFrame;
    entry.Clock = kind;
    entry.FrameAction = std::move(action);
    return AddTimer(std::move(entry));
}

Subscription TimerScheduler::AddTimer(detail::TimerEntry entry) {
    return _slots->MakeSubscription(_slots->Add(std::move(entry)));
}

void TimerScheduler::Tick(float gameDelta, float realDelta) {
    gameDelta = SanitizeDelta(gameDelta);
    realDelta = SanitizeDelta(realDelta);
    std::shared_ptr<Slots> keep = _slots; // a callback may destroy this scheduler
    keep->Walk([&](Slots::Node& node) {
        detail::TimerEntry& timer = node.Value;
        const float delta = timer.Clock == TimeKind::Game ? gameDelta : realDelta;
        switch (timer.Kind) {
        case detail::TimerEntry::Mode::EveryFrame: {
            // RunGuarded calls without arguments, so the lambda binds this frame's delta.
            auto call = [&] { timer.FrameAction(delta); };
            RunGuarded(call, "EveryFrame");
            break;
        }
        case detail::TimerEntry::Mode::Once:
            timer.Remaining -= delta;
            if (timer.Remaining <= kDueTolerance) {
                // Ended before the call: inside it the handle is already inactive, and the node
                // stays in place until the walk finishes.
                keep->EndNode(node);
                RunGuarded(timer.Action, "After");
            }
            break;
        case detail::TimerEntry::Mode::Repeat:
            timer.Remaining -= delta;
            if (timer.Remaining <= kDueTolerance) {
                // Adding the period keeps the overshoot, so firing times do not drift: with period
                // 0.5, 0.1 left and a delta of 0.25, -0.15 becomes 0.35. With a delta of 1.3, -1.2
                // becomes only -0.7, and the next step restarts the count at 0.5. A period of 0
                // fires at every Tick.
                timer.Remaining += timer.Period;
                if (timer.Remaining <= 0.0f && timer.Period > 0.0f)
                    timer.Remaining = timer.Period; // missed periods are dropped
                RunGuarded(timer.Action, "Every");
            }
            break;
        }
        return true;
    });
}

std::size_t TimerScheduler::ActiveCount() const noexcept {
    return _slots->LiveCount();
}

} // namespace engine
