#include "core/PromiseLoader.hpp"

#include "core/MainThreadRunner.hpp"
#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/TypeName.hpp"
#include "engine/runtime/Routine.hpp"
#include "engine/runtime/Time.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <numeric>

namespace zem::core {

// Follows one added promise: its settlement and its progress, through a weak link to the
// loader and with the load id of the moment it was added. One listener node per promise.
class PromiseLoader::PromiseWatch final : public engine::PromiseObserver {
public:
    PromiseWatch(Life::Watch self, std::int32_t loadId, std::size_t index, bool mustResolve)
        : _self(std::move(self)),
          _loadId(loadId),
          _index(index),
          _mustResolve(mustResolve) {}

    void OnPromiseSettled(engine::PromiseState state, const engine::ErrorPtr& error) override {
        PromiseLoader* live = _self.Get();
        if (live == nullptr) return;
        if (state == engine::PromiseState::Resolved) {
            live->OnPromiseSuccess(_loadId, _index, _mustResolve);
        } else {
            live->OnPromiseFailed(_loadId, _index, _mustResolve, error);
        }
    }
    void OnPromiseProgress(float progress) override {
        if (PromiseLoader* live = _self.Get()) live->OnPromiseProgress(_loadId, _index, progress);
    }

private:
    Life::Watch _self;
    std::int32_t _loadId;
    std::size_t _index;
    bool _mustResolve;
};

PromiseLoader::PromiseLoader(MainThreadRunner& mainThreadRunner) : _mainThreadRunner(mainThreadRunner), _life(this) {
    Initialize();
}

PromiseLoader::~PromiseLoader() = default;

void PromiseLoader::Initialize() {
    // The load id starts at 0 in the constructor and only ever grows: setting it back here would
    // let late callbacks of an earlier load count again. A running load is refused by Reset.
    if (!_loadPromise) {
        _loadWeights = {};
        _loadWeightsFinished = {};
    }
    Reset();
}

void PromiseLoader::Reset() {
    if (_loadPromise && _loadPromise->IsPending()) {
        engine::Log::Exception("trying to reset a PromiseLoader that is still in use.");
        return;
    }
    // Promises added since the last load belong to no load any more: a new load id cuts off
    // their callbacks, whose indices would otherwise land on (or beyond) the next load's entries.
    ++_loadId;
    _loadCount = 0;
    _loadMustResolveCount = 0;
    _loadSuccessCount = 0;
    _loadMustResolveSuccessCount = 0;
    _loadFailedCount = 0;
    _loadRequiredFailedCount = 0;
    _loadFinishedCount = 0;
    _loadWeights.clear();
    _loadWeightsFinished.clear();
    _loadedPerc = 0.0f;
    _loadPercDirty = true;
}

void PromiseLoader::SetPromiseCapacity(int cap) {
    if (cap <= 0) return;
    _loadWeights.reserve(static_cast<std::size_t>(cap));
    _loadWeightsFinished.reserve(static_cast<std::size_t>(cap));
}

void PromiseLoader::ReserveMore(std::size_t count) {
    _loadWeights.reserve(_loadWeights.size() + count);
    _loadWeightsFinished.reserve(_loadWeightsFinished.size() + count);
}

void PromiseLoader::AddLoaderPromise(const engine::PromiseBase& promise, float weight, bool mustResolve) {
    // std::max keeps 0.0001 for a weight that is not a number, too.
    weight = std::max(0.0001f, weight);
    ++_loadCount;
    const std::size_t index = _loadWeights.size();
    _loadWeights.push_back(weight);
    _loadWeightsFinished.push_back(0.0f);
    _loadPercDirty = true;
    if (mustResolve) ++_loadMustResolveCount;

    // A promise that is already settled is counted at once.
    promise.Observe(std::make_shared<PromiseWatch>(_life.Watched(), _loadId, index, mustResolve));
}

void PromiseLoader::OnPromiseSuccess(std::int32_t loadId, std::size_t index, bool mustResolve) {
    if (loadId != _loadId) return;
    engine::Log::Info("loader promise success!");
    ++_loadSuccessCount;
    if (mustResolve) ++_loadMustResolveSuccessCount;
    ++_loadFinishedCount;
    _loadWeightsFinished[index] = _loadWeights[index];
    _loadPercDirty = true;
    CheckForEnd();
}

void PromiseLoader::OnPromiseFailed(std::int32_t loadId, std::size_t index, bool mustResolve,
                                    const engine::ErrorPtr& error) {
    if (loadId != _loadId) return;
    ++_loadFailedCount;
    ++_loadFinishedCount;
    const std::string message = error ? error->Message() : std::string();
    const std::string stackTrace = error ? error->StackTrace() : std::string();
    if (mustResolve) {
        engine::Log::Exception("required loader promise failed!: {0}{1}", message, stackTrace);
        ++_loadRequiredFailedCount;
    } else {
        engine::Log::Exception("loader promise failed!{0}{1}", message, stackTrace);
        _loadWeightsFinished[index] = _loadWeights[index];
        _loadPercDirty = true;
    }
    CheckForEnd();
}

void PromiseLoader::OnPromiseProgress(std::int32_t loadId, std::size_t index, float value) {
    if (loadId != _loadId) return;
    _loadWeightsFinished[index] = _loadWeights[index] * value;
    _loadPercDirty = true;
}

void PromiseLoader::CheckForEnd() {
    if (!_loadPromise) return;
    if (_loadRequiredFailedCount > 0) {
        RejectLoad("a required promise failed before the loader promise was created!");
    } else if (_loadFinishedCount >= _loadCount) {
        Finish();
    }
}

void PromiseLoader::Finish() {
    engine::Log::Info("promise loader finished!");
    _loadPercDirty = false;
    _loadedPerc = 1.0f;
    engine::Promise<void> combined = *_loadPromise;
    combined.ReportProgress(1.0f);
    ++_loadId;
    // Detached before settling, so that handlers of the combined promise find the loader idle.
    _loadPromise.reset();
    combined.Resolve();
}

void PromiseLoader::RejectLoad(const char* reason) {
    RecomputePercIfDirty();
    ++_loadId;
    engine::Promise<void> combined = *_loadPromise;
    _loadPromise.reset();
    combined.Reject(engine::MakeError(fmt::format("{0} , {1}", engine::TypeNameOf(*this), reason)));
}

engine::Promise<void> PromiseLoader::StartLoading(float timeOut) {
    if (_loadPromise) {
        engine::Log::Error("{0} , StartLoading called while a load is running; the running load goes on",
                           engine::TypeNameOf(*this));
        return *_loadPromise;
    }
    engine::Promise<void> combined = engine::Promise<void>::Create();
    _loadPromise = combined;
    CheckForEnd();
    if (_loadPromise) _mainThreadRunner.ExecuteRoutine(TimeOutRoutine(_life.Watched(), _loadId, timeOut));
    return combined;
}

engine::Routine PromiseLoader::TimeOutRoutine(Life::Watch self, std::int32_t loadId, float timeOut) {
    float remaining = timeOut;
    while (true) {
        remaining -= engine::Time::DeltaTime();
        PromiseLoader* live = self.Get();
        // The loader is gone, or the load this routine watches has ended (a later load has its
        // own routine).
        if (live == nullptr || live->_loadId != loadId || !live->_loadPromise) co_return;
        PromiseLoader& loader = *live;
        if (remaining > 0.0f) {
            loader.RecomputePercIfDirty();
            co_await engine::NextFrame{};
            continue;
        }
        if (loader._loadMustResolveSuccessCount < loader._loadMustResolveCount) {
            loader.RejectLoad("loader promise timed out!");
        } else {
            // Only optional promises are still pending: the load succeeds without them.
            loader.Finish();
        }
        co_return;
    }
}

float PromiseLoader::GetLoadedPerc() {
    RecomputePercIfDirty();
    return _loadedPerc;
}

float PromiseLoader::GetLoadedSuccessPerc() const noexcept {
    return static_cast<float>(_loadSuccessCount) / static_cast<float>(_loadCount);
}

float PromiseLoader::GetLoadedFailedPerc() const noexcept {
    return static_cast<float>(_loadFailedCount) / static_cast<float>(_loadCount);
}

void PromiseLoader::RecomputePercIfDirty() {
    if (!_loadPercDirty) return;
    _loadPercDirty = false;
    const float total = std::accumulate(_loadWeights.begin(), _loadWeights.end(), 0.0f);
    // Nothing added: no share to report (0 / 0); the percentage stays where it is.
    if (total <= 0.0f) return;
    const float done = std::accumulate(_loadWeightsFinished.begin(), _loadWeightsFinished.end(), 0.0f);
    const float perc = std::min(done / total, 1.0f);
    if (perc > _loadedPerc || AllowPercentDrops) {
        _loadedPerc = perc;
        if (_loadPromise) _loadPromise->ReportProgress(perc);
    }
}

} // namespace zem::core
