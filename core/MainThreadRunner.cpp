#include "core/MainThreadRunner.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/HttpClient.hpp"
#include "engine/runtime/FramePhase.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"

#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace zem::core {

namespace detail {

// The waiting list and its lock. Shared, so that a web request completing on a worker thread
// after the runner is gone finds a live queue (whose actions then never run) instead of a
// dangling runner.
struct MainThreadQueue {
    std::mutex Lock;
    std::vector<std::function<void()>> Actions; // guarded by Lock
    // True while Actions is not empty. The pass reads it without the lock: an action queued at
    // that very instant then waits one more frame.
    std::atomic<bool> HasActionsQueued{false};

    void Push(std::function<void()> action) {
        std::lock_guard<std::mutex> guard(Lock);
        Actions.push_back(std::move(action));
        HasActionsQueued.store(true, std::memory_order_release);
    }
};

} // namespace detail

namespace {
std::atomic<MainThreadRunner*> g_instance{nullptr};
// Held while the instance is set or cleared and while ExecuteOnInstance queues on it, so that a
// worker thread never queues on a runner that is being destroyed.
std::mutex g_instanceLock;

// What a web request hands back to the main thread.
struct WebRequestState {
    bool Done = false;
    engine::device::HttpResponse Response;
};
} // namespace

MainThreadRunner::MainThreadRunner() : _queue(std::make_shared<detail::MainThreadQueue>()) {
    std::lock_guard<std::mutex> guard(g_instanceLock);
    g_instance.store(this, std::memory_order_release);
}

MainThreadRunner::~MainThreadRunner() {
    std::lock_guard<std::mutex> guard(g_instanceLock);
    MainThreadRunner* self = this;
    g_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

bool MainThreadRunner::ExecuteOnInstance(std::function<void()> action) {
    if (!action) throw std::invalid_argument("MainThreadRunner.ExecuteOnInstance: action is null (parameter 'action')");
    std::lock_guard<std::mutex> guard(g_instanceLock);
    MainThreadRunner* runner = g_instance.load(std::memory_order_acquire);
    if (runner == nullptr) return false;
    runner->_queue->Push(std::move(action));
    return true;
}

MainThreadRunner* MainThreadRunner::Instance() noexcept {
    return g_instance.load(std::memory_order_acquire);
}

void MainThreadRunner::Construct(engine::device::IHttpClient* httpClient) {
    _httpClient = httpClient;
}

void MainThreadRunner::OnEnable() {
    _endOfFrameHook = GameObject().Runtime().AddHook(engine::FramePhase::EndOfFrame, [this] { RunEndOfFramePass(); });
}

void MainThreadRunner::OnDisable() {
    _endOfFrameHook.Dispose();
}

void MainThreadRunner::ExecuteInUpdate(std::function<void()> action) {
    if (!action) throw std::invalid_argument("MainThreadRunner.ExecuteInUpdate: action is null (parameter 'action')");
    _queue->Push(std::move(action));
}

bool MainThreadRunner::HasActionsQueued() const noexcept {
    return _queue->HasActionsQueued.load(std::memory_order_acquire);
}

void MainThreadRunner::RunEndOfFramePass() {
    if (!_queue->HasActionsQueued.load(std::memory_order_acquire)) return;
    {
        std::lock_guard<std::mutex> guard(_queue->Lock);
        for (auto& action : _queue->Actions) _copiedUpdateActionsList.push_back(std::move(action));
        _queue->Actions.clear();
        _queue->HasActionsQueued.store(false, std::memory_order_release);
    }
    // By index: the list is not touched by the actions (they queue onto the waiting list).
    for (std::size_t i = 0; i < _copiedUpdateActionsList.size(); ++i) {
        try {
            _copiedUpdateActionsList[i]();
        } catch (...) {
            engine::Log::Exception("MainThreadRunner: a queued action failed: {0}",
                                   engine::MakeError(std::current_exception())->FullText());
        }
    }
    _copiedUpdateActionsList.clear();
}

void MainThreadRunner::ExecuteRoutine(engine::Routine routine) {
    // std::function needs a copyable callable; the routine is move-only.
    auto held = std::make_shared<engine::Routine>(std::move(routine));
    ExecuteInUpdate([this, held] { StartRoutine(std::move(*held)); });
}

engine::Routine MainThreadRunner::TimerRoutine(float seconds, std::function<void()> done) {
    co_await engine::WaitForSeconds{seconds};
    done();
}

void MainThreadRunner::ExecuteTimer(float seconds, engine::Promise<void> promise) {
    ExecuteRoutine(TimerRoutine(seconds, [promise] { promise.Resolve(); }));
}

void MainThreadRunner::ExecuteTimer(float seconds, std::function<void()> action) {
    if (!action) throw std::invalid_argument("MainThreadRunner.ExecuteTimer: action is null (parameter 'action')");
    ExecuteRoutine(TimerRoutine(seconds, std::move(action)));
}

engine::device::IHttpClient& MainThreadRunner::Http() {
    if (_httpClient != nullptr) return *_httpClient;
    if (!_ownHttpClient) _ownHttpClient = std::make_unique<engine::device::HttpClient>();
    return *_ownHttpClient;
}

engine::Routine MainThreadRunner::WebRequestRoutine(MainThreadRunner* runner, std::string url,
                                                    engine::Promise<std::string> promise) {
    auto state = std::make_shared<WebRequestState>();
    std::weak_ptr<detail::MainThreadQueue> queue = runner->_queue;
    // The completion arrives on the HTTP worker thread: hand it to the main thread through the
    // runner's own queue.
    runner->Http().Get(url, [state, queue](engine::device::HttpResponse response) {
        if (auto live = queue.lock()) {
            live->Push([state, response = std::move(response)]() mutable {
                state->Response = std::move(response);
                state->Done = true;
            });
        }
    });
    // A named awaitable: the scheduler keeps a pointer to its predicate while the routine waits.
    engine::WaitUntil completed{[state] { return state->Done; }};
    co_await completed;
    if (state->Response.Ok) {
        promise.Resolve(std::move(state->Response.Body));
    } else {
        promise.Reject(engine::MakeError(fmt::format(
            "MainThreadRunner.RequestTextFromWwwUrl Error : url = {0} , errorMsg = {1}", url, state->Response.Error)));
    }
}

engine::Promise<std::string> MainThreadRunner::RequestTextFromWwwUrl(std::string urlString) {
    auto promise = engine::Promise<std::string>::Create();
    ExecuteRoutine(WebRequestRoutine(this, std::move(urlString), promise));
    return promise;
}

} // namespace zem::core
