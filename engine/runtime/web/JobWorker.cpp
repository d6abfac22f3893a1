#include "engine/runtime/JobWorker.hpp"

#include "engine/base/Log.hpp"
#include "engine/runtime/Runtime.hpp"

#include <emscripten.h>

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace engine {

struct JobWorker::Impl {
    std::string Name;
    std::deque<std::function<bool()>> Jobs;
    Subscription Pass; // the end-of-frame pass of the runtime that was current at the first job
    bool Running = false;
    // The job at the front, measured over the frames it takes.
    double JobMs = 0.0;
    double LongestFrameMs = 0.0;
    int Frames = 0;

    // One step of the front job; false once that job is done.
    bool Step() {
        Running = true;
        bool more = false;
        try {
            more = Jobs.front()();
        } catch (...) {
            // Jobs report their own failures; one that throws anyway is over, and the others go on.
        }
        Running = false;
        return more;
    }

    void FinishFront() {
        Jobs.pop_front();
        Log::Info("{0}: a job took {1:.1f} ms over {2} frames, holding one for at most {3:.1f} ms ({4} waiting)", Name,
                  JobMs, Frames, LongestFrameMs, Jobs.size());
        JobMs = LongestFrameMs = 0.0;
        Frames = 0;
    }

    // The end of a frame: steps while the frame's budget lasts, at least one.
    void RunFrame() {
        if (Jobs.empty() || Running) return;
        const double start = emscripten_get_now();
        bool frameCounted = false;
        double jobStart = start;
        while (!Jobs.empty()) {
            if (!frameCounted) {
                ++Frames;
                frameCounted = true;
                jobStart = emscripten_get_now();
            }
            const double before = emscripten_get_now();
            const bool more = Step();
            const double after = emscripten_get_now();
            JobMs += after - before;
            LongestFrameMs = std::max(LongestFrameMs, after - jobStart);
            if (!more) {
                FinishFront();
                frameCounted = false;
            }
            if (after - start >= FrameBudgetMs) break;
        }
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
    PostSteps([job = std::move(job)] {
        job();
        return false;
    });
}

void JobWorker::PostSteps(std::function<bool()> job) {
    if (!job) throw std::invalid_argument("JobWorker.PostSteps: job is empty (parameter 'job')");
    _impl->Jobs.push_back(std::move(job));
    if (_impl->Pass.IsActive()) return;
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        // No frames to spread the work over: it runs now.
        WaitIdle();
        return;
    }
    // At the end of the frame, after it was drawn.
    _impl->Pass = runtime->AddHook(FramePhase::EndOfFrame, [impl = _impl.get()] { impl->RunFrame(); });
}

void JobWorker::WaitIdle() {
    while (!_impl->Jobs.empty() && !_impl->Running)
        if (!_impl->Step()) _impl->FinishFront();
}

bool JobWorker::Started() const {
    return _impl->Pass.IsActive();
}

} // namespace engine
