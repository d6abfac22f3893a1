#pragma once
// MainThreadRunner: a queue of actions run on the main thread once per frame, in the runtime's
// end-of-frame phase (after every other per-frame update); it also starts timed routines, runs
// timers and fetches text from a web address. ExecuteInUpdate may be called from any thread;
// everything else, and every queued action, runs on the main thread.
//
// The project context makes exactly one (CoreContextInstaller), as a component on a new object
// of the project's holder scene; code without injection reaches it through Instance().
//
// The end-of-frame pass costs one flag test when nothing is queued. The waiting list and the
// batch list keep their storage, so a steady trickle of actions allocates nothing per frame
// (beyond what a std::function needs for large captures).
#include "engine/device/IHttpClient.hpp"
#include "engine/promise/Promise.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Routine.hpp"
#include "engine/rx/Subscription.hpp"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zem::core {

namespace detail {
struct MainThreadQueue;
} // namespace detail

class MainThreadRunner final : public engine::Component {
public:
    MainThreadRunner();
    ~MainThreadRunner() override;

    // The last runner created that still exists, or nullptr. Safe to read from any thread.
    static MainThreadRunner* Instance() noexcept;

    // Web requests go through `httpClient` when one is bound; otherwise the runner makes its own
    // engine::device::HttpClient at the first request.
    void Construct(engine::device::IHttpClient* httpClient);

    // Queues `action` on Instance() for its next end-of-frame pass; false (nothing queued) when
    // no runner exists. Any thread, and safe while the runner is being destroyed on the main
    // thread: worker threads hand their results over through it. An empty action throws
    // std::invalid_argument naming "action".
    static bool ExecuteOnInstance(std::function<void()> action);
    // Queues `action` for the next end-of-frame pass. Any thread. An empty action throws
    // std::invalid_argument naming "action"; nothing is queued then.
    void ExecuteInUpdate(std::function<void()> action);
    // Starts `routine` on this component in the next end-of-frame pass (its first step runs there).
    void ExecuteRoutine(engine::Routine routine);
    // Resolves `promise` (or calls `action`) once `seconds` of game time have passed, counted
    // from the next end-of-frame pass.
    void ExecuteTimer(float seconds, engine::Promise<void> promise);
    void ExecuteTimer(float seconds, std::function<void()> action);
    // GETs `urlString` on a worker thread; the promise resolves on the main thread with the
    // body, or is rejected with "MainThreadRunner.RequestTextFromWwwUrl Error : url = {0} ,
    // errorMsg = {1}".
    engine::Promise<std::string> RequestTextFromWwwUrl(std::string urlString);

    // The end-of-frame pass: runs the actions queued before it, in queue order. Actions queued
    // while it runs wait for the next pass. An action that throws is logged as an exception and
    // the rest of the batch still runs (each action runs exactly once). The runtime calls it;
    // public for tests and benchmarks.
    void RunEndOfFramePass();

    // Whether actions wait for the next pass.
    bool HasActionsQueued() const noexcept;

    void OnEnable() override;
    void OnDisable() override;

private:
    static engine::Routine TimerRoutine(float seconds, std::function<void()> done);
    static engine::Routine WebRequestRoutine(MainThreadRunner* runner, std::string url,
                                             engine::Promise<std::string> promise);
    engine::device::IHttpClient& Http();

    std::shared_ptr<detail::MainThreadQueue> _queue;
    // The batch being run in the current pass; keeps its storage between frames.
    std::vector<std::function<void()>> _copiedUpdateActionsList;
    engine::device::IHttpClient* _httpClient = nullptr;
    std::unique_ptr<engine::device::IHttpClient> _ownHttpClient;
    engine::Subscription _endOfFrameHook;
};

} // namespace zem::core
