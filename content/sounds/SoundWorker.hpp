#pragma once
// SoundWorker: one background thread that runs jobs (making sounds) in the order they were posted,
// so that the main thread never waits for a sound. The thread starts with the first job: a run
// that never needs a sound never starts it.
//
// Destroying the worker lets the job that runs finish and drops the jobs not yet started; a job
// therefore may use whatever the worker's owner keeps alive for as long as the worker lives.
// Jobs hand their results to the main thread themselves (MainThreadRunner::ExecuteOnInstance).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zem::quellar::content {

class SoundWorker {
public:
    SoundWorker() = default;
    ~SoundWorker();
    SoundWorker(const SoundWorker&) = delete;
    SoundWorker& operator=(const SoundWorker&) = delete;

    // Any thread. An empty job throws std::invalid_argument naming "job".
    void Post(std::function<void()> job);
    // Blocks until every job posted so far has run (tests and benchmarks; no polling).
    void WaitIdle();
    bool Started() const;

private:
    void Run();

    mutable std::mutex _lock;
    std::condition_variable _wake; // a job came, or stop
    std::condition_variable _idle; // the queue ran empty with no job running
    std::deque<std::function<void()>> _jobs;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;
};

} // namespace zem::quellar::content
