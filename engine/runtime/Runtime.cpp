/*
 * Advances the clocks and runs the phases of a frame in a fixed order, between setting up the
 * project context and scenes and taking them down again. A component passes from the start queue
 * through RunStarts into the update lists, and queued destruction comes at the very end of the
 * frame. Lists that may change while they are walked get null entries instead of erasures, and the
 * update lists are closed up just before their next walk. Exceptions from frame hooks are logged,
 * so one failing hook does not keep the others from running.
 */
#include "engine/runtime/Runtime.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/ScopeExit.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/HeadlessPlatform.hpp"
#include "engine/runtime/detail/HookTable.hpp"
#include "engine/runtime/detail/SafeCall.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
Runtime* currentRuntime = nullptr;
// The live runtimes, oldest first; the last is current. Destroying one that is not the last
// leaves the current one as it is, and destroying the last makes the newest survivor current.
std::vector<Runtime*>& LiveRuntimes() {
    // A function-local static is built on first use, so the list is ready however early a Runtime
    // is made.
    static std::vector<Runtime*> live;
    return live;
}
// The timer scheduler that was current before the first live runtime, given back after the last.
TimerScheduler* timersBeforeRuntimes = nullptr;

// Absorbs float steps that should land exactly on a fixed step (0.02 s frames).
constexpr double FixedStepEpsilon = 1e-7;

const char* PhaseName(std::size_t phase) {
    static const char* names[FramePhaseCount] = {"PlatformEvents",  "FixedStep", "FixedStepCallbacks", "AfterUpdate",
                                                 "AfterLateUpdate", "Render",    "EndOfFrame"};
    // The names are indexed by the phase's numeric value, so their order must follow FramePhase. A
    // value outside the table gives "?".
    return phase < static_cast<std::size_t>(FramePhaseCount) ? names[phase] : "?";
}
} // namespace

Runtime* Runtime::Current() noexcept {
    return currentRuntime;
}

Runtime::Runtime(std::unique_ptr<IPlatform> platform)
    : _platform(platform ? std::move(platform) : std::make_unique<HeadlessPlatform>()),
      _routines(std::make_unique<RoutineScheduler>(_time)),
      _hooks(std::make_shared<detail::HookTable>()),
      _renderEnabled(!_platform->IsHeadless()) {
    // Only the first live runtime saves the outer timer scheduler; a later one would save an
    // earlier runtime's timers instead.
    if (LiveRuntimes().empty()) timersBeforeRuntimes = TimerScheduler::Current();
    LiveRuntimes().push_back(this);
    currentRuntime = this;
    Time::SetCurrent(&_time);
    TimerScheduler::SetCurrent(&_timers);
    // From here the order matters: the project context must exist before the bindings, and the
    // scene manager must be built before it is bound as an instance.
    _projectContext = di::Context::CreateProject();
    _projectContext->Container().Bind<Runtime>().FromInstance(*this);
    _scenes = std::make_unique<SceneManager>(*this);
    _projectContext->Container().Bind<SceneManager>().FromInstance(*_scenes);
}

void Runtime::EndRun() {
    if (_runEnded) return;
    // Set before the work, so the destructor's call does nothing when the run was already ended
    // explicitly.
    _runEnded = true;
    // The run has ended: no further frame delivers what the last one queued.
    DeliverPendingSignals();
    _scenes->UnloadAllNow();
    // Unloading the scenes may queue more signals, and this is their last chance to be delivered.
    DeliverPendingSignals();
    _platform->EndRun();
}

Runtime::~Runtime() {
    EndRun();
    // An exception leaving a destructor would end the program, so a failed disposal is logged and
    // the teardown goes on.
    try {
        _projectContext->Dispose();
    } catch (...) {
        const ErrorPtr error = MakeError(std::current_exception());
        Log::Exception("Disposing the project context failed: {0}", error->FullText());
    }
    _scenes->DestroyProjectObjects();
    _destroyQueue.clear();
    _scenes.reset();
    _projectContext.reset();
    // The routines outlast the scenes because ForgetComponent stops a component's routines through
    // them; its null test covers the time after this.
    _routines.reset();
    auto& live = LiveRuntimes();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (currentRuntime == this) {
        currentRuntime = live.empty() ? nullptr : live.back();
        // The current time and timers must move along with the current runtime, or they would
        // point into this one after it is freed.
        Time::SetCurrent(currentRuntime != nullptr ? &currentRuntime->_time : nullptr);
        TimerScheduler::SetCurrent(currentRuntime != nullptr ? &currentRuntime->_timers : timersBeforeRuntimes);
    }
}

int Runtime::DeliverPendingSignals(int maxRounds) {
    int rounds = 0;
    try {
        // Handlers may queue further signals, so passes repeat until the queue is empty or
        // maxRounds is reached. With maxRounds 3 and a handler that queues its signal anew each
        // time, three passes run and the rest is logged as dropped.
        while (rounds < maxRounds && _projectContext->PendingSignals() > 0) {
            _projectContext->DeliverSignals();
            ++rounds;
        }
        if (const std::size_t left = _projectContext->PendingSignals(); left > 0)
            Log::Error("Runtime: {0} signals still queued after {1} delivery passes at the end of the run; dropped",
                       left, rounds);
    } catch (...) {
        const ErrorPtr error = MakeError(std::current_exception());
        Log::Exception("Delivering the last signals of the run failed: {0}", error->FullText());
    }
    return rounds;
}

void Runtime::StartProject() {
    // RunFrame comes through here every frame; the state test makes only the first call start the
    // context.
    if (_projectContext->State() == di::ContextState::Created) _projectContext->Start();
}

// ------------------------------------------------------------------ the frame

void Runtime::RunFrame(double deltaSeconds) {
    if (_inFrame) {
        Log::Error("Runtime.RunFrame: called from inside a frame; ignored");
        return;
    }
    _inFrame = true;
    // The flag is cleared even when an exception leaves the frame; otherwise every later frame
    // would be refused as nested.
    const ScopeExit leaveFrame([this] { _inFrame = false; });
    StartProject();
    // A negative, NaN or infinite delta counts as zero, so the clocks never run backwards or
    // become NaN through it.
    const double real = std::isfinite(deltaSeconds) && deltaSeconds > 0.0 ? deltaSeconds : 0.0;
    // The cap keeps a long stall from becoming one huge game step. With a delta of 2.0 s, a
    // maximum of 0.1 and a TimeScale of 0.5, real time gains 2.0, UnscaledTime 0.1 and GameTime
    // 0.05, while UnscaledDeltaTime still reports 2.0.
    const double capped = std::min(real, static_cast<double>(_time.MaximumDeltaTime));
    ++_time.FrameCount;
    _time.UnscaledDeltaTime = static_cast<float>(real);
    _time.RealtimeSinceStartup += real;
    _time.UnscaledTime += capped;
    _time.DeltaTime = static_cast<float>(capped * _time.TimeScale);
    // Adds the rounded float that components read, so their summed DeltaTime matches GameTime.
    _time.GameTime += _time.DeltaTime;

    // 1. platform events, input
    if (!_platform->PollEvents()) _quitRequested = true;
    RunHooks(FramePhase::PlatformEvents);
    // Components that this adds to the start queue get their Start later in this same frame.
    _scenes->ProcessOperations();

    // 2. fixed steps on scaled time
    _time.FixedAccumulator += _time.DeltaTime;
    const double step = _time.FixedDeltaTime;
    // With a DeltaTime of 0.05 and a step of 0.02, two steps run and 0.01 carries over to the next
    // frame. The epsilon can leave a remainder just below zero, which the next frame's time makes
    // up for.
    while (_time.FixedAccumulator + FixedStepEpsilon >= step) {
        _time.FixedAccumulator -= step;
        _time.FixedTime += step;
        _time.InFixedStep = true;
        RunHooks(FramePhase::FixedStep);
        RunHooks(FramePhase::FixedStepCallbacks);
        _time.InFixedStep = false;
    }

    // 3. Start, Update
    RunStarts();
    RunUpdates();

    // 4. tickables (project context, then its scene contexts), timers, routines
    _projectContext->Tick();
    _timers.Tick(_time.DeltaTime, _time.UnscaledDeltaTime);
    // Routines come after Update and the timers, so a predicate or a resumed routine sees what
    // both changed in this frame.
    _routines->ResumeFrameWaits();
    RunHooks(FramePhase::AfterUpdate);

    // 5. late tick: signal delivery and late tickables of every context, LateUpdate
    _projectContext->LateTick();
    RunLateUpdates();
    RunHooks(FramePhase::AfterLateUpdate);

    // 6. render
    if (_renderEnabled) RunHooks(FramePhase::Render);

    // 7. end of frame
    _routines->ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    // Destruction comes after the last hooks, so objects marked during the frame stay valid for
    // everything above.
    DestroyQueued();
}

void Runtime::RunFrames(std::int64_t count, double deltaSeconds) {
    for (std::int64_t i = 0; i < count; ++i) RunFrame(deltaSeconds);
}

std::int64_t Runtime::Run(const RunLimits& limits) {
    BeginRun(limits);
    while (Step()) {}
    return _runFrames;
}

void Runtime::BeginRun(const RunLimits& limits) {
    _runLimits = limits;
    // The time limit is measured from here, so a runtime that has already run frames gets the full
    // allowance again.
    _runStart = _time.RealtimeSinceStartup;
    _runFrames = 0;
}

bool Runtime::Step() {
    if (_quitRequested) return false;
    // Limits are tested before the frame: MaxFrames 0 runs none, and an unset limit never stops
    // the run.
    if (_runLimits.MaxFrames && _runFrames >= *_runLimits.MaxFrames) return false;
    // Ten frames of 0.1 s add up to 0.9999999999999999 in doubles; the small addend makes a limit
    // of 1.0 s stop there and not after an eleventh frame.
    if (_runLimits.MaxSeconds && _time.RealtimeSinceStartup - _runStart + 1e-9 >= *_runLimits.MaxSeconds) return false;
    const double delta = _platform->BeginFrame();
    RunFrame(delta);
    ++_runFrames;
    _platform->EndFrame();
    return true;
}

// ------------------------------------------------------------------ hooks

Subscription Runtime::AddHook(FramePhase phase, std::function<void()> action, int order) {
    if (!action) throw Error("Runtime.AddHook: the action is empty");
    const auto index = static_cast<std::size_t>(phase);
    detail::HookTable& table = *_hooks;
    auto hook = std::make_unique<detail::Hook>();
    hook->Id = table.NextId++;
    hook->Order = order;
    hook->Action = std::move(action);
    const std::uint64_t id = hook->Id;
    // Inserting into a phase that is running would shift the list under RunHooks, so the hook
    // waits in Pending and first runs in a later pass.
    if (table.Running[index] > 0)
        table.Pending[index].push_back(std::move(hook));
    else
        table.Insert(index, std::move(hook));
    // The subscription holds the table weakly, so ending it after the runtime is gone does
    // nothing.
    std::weak_ptr<detail::HookTable> weak = _hooks;
    return Subscription::FromAction([weak, index, id] {
        if (auto hooks = weak.lock()) hooks->Remove(index, id);
    });
}

void Runtime::RunHooks(FramePhase phase) {
    const auto index = static_cast<std::size_t>(phase);
    detail::HookTable& table = *_hooks;
    auto& list = table.Phases[index];
    if (list.empty()) return;
    ++table.Running[index];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::Hook& hook = *list[i];
        // A hook removed by an earlier one in this pass stays in the list, marked, and must not be
        // called.
        if (hook.Removed) continue;
        try {
            hook.Action();
        } catch (...) {
            const ErrorPtr error = MakeError(std::current_exception());
            Log::Exception("Frame hook ({0}) failed: {1}", PhaseName(index), error->FullText());
        }
    }
    // Hooks may run the same phase again from inside; only the outermost pass may settle the list,
    // since the inner ones end while an outer loop still uses its indices.
    if (--table.Running[index] == 0 && (table.Dirty[index] || !table.Pending[index].empty())) table.Settle(index);
}

// ------------------------------------------------------------------ components

void Runtime::QueueStart(Component& component) {
    component._startQueued = true;
    _startQueue.push_back(&component);
}

void Runtime::RunStarts() {
    if (_startQueue.empty()) return;
    // The swap leaves an empty queue for components queued by a Start call; those get their own
    // Start in the next frame.
    _starting.swap(_startQueue);
    for (std::size_t i = 0; i < _starting.size(); ++i) {
        Component* component = _starting[i];
        if (component == nullptr) continue;
        component->_startQueued = false;
        // A component disabled since it was queued leaves the queue without starting, and needs
        // QueueStart again to get its Start.
        if (!component->_lifecycleEnabled || component->_started) continue;
        // Set before the call, so a Start that throws is not tried again.
        component->_started = true;
        detail::SafeCall("Start", *component, component->Name(), [component] { component->Start(); });
        // Start may have destroyed nothing (destruction waits) but may have disabled it.
        if (_starting[i] != nullptr && component->_lifecycleEnabled) AddToUpdateLists(*component);
    }
    _starting.clear();
}

void Runtime::AddToUpdateLists(Component& component) {
    // A negative index means not listed, so adding a component twice cannot make it update twice
    // per frame.
    if ((component._flags & Component::UsesUpdate) != 0 && component._updateIndex < 0) {
        component._updateIndex = static_cast<std::int32_t>(_updates.size());
        _updates.push_back(&component);
    }
    if ((component._flags & Component::UsesLateUpdate) != 0 && component._lateUpdateIndex < 0) {
        component._lateUpdateIndex = static_cast<std::int32_t>(_lateUpdates.size());
        _lateUpdates.push_back(&component);
    }
}

void Runtime::RemoveFromUpdateLists(Component& component) {
    if (component._updateIndex >= 0) {
        // The stored index makes removal a single write, and the null entry keeps the other
        // positions steady while RunUpdates may be walking them.
        _updates[static_cast<std::size_t>(component._updateIndex)] = nullptr;
        component._updateIndex = -1;
        ++_updateHoles;
    }
    if (component._lateUpdateIndex >= 0) {
        _lateUpdates[static_cast<std::size_t>(component._lateUpdateIndex)] = nullptr;
        component._lateUpdateIndex = -1;
        ++_lateUpdateHoles;
    }
}

// Moves the remaining components forward in order and rewrites their stored indices: in [A, null,
// C], C goes from 2 to 1. The late flag picks which of the two indices belongs to the list.
void Runtime::CompactList(std::vector<Component*>& list, bool late) {
    std::size_t kept = 0;
    for (Component* component : list) {
        if (component == nullptr) continue;
        (late ? component->_lateUpdateIndex : component->_updateIndex) = static_cast<std::int32_t>(kept);
        list[kept++] = component;
    }
    list.resize(kept);
}

void Runtime::RunUpdates() {
    if (_updateHoles > 0) {
        CompactList(_updates, false);
        _updateHoles = 0;
    }
    // A component added during an Update lies beyond this count and gets its first Update in the
    // next frame. Those added by RunStarts are already listed and are updated in this one.
    const std::size_t count = _updates.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _updates[i];
        if (component == nullptr) continue;
        detail::SafeCall("Update", *component, component->Name(), [component] { component->Update(); });
    }
}

void Runtime::RunLateUpdates() {
    // The late list has its own holes and indices, because a component may use only one of the two
    // callbacks.
    if (_lateUpdateHoles > 0) {
        CompactList(_lateUpdates, true);
        _lateUpdateHoles = 0;
    }
    const std::size_t count = _lateUpdates.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _lateUpdates[i];
        if (component == nullptr) continue;
        detail::SafeCall("LateUpdate", *component, component->Name(), [component] { component->LateUpdate(); });
    }
}

std::size_t Runtime::UpdateCount() const noexcept {
    // Null entries stay until the next walk, so the list's size alone would count removed
    // components too.
    return static_cast<std::size_t>(
        std::count_if(_updates.begin(), _updates.end(), [](auto* c) { return c != nullptr; }));
}

std::size_t Runtime::LateUpdateCount() const noexcept {
    return static_cast<std::size_t>(
        std::count_if(_lateUpdates.begin(), _lateUpdates.end(), [](auto* c) { return c != nullptr; }));
}

void Runtime::ForgetComponent(Component& component) noexcept {
    // Clears the pointers the runtime keeps to the component, so that no later pass touches it
    // after it is freed.
    RemoveFromUpdateLists(component);
    if (component._startQueued) {
        // The component may be in either queue: the waiting one, or the one RunStarts is walking.
        // The flag spares both searches for components that are not queued.
        std::replace(_startQueue.begin(), _startQueue.end(), &component, static_cast<Component*>(nullptr));
        std::replace(_starting.begin(), _starting.end(), &component, static_cast<Component*>(nullptr));
        component._startQueued = false;
    }
    if (_routines) _routines->StopAll(component);
    if (component._destroyRequested) ForgetDestroyRequest(component);
}

// ------------------------------------------------------------------ destruction

void Runtime::QueueDestroy(Object& object) {
    _destroyQueue.push_back(&object);
}

void Runtime::ForgetDestroyRequest(Object& object) noexcept {
    // Nulled and not erased, because DestroyQueued may be walking the queue by index.
    std::replace(_destroyQueue.begin(), _destroyQueue.end(), &object, static_cast<Object*>(nullptr));
}

void Runtime::DestroyQueued() {
    // Destroy calls made by OnDestroy hooks join the same pass.
    for (std::size_t i = 0; i < _destroyQueue.size(); ++i) {
        Object* object = _destroyQueue[i];
        // The entry was withdrawn by ForgetDestroyRequest, so its object may already be freed.
        if (object == nullptr) continue;
        _destroyQueue[i] = nullptr;
        object->_destroyRequested = false; // its entry is gone; nothing to look up any more
        // A GameObject destroys itself, while a lone component is removed through the object that
        // holds it.
        if (auto* gameObject = dynamic_cast<GameObject*>(object))
            gameObject->DestroyNow();
        else if (auto* component = dynamic_cast<Component*>(object))
            component->GameObject().RemoveComponentNow(*component);
    }
    _destroyQueue.clear();
}

} // namespace engine
