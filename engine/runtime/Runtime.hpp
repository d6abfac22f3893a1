#pragma once
// The engine's main loop and the owner of everything a run shares: time, scenes and the
// project context, routines, the timer scheduler, the per-frame component lists and the phase
// hooks other layers plug into (FramePhase.hpp lists the order of a frame).
//
// RunFrames(n, dt) runs n frames of dt seconds each: deterministic, no sleeping, no wall clock.
// Run() runs frames paced by the platform (the window's display rate) until the platform or
// RequestQuit ends the run, or a limit is reached. BeginRun + Step is the same run one frame at a
// time, for a frame loop that is not ours to block (a browser's, FrameLoop).
//
// The project context binds this Runtime and its SceneManager (as instances) from the start.
//
// One runtime is current at a time (the most recently made one that still lives, whatever order
// runtimes are destroyed in); GameObject, Time, Timers and SceneManager::Current() use it.
#include "engine/di/Context.hpp"
#include "engine/runtime/FramePhase.hpp"
#include "engine/runtime/IPlatform.hpp"
#include "engine/runtime/RoutineScheduler.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/rx/Subscription.hpp"
#include "engine/rx/TimerScheduler.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;

namespace detail {
struct HookTable;
} // namespace detail

struct RunLimits {
    std::optional<std::int64_t> MaxFrames;
    std::optional<double> MaxSeconds; // real (unscaled) seconds since the run began
};

class Runtime {
public:
    // nullptr: a HeadlessPlatform. Rendering is enabled unless the platform is headless.
    explicit Runtime(std::unique_ptr<IPlatform> platform = nullptr);
    // Ends the run (EndRun, when that was not done yet), then disposes the project context.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime, or nullptr.
    static Runtime* Current() noexcept;

    // A frame cannot run inside another (from a hook or a component): that call is refused
    // with an error line.
    void RunFrame(double deltaSeconds);
    void RunFrames(std::int64_t count, double deltaSeconds);
    // Returns the number of frames run.
    std::int64_t Run(const RunLimits& limits = {});
    // Starts a run with these limits, counted from now; Step runs its next frame paced by the
    // platform, or returns false without running one once the run is over (quit requested, a
    // limit reached). FramesRun counts the run's frames.
    void BeginRun(const RunLimits& limits = {});
    bool Step();
    std::int64_t FramesRun() const noexcept { return _runFrames; }
    // The run's own end, after its last frame: delivers the signals still queued
    // (DeliverPendingSignals), unloads every scene (contexts disposed, objects destroyed: what a
    // state stores when it is left, it stores now), delivers what that teardown fired, then tells
    // the platform (IPlatform::EndRun). What is left after it is the project context and memory,
    // which a process that ends with the run may leave to the kernel. Once only; the destructor
    // calls it when nobody did.
    void EndRun();
    // Installs and initialises the project context (once); the first frame does it if needed.
    void StartProject();
    void RequestQuit() noexcept { _quitRequested = true; }
    // Delivers the signals queued in every context, as the next frame's late tick would, in at
    // most `maxRounds` passes (a signal fired while delivering waits for the next pass), so that
    // what the last frame asked for (a save) is not dropped with the contexts. Signals still
    // queued after the last pass (a handler that fires its own signal again) are dropped with a
    // warning naming how many. Returns the number of passes run.
    int DeliverPendingSignals(int maxRounds = ShutdownSignalRounds);
    static constexpr int ShutdownSignalRounds = 8;
    bool QuitRequested() const noexcept { return _quitRequested; }

    // Registers `action` at a phase of every frame; lower `order` runs first, equal orders in
    // registration order. Disposing the subscription removes it (also from inside a hook).
    [[nodiscard]] Subscription AddHook(FramePhase phase, std::function<void()> action, int order = 0);

    bool RenderEnabled() const noexcept { return _renderEnabled; }
    void SetRenderEnabled(bool enabled) noexcept { _renderEnabled = enabled; }

    IPlatform& Platform() const noexcept { return *_platform; }
    SceneManager& Scenes() noexcept { return *_scenes; }
    di::Context& ProjectContext() noexcept { return *_projectContext; }
    TimeState& TimeData() noexcept { return _time; }
    TimerScheduler& Timers() noexcept { return _timers; }
    RoutineScheduler& Routines() noexcept { return *_routines; }

    // Components with Update / LateUpdate currently in the per-frame lists.
    std::size_t UpdateCount() const noexcept;
    std::size_t LateUpdateCount() const noexcept;

private:
    // The life-cycle bookkeeping of components and objects (start queue, per-frame lists,
    // destruction queue) is theirs to drive.
    friend class Component;
    friend class GameObject;
    friend class Object;
    void QueueStart(Component& component);
    void AddToUpdateLists(Component& component);
    void RemoveFromUpdateLists(Component& component);
    void ForgetComponent(Component& component) noexcept;
    void QueueDestroy(Object& object);
    void ForgetDestroyRequest(Object& object) noexcept;

    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void TickContexts();
    void LateTickContexts();
    void DestroyQueued();
    static void CompactList(std::vector<Component*>& list, bool late);

    std::unique_ptr<IPlatform> _platform;
    TimeState _time;
    TimerScheduler _timers;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<di::Context> _projectContext;
    std::unique_ptr<SceneManager> _scenes;
    std::shared_ptr<detail::HookTable> _hooks;
    std::vector<Component*> _startQueue;
    std::vector<Component*> _starting;
    std::vector<Component*> _updates;
    std::vector<Component*> _lateUpdates;
    std::size_t _updateHoles = 0;
    std::size_t _lateUpdateHoles = 0;
    std::vector<Object*> _destroyQueue;
    bool _renderEnabled;
    RunLimits _runLimits;
    double _runStart = 0.0;
    bool _runEnded = false;
    std::int64_t _runFrames = 0;
    bool _quitRequested = false;
    bool _inFrame = false;
};

} // namespace engine
