#pragma once
// PromiseLoader: combines many asynchronous loads, each a promise, into one promise with one
// progress value. Each added promise has a weight (its share of the progress) and is required
// (it must resolve for the whole load to succeed) or optional (a failure is logged, counted and
// its weight counts as done). The combined load ends when every added promise has settled, when
// a required one fails, or when the time-out runs out (then it succeeds only if every required
// promise has resolved).
//
//     PromiseLoader& loader = container.Resolve<PromiseLoader>();   // transient: a fresh one
//     loader.AddLoaderPromise(loadScene, 3.0f, true);
//     loader.AddLoaderPromise(fetchConfig, 1.0f, false);
//     loader.StartLoading(10.0f).Progress([](float p) { bar = p; }).Done([] { ... });
//
// Promises may be added before and after StartLoading (one added while loading extends it).
// Every settlement of the combined promise increases the load id, which cuts off late callbacks
// of that load's promises and its time-out routine. Reset prepares the next load and increases
// the load id too, so promises added before it (also without a load) no longer count; it is
// refused while a load runs. Everything runs on the main thread; the percentage is computed lazily.
//
// A loader destroyed while its promises are pending is safe: their callbacks and its time-out
// routine then do nothing.
#include "core/LifetimeToken.hpp"
#include "engine/di/Deps.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/promise/Promise.hpp"
#include "engine/runtime/Fwd.hpp"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace zem::core {

class MainThreadRunner;

class PromiseLoader : public engine::di::IInitializable {
public:
    using Inject = engine::di::Deps<MainThreadRunner>;
    explicit PromiseLoader(MainThreadRunner& mainThreadRunner);
    ~PromiseLoader() override;
    PromiseLoader(const PromiseLoader&) = delete;
    PromiseLoader& operator=(const PromiseLoader&) = delete;

    // When true, the reported percentage may go down.
    bool AllowPercentDrops = false;

    // Empty lists, then Reset. The constructor does the same (with load id 0 and no combined
    // promise), so a loader resolved as transient is ready without it.
    void Initialize() override;
    // Prepares a new load: counters to 0, lists emptied, percentage 0. While a combined promise
    // is pending it logs the exception "trying to reset a PromiseLoader that is still in use."
    // and changes nothing.
    void Reset();
    // Room for at least `cap` promises in both lists.
    void SetPromiseCapacity(int cap);

    // Adds `promise` with `weight` (at least 0.0001). A promise already settled is counted at once.
    void AddLoaderPromise(const engine::PromiseBase& promise, float weight, bool mustResolve);
    // Adds every promise of `promises` (any range of promises: array, vector, list) in order,
    // each with `weightPerPromise`, after making room for them all.
    template <typename Range>
    void AddLoaderPromises(const Range& promises, float weightPerPromise, bool mustResolve) {
        ReserveMore(static_cast<std::size_t>(std::distance(std::begin(promises), std::end(promises))));
        for (const auto& promise : promises) AddLoaderPromise(promise, weightPerPromise, mustResolve);
    }
    void AddLoaderPromises(std::initializer_list<engine::PromiseBase> promises, float weightPerPromise,
                           bool mustResolve) {
        AddLoaderPromises<std::initializer_list<engine::PromiseBase>>(promises, weightPerPromise, mustResolve);
    }

    // Starts the combined load and returns its promise, which may already be settled: with
    // nothing pending it resolves at once (progress 1), with a required promise already failed
    // it rejects at once. Otherwise a time-out routine of `timeOut` seconds (game time, counted
    // from the MainThreadRunner's next end-of-frame pass) watches it. Called while a load runs,
    // it logs an error and returns that load's promise, unchanged.
    engine::Promise<void> StartLoading(float timeOut);

    // The done share of all weights, 0 to 1 (recomputed only after a change). 0 while nothing
    // has been added.
    float GetLoadedPerc();
    // LoadSuccessCount / LoadCount and LoadFailedCount / LoadCount: not a number when nothing
    // has been added.
    float GetLoadedSuccessPerc() const noexcept;
    float GetLoadedFailedPerc() const noexcept;

    std::int32_t LoadCount() const noexcept { return _loadCount; }
    std::int32_t LoadSuccessCount() const noexcept { return _loadSuccessCount; }
    std::int32_t LoadMustResolveSuccessCount() const noexcept { return _loadMustResolveSuccessCount; }
    std::int32_t LoadFailedCount() const noexcept { return _loadFailedCount; }
    std::int32_t LoadRequiredFailedCount() const noexcept { return _loadRequiredFailedCount; }
    std::int32_t LoadFinishedCount() const noexcept { return _loadFinishedCount; }
    // Whether a combined promise is pending.
    bool IsLoading() const noexcept { return _loadPromise.has_value(); }

private:
    using Life = LifetimeToken<PromiseLoader>;
    class PromiseWatch;
    void ReserveMore(std::size_t count);
    void OnPromiseSuccess(std::int32_t loadId, std::size_t index, bool mustResolve);
    void OnPromiseFailed(std::int32_t loadId, std::size_t index, bool mustResolve, const engine::ErrorPtr& error);
    void OnPromiseProgress(std::int32_t loadId, std::size_t index, float value);
    void CheckForEnd();
    void Finish();
    void RejectLoad(const char* reason);
    void RecomputePercIfDirty();
    static engine::Routine TimeOutRoutine(Life::Watch self, std::int32_t loadId, float timeOut);

    std::int32_t _loadCount = 0;
    std::int32_t _loadMustResolveCount = 0;
    std::vector<float> _loadWeights;
    std::int32_t _loadSuccessCount = 0;
    std::int32_t _loadMustResolveSuccessCount = 0;
    std::int32_t _loadFailedCount = 0;
    std::int32_t _loadRequiredFailedCount = 0;
    std::int32_t _loadFinishedCount = 0;
    std::vector<float> _loadWeightsFinished;
    std::int32_t _loadId = 0;
    std::optional<engine::Promise<void>> _loadPromise;
    bool _loadPercDirty = false;
    float _loadedPerc = 0.0f;
    MainThreadRunner& _mainThreadRunner;
    // Callbacks and the time-out routine reach the loader through this; it dies with the loader.
    Life _life;
};

} // namespace zem::core
