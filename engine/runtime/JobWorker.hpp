#pragma once
// JobWorker: runs jobs (making sounds, say) in the order they were posted, so that a frame never
// waits for one. Natively that is one background thread of its own, started with the first job
// (a run that never posts starts none) and named after the worker. The browser build has no
// threads: there the jobs run on the main thread, one at the end of each frame of the current
// runtime, so their cost is spread over frames instead of blocking one; each job's time is
// logged, as it is the time it held its frame.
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

    // Any thread. An empty job throws std::invalid_argument naming "job".
    void Post(std::function<void()> job);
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
