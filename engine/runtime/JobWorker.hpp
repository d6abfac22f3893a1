#pragma once
// JobWorker: runs jobs (making sounds, say) in the order they were posted, so that a frame never
// waits for one. Natively that is one background thread of its own, started with the first job
// (a run that never posts starts none) and named after the worker. The browser build has no
// threads: there the jobs run on the main thread at the end of each frame of the current runtime,
// a job in steps (PostSteps) for at most FrameBudgetMs of each frame, so that its cost is spread
// over frames instead of making one late; each finished job logs the longest time one of its
// frames was held.
//
// Destroying the worker lets the job that runs finish and drops the jobs not yet started; a job
// therefore may use whatever the worker's owner keeps alive for as long as the worker lives.
// Jobs hand their results to the main thread themselves (MainThreadRunner::ExecuteOnInstance).
#include <functional>
#include <memory>
#include <string>

namespace engine {

class JobWorker {
public:
    // `name` names the thread (at most 15 characters show) and the log lines.
    explicit JobWorker(std::string name);
    ~JobWorker();
    JobWorker(const JobWorker&) = delete;
    JobWorker& operator=(const JobWorker&) = delete;

    // Where the jobs share the main thread: how long the steps run at the end of a frame (at least
    // one step runs each frame, however long it takes).
    static constexpr double FrameBudgetMs = 4.0;

    // Any thread. An empty job throws std::invalid_argument naming "job".
    void Post(std::function<void()> job);
    // A job in steps: `step` does one part and returns true while parts are left. Natively the
    // steps run back to back on the thread; on the main thread they are spread over frames.
    // Throws like Post.
    void PostSteps(std::function<bool()> step);
    // Blocks until every job posted so far has run (tests and benchmarks; no polling). Where the
    // jobs run on the main thread, runs them now.
    void WaitIdle();
    // Whether the worker has begun running jobs (the thread, or the per-frame pass).
    bool Started() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
