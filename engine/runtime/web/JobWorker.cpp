#include "engine/runtime/JobWorker.hpp"

#include "engine/base/Log.hpp"
#include "engine/runtime/Runtime.hpp"

#include <emscripten.h>

#include <deque>
#include <stdexcept>

namespace engine {

struct JobWorker::Impl {
    std::string Name;
    std::deque<std::function<void()>> Jobs;
    Subscription Pass; // the end-of-frame pass of the runtime that was current at the first job
    bool Running = false;

    // One job, timed: its time is what it added to the frame it ran in.
    void RunOne() {
        std::function<void()> job = std::move(Jobs.front());
        Jobs.pop_front();
        Running = true;
        const double start = emscripten_get_now();
        try {
            job();
        } catch (...) {
            // Jobs report their own failures; one that throws anyway must not stop the others.
        }
        job = nullptr;
        Running = false;
        Log::Info("{0}: a job held its frame for {1:.1f} ms ({2} waiting)", Name, emscripten_get_now() - start,
                  Jobs.size());
    }
};

JobWorker::JobWorker(std::string name) : _impl(std::make_unique<Impl>()) {
    _impl->Name = std::move(name);
}

JobWorker::~JobWorker() {
    _impl->Jobs.clear();
    _impl->Pass.Dispose();
}

void JobWorker::Post(std::function<void()> job) {
    if (!job) throw std::invalid_argument("JobWorker.Post: job is empty (parameter 'job')");
    _impl->Jobs.push_back(std::move(job));
    if (_impl->Pass.IsActive()) return;
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        // No frames to spread the work over: it runs now.
        WaitIdle();
        return;
    }
    // A job per frame at the end of the frame, after it was drawn: at most one job's time is
    // added to any one frame.
    _impl->Pass = runtime->AddHook(FramePhase::EndOfFrame, [impl = _impl.get()] {
        if (!impl->Jobs.empty() && !impl->Running) impl->RunOne();
    });
}

void JobWorker::WaitIdle() {
    while (!_impl->Jobs.empty() && !_impl->Running) _impl->RunOne();
}

bool JobWorker::Started() const {
    return _impl->Pass.IsActive();
}

} // namespace engine
