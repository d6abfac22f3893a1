#include "engine/runtime/JobWorker.hpp"

#include <malloc.h>
#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace engine {

struct JobWorker::Impl {
    std::string Name;
    mutable std::mutex Lock;
    std::condition_variable Wake; // a job came, or stop
    std::condition_variable Idle; // the queue ran empty with no job running
    std::deque<std::function<bool()>> Jobs;
    bool Busy = false;
    bool Stop = false;
    std::thread Thread;

    bool StopRequested() {
        std::lock_guard<std::mutex> guard(Lock);
        return Stop;
    }

    void Run() {
        // Named, so that a profile shows the work on its own thread.
        pthread_setname_np(pthread_self(), Name.substr(0, 15).c_str());
        std::unique_lock<std::mutex> guard(Lock);
        while (true) {
            Wake.wait(guard, [this] { return Stop || !Jobs.empty(); });
            if (Stop) break;
            std::function<bool()> job = std::move(Jobs.front());
            Jobs.pop_front();
            Busy = true;
            guard.unlock();
            try {
                while (job() && !StopRequested()) {}
            } catch (...) {
                // Jobs report their own failures to the main thread; one that throws anyway must
                // not take the worker (and every later job) down with it.
            }
            job = nullptr; // what the job holds goes before the worker reports idle
            // A job (making a sound) may take several times its result in scratch buffers, freed
            // by now but kept by the allocator for this thread: give them back, the next job may be
            // long in coming.
            malloc_trim(0);
            guard.lock();
            Busy = false;
            if (Jobs.empty()) Idle.notify_all();
        }
        Busy = false;
        Idle.notify_all();
    }
};

JobWorker::JobWorker(std::string name) : _impl(std::make_unique<Impl>()) {
    _impl->Name = std::move(name);
}

JobWorker::~JobWorker() {
    {
        std::lock_guard<std::mutex> guard(_impl->Lock);
        _impl->Stop = true;
        _impl->Jobs.clear();
    }
    _impl->Wake.notify_all();
    if (_impl->Thread.joinable()) _impl->Thread.join();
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
    {
        std::lock_guard<std::mutex> guard(_impl->Lock);
        if (_impl->Stop) return;
        _impl->Jobs.push_back(std::move(job));
        if (!_impl->Thread.joinable()) _impl->Thread = std::thread([impl = _impl.get()] { impl->Run(); });
    }
    _impl->Wake.notify_one();
}

void JobWorker::WaitIdle() {
    std::unique_lock<std::mutex> guard(_impl->Lock);
    _impl->Idle.wait(guard, [this] { return _impl->Stop || (_impl->Jobs.empty() && !_impl->Busy); });
}

bool JobWorker::Started() const {
    std::lock_guard<std::mutex> guard(_impl->Lock);
    return _impl->Thread.joinable();
}

} // namespace engine
