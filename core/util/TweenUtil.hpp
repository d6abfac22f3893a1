#pragma once
// TweenUtil: animates any value over time as a timed routine. The value moves from a start value
// through a sequence of targets, one segment per target, each with its own duration and easing
// curve; `assignAction` writes every intermediate value into whatever is animated.
//
//     auto routine = TweenUtil::StartTween<float>(host, 0.0f, {10.0f, 0.0f}, {1.0f, 1.0f},
//         {TweenLerpType::Linear, TweenLerpType::Smooth}, &TweenUtil::LerpFloat,
//         [&](const float& v) { gauge = v; });
//
// A tween may wait `delayTime` before it starts, is cancelled as soon as its `completePromise`
// is no longer pending (it then stops assigning, skips the final value and calls
// `completeAction` with that promise), and otherwise ends by assigning the last target exactly
// and calling `completeAction`. A tween stopped through StopTween does neither.
//
// Frame times are clamped to 0.05 s (GetClampedDeltaTime), so a long frame moves a tween by at
// most 50 ms. Each frame a tween costs one interpolation and one assignment and allocates
// nothing; the routine's frame is allocated once at the start.
//
// Not used by the game yet: its motion is authored as Animator clips (engine/render/AnimationClip)
// or computed per frame by the views. Kept as the framework's way to animate a value from code
// without a clip (a counter, a fade); tests/core/util/TweenUtilTest.cpp covers its timing and
// cancelling.
#include "core/util/TweenLerpType.hpp"
#include "engine/promise/PromiseBase.hpp"
#include "engine/render/Color.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Routine.hpp"

#include <glm/glm.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace zem::core::util {

namespace detail {
struct MainThreadTweenSlot;
} // namespace detail

// A tween started through the MainThreadRunner: it may still wait for the runner's next
// end-of-frame pass to begin. Empty when default-made or cleared by StopMainThreadTween.
class MainThreadTweenHandle {
public:
    MainThreadTweenHandle() = default;
    // Set: refers to a tween (which may have ended since).
    explicit operator bool() const noexcept { return static_cast<bool>(_slot); }
    // Waiting to start, or running.
    bool IsRunning() const noexcept;

private:
    friend class TweenUtil;
    explicit MainThreadTweenHandle(std::shared_ptr<detail::MainThreadTweenSlot> slot) noexcept
        : _slot(std::move(slot)) {}
    std::shared_ptr<detail::MainThreadTweenSlot> _slot;
};

class TweenUtil {
public:
    template <typename V>
    using LerpFunc = std::function<V(const V& from, const V& to, float perc)>;
    template <typename V>
    using AssignAction = std::function<void(const V& value)>;
    // Called once at the end with the cancellation promise (none when the tween had none).
    using CompleteAction = std::function<void(const std::optional<engine::PromiseBase>& completePromise)>;

    // Starts the tween on `host` at once: its first step (assigning `startValue`, and the first
    // interpolated value unless it has a delay) runs inside this call. The three arrays must have
    // one entry per segment and the times and delay must be finite and not negative; otherwise
    // std::invalid_argument is thrown and nothing starts. An inactive host logs an error and
    // gives an empty handle (the engine's rule for routines).
    template <typename V>
    static engine::RoutineHandle
    StartTween(engine::Component& host, V startValue, std::vector<V> targetValues, std::vector<float> targetTimes,
               std::vector<TweenLerpType> targetLerpTypes, float delayTime, std::type_identity_t<LerpFunc<V>> lerpFunc,
               std::type_identity_t<AssignAction<V>> assignAction, CompleteAction completeAction = {},
               std::optional<engine::PromiseBase> completePromise = std::nullopt) {
        return host.StartRoutine(TweenRoutine<V>(std::move(startValue), std::move(targetValues), std::move(targetTimes),
                                                 std::move(targetLerpTypes), delayTime, std::move(lerpFunc),
                                                 std::move(assignAction), std::move(completeAction),
                                                 std::move(completePromise)));
    }
    template <typename V>
    static engine::RoutineHandle
    StartTween(engine::Component& host, V startValue, std::vector<V> targetValues, std::vector<float> targetTimes,
               std::vector<TweenLerpType> targetLerpTypes, std::type_identity_t<LerpFunc<V>> lerpFunc,
               std::type_identity_t<AssignAction<V>> assignAction, CompleteAction completeAction = {},
               std::optional<engine::PromiseBase> completePromise = std::nullopt) {
        return StartTween<V>(host, std::move(startValue), std::move(targetValues), std::move(targetTimes),
                             std::move(targetLerpTypes), 0.0f, std::move(lerpFunc), std::move(assignAction),
                             std::move(completeAction), std::move(completePromise));
    }

    // The same, started through MainThreadRunner::Instance(): the first step runs at the
    // runner's next end-of-frame pass. With no runner an error is logged and the handle is empty.
    template <typename V>
    static MainThreadTweenHandle
    StartMainThreadTween(V startValue, std::vector<V> targetValues, std::vector<float> targetTimes,
                         std::vector<TweenLerpType> targetLerpTypes, float delayTime,
                         std::type_identity_t<LerpFunc<V>> lerpFunc, std::type_identity_t<AssignAction<V>> assignAction,
                         CompleteAction completeAction = {},
                         std::optional<engine::PromiseBase> completePromise = std::nullopt) {
        return StartOnMainThread(TweenRoutine<V>(std::move(startValue), std::move(targetValues), std::move(targetTimes),
                                                 std::move(targetLerpTypes), delayTime, std::move(lerpFunc),
                                                 std::move(assignAction), std::move(completeAction),
                                                 std::move(completePromise)));
    }
    template <typename V>
    static MainThreadTweenHandle
    StartMainThreadTween(V startValue, std::vector<V> targetValues, std::vector<float> targetTimes,
                         std::vector<TweenLerpType> targetLerpTypes, std::type_identity_t<LerpFunc<V>> lerpFunc,
                         std::type_identity_t<AssignAction<V>> assignAction, CompleteAction completeAction = {},
                         std::optional<engine::PromiseBase> completePromise = std::nullopt) {
        return StartMainThreadTween<V>(std::move(startValue), std::move(targetValues), std::move(targetTimes),
                                       std::move(targetLerpTypes), 0.0f, std::move(lerpFunc), std::move(assignAction),
                                       std::move(completeAction), std::move(completePromise));
    }

    // Stops `routine` on `host` and clears it; does nothing for an empty handle.
    static void StopTween(engine::Component& host, engine::RoutineHandle& routine);
    // Stops the tween (also before it began) and clears the handle; does nothing when empty.
    static void StopMainThreadTween(MainThreadTweenHandle& routine);

    // Each of these serves as a LerpFunc as it stands (&TweenUtil::LerpFloat).
    // start + floor((end - start) * perc).
    static int LerpInt(int start, int end, float perc) noexcept;
    // (end - start) * perc + start; perc is not clamped.
    static float LerpFloat(float start, float end, float perc) noexcept;
    // Component-wise, with perc clamped to [0, 1].
    static glm::vec2 LerpVector2(glm::vec2 start, glm::vec2 end, float perc) noexcept;
    static glm::vec3 LerpVector3(glm::vec3 start, glm::vec3 end, float perc) noexcept;
    static engine::render::Color LerpColor(engine::render::Color start, engine::render::Color end, float perc) noexcept;

    // The easing curve applied to a segment fraction p in [0, 1]:
    //   Linear: p;  Smooth: s(p) = (1 - cos(p * pi)) / 2;
    //   SmoothStart: s(p) below 0.5, p from 0.5;  SmoothEnd: p up to 0.5, s(p) above.
    static float Ease(TweenLerpType type, float p) noexcept;

    // A routine that waits `time` seconds counted in clamped frame times; its first step (in the
    // frame it starts) already counts that frame.
    static engine::Routine WaitForTweenTime(float time);

    // The smaller of the engine's frame time and 0.05 s, recomputed only when the frame time
    // changes (shared by every tween).
    static float GetClampedDeltaTime() noexcept;

    // The tween itself, for callers that host or nest it themselves. Validates as StartTween.
    template <typename V>
    static engine::Routine TweenRoutine(V startValue, std::vector<V> targetValues, std::vector<float> targetTimes,
                                        std::vector<TweenLerpType> targetLerpTypes, float delayTime,
                                        LerpFunc<V> lerpFunc, AssignAction<V> assignAction,
                                        CompleteAction completeAction,
                                        std::optional<engine::PromiseBase> completePromise) {
        Validate(targetValues.size(), targetTimes, targetLerpTypes.size(), delayTime, static_cast<bool>(lerpFunc),
                 static_cast<bool>(assignAction));
        return Run<V>(std::move(startValue), std::move(targetValues), std::move(targetTimes),
                      std::move(targetLerpTypes), delayTime, std::move(lerpFunc), std::move(assignAction),
                      std::move(completeAction), std::move(completePromise));
    }

    static constexpr float MaxDeltaTime = 0.05f;

private:
    static void Validate(std::size_t valueCount, const std::vector<float>& times, std::size_t lerpTypeCount,
                         float delayTime, bool hasLerp, bool hasAssign);
    static MainThreadTweenHandle StartOnMainThread(engine::Routine routine);

    static bool IsCancelled(const std::optional<engine::PromiseBase>& completePromise) noexcept {
        return completePromise.has_value() && !completePromise->IsPending();
    }

    template <typename V>
    static engine::Routine Run(V startValue, std::vector<V> targetValues, std::vector<float> targetTimes,
                               std::vector<TweenLerpType> targetLerpTypes, float delayTime, LerpFunc<V> lerpFunc,
                               AssignAction<V> assignAction, CompleteAction completeAction,
                               std::optional<engine::PromiseBase> completePromise) {
        assignAction(startValue);
        float remainingDelay = delayTime - GetClampedDeltaTime();
        while (remainingDelay > 0.0f) {
            co_await engine::NextFrame{};
            remainingDelay -= GetClampedDeltaTime();
        }
        // What the last frame gave beyond the delay already counts in the first segment.
        float timeInSegment = -remainingDelay;
        const V* from = &startValue;
        bool cancelled = false;
        for (std::size_t i = 0; i < targetValues.size(); ++i) {
            const float duration = targetTimes[i];
            while (timeInSegment < duration) {
                if (IsCancelled(completePromise)) {
                    cancelled = true;
                    break;
                }
                assignAction(lerpFunc(*from, targetValues[i], Ease(targetLerpTypes[i], timeInSegment / duration)));
                co_await engine::NextFrame{};
                timeInSegment += GetClampedDeltaTime();
            }
            if (cancelled || IsCancelled(completePromise)) {
                cancelled = true;
                break;
            }
            from = &targetValues[i];
            timeInSegment -= duration; // the overshoot carries into the next segment
        }
        if (!cancelled && !targetValues.empty()) assignAction(targetValues.back());
        if (completeAction) completeAction(completePromise);
    }

    inline static float _cachedDeltaTime = -1.0f;
    inline static float _cachedClampDeltaTime = -1.0f;
};

} // namespace zem::core::util
