/*
 * Holds the parts of the tween code that do not depend on the animated type: argument checks,
 * starting and stopping, the interpolators, the curves and the clamped frame time. A main-thread
 * tween is queued on the runner, and its handle and the queued callback share one slot. Through
 * that slot a stop reaches a tween that has not begun, and copies of a handle agree on its state.
 */
#include "core/util/TweenUtil.hpp"

#include "core/MainThreadRunner.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/Time.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace zem::core::util {

namespace detail {
// A main-thread tween before and after it begins: the runner fills in the handle at its pass,
// unless the tween was stopped first.
struct MainThreadTweenSlot {
    // Means something only once Started is set.
    engine::RoutineHandle Handle;
    bool Started = false;
    // Never reset, so a stopped slot cannot be started later.
    bool Stopped = false;
};
} // namespace detail

bool MainThreadTweenHandle::IsRunning() const noexcept {
    if (!_slot || _slot->Stopped) return false;
    // A queued tween counts as running, although it has no routine handle yet.
    return !_slot->Started || _slot->Handle.IsRunning();
}

void TweenUtil::Validate(std::size_t valueCount, const std::vector<float>& times, std::size_t lerpTypeCount,
                         float delayTime, bool hasLerp, bool hasAssign) {
    if (times.size() != valueCount || lerpTypeCount != valueCount) {
        throw std::invalid_argument(
            fmt::format("TweenUtil: targetValues, targetTimes and targetLerpTypes differ in length ({0}, {1}, {2})",
                        valueCount, times.size(), lerpTypeCount));
    }
    for (std::size_t i = 0; i < times.size(); ++i) {
        // NaN passes a plain "< 0" test, hence isfinite. Zero is allowed: the segment loop is then
        // never entered, so its division by the duration does not happen.
        if (!std::isfinite(times[i]) || times[i] < 0.0f) {
            throw std::invalid_argument(
                fmt::format("TweenUtil: targetTimes[{0}] must be a finite, non-negative number of seconds", i));
        }
    }
    if (!std::isfinite(delayTime) || delayTime < 0.0f) {
        throw std::invalid_argument("TweenUtil: delayTime must be a finite, non-negative number of seconds");
    }
    if (!hasLerp) throw std::invalid_argument("TweenUtil: lerpFunc is null (parameter 'lerpFunc')");
    if (!hasAssign) throw std::invalid_argument("TweenUtil: assignAction is null (parameter 'assignAction')");
}

MainThreadTweenHandle TweenUtil::StartOnMainThread(engine::Routine routine) {
    MainThreadRunner* runner = MainThreadRunner::Instance();
    if (runner == nullptr) {
        engine::Log::Error("TweenUtil.StartMainThreadTween: there is no MainThreadRunner; the tween does not start");
        return {};
    }
    auto slot = std::make_shared<detail::MainThreadTweenSlot>();
    // The routine is move-only and std::function copyable: hold it behind a shared pointer.
    auto held = std::make_shared<engine::Routine>(std::move(routine));
    // Stopped is looked at when the callback runs, not when it is queued. The routine is moved out
    // of `held`, so the callback can start it only once.
    runner->ExecuteInUpdate([runner, slot, held] {
        if (slot->Stopped) return;
        slot->Started = true;
        slot->Handle = runner->StartRoutine(std::move(*held));
    });
    return MainThreadTweenHandle(std::move(slot));
}

void TweenUtil::StopTween(engine::Component& host, engine::RoutineHandle& routine) {
    if (!routine) {
        routine = {};
        return;
    }
    host.StopRoutine(routine);
    routine = {};
}

void TweenUtil::StopMainThreadTween(MainThreadTweenHandle& routine) {
    if (!routine) return;
    detail::MainThreadTweenSlot& slot = *routine._slot;
    // For a tween still in the queue this flag is the whole stop: the callback sees it and
    // returns.
    slot.Stopped = true;
    // A started tween runs on the runner; if the runner is gone, so are its routines.
    if (slot.Started && slot.Handle.IsRunning()) {
        if (MainThreadRunner* runner = MainThreadRunner::Instance()) runner->StopRoutine(slot.Handle);
    }
    // Drops only this handle's share of the slot; other copies report not running through Stopped.
    routine = {};
}

// Floor rounds down for falling values too: 10 to 20 at 0.25 gives 12, and 0 to -5 at 0.5 gives
// -3, where truncation would give -2.
int TweenUtil::LerpInt(int start, int end, float perc) noexcept {
    return start + static_cast<int>(std::floor(static_cast<float>(end - start) * perc));
}

float TweenUtil::LerpFloat(float start, float end, float perc) noexcept {
    return (end - start) * perc + start;
}

glm::vec2 TweenUtil::LerpVector2(glm::vec2 start, glm::vec2 end, float perc) noexcept {
    // glm::mix extrapolates outside [0, 1], so the clamp keeps the result between the ends.
    return glm::mix(start, end, std::clamp(perc, 0.0f, 1.0f));
}

glm::vec3 TweenUtil::LerpVector3(glm::vec3 start, glm::vec3 end, float perc) noexcept {
    return glm::mix(start, end, std::clamp(perc, 0.0f, 1.0f));
}

engine::render::Color TweenUtil::LerpColor(engine::render::Color start, engine::render::Color end,
                                           float perc) noexcept {
    return engine::render::Color::Lerp(start, end, std::clamp(perc, 0.0f, 1.0f));
}

float TweenUtil::Ease(TweenLerpType type, float p) noexcept {
    // Shifting the sine by a quarter turn makes the curve start at 0 and end at 1 with zero slope
    // at both; 0.25 gives about 0.146.
    const auto smooth = [](float x) {
        return (std::sin(x * std::numbers::pi_v<float> - std::numbers::pi_v<float> / 2.0f) + 1.0f) * 0.5f;
    };
    switch (type) {
    case TweenLerpType::Linear: return p;
    case TweenLerpType::Smooth: return smooth(p);
    // The smooth curve is exactly halfway at 0.5, so the two halves join without a jump.
    case TweenLerpType::SmoothStart: return p < 0.5f ? smooth(p) : p;
    case TweenLerpType::SmoothEnd: return p > 0.5f ? smooth(p) : p;
    }
    return p;
}

engine::Routine TweenUtil::WaitForTweenTime(float time) {
    // With 0.04 s frames, a wait of 0.1 leaves 0.06, 0.02, then -0.02: two frames are awaited. A
    // wait of 0.03 ends without suspending.
    time -= GetClampedDeltaTime();
    while (time > 0.0f) {
        co_await engine::NextFrame{};
        time -= GetClampedDeltaTime();
    }
}

float TweenUtil::GetClampedDeltaTime() noexcept {
    const float frameTime = engine::Time::DeltaTime();
    // The cache starts at -1, which no ordinary frame time equals, so the first call fills it. A
    // 0.2 s frame is stored as 0.05, a 0.016 s frame unchanged.
    if (frameTime != _cachedDeltaTime) {
        _cachedDeltaTime = frameTime;
        _cachedClampDeltaTime = std::min(frameTime, MaxDeltaTime);
    }
    return _cachedClampDeltaTime;
}

} // namespace zem::core::util
