#include "content/sounds/SoundWorker.hpp"

#include <malloc.h>
#include <pthread.h>

#include <stdexcept>

namespace zem::quellar::content {

SoundWorker::~SoundWorker() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        _stop = true;
        _jobs.clear();
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
}

void SoundWorker::Post(std::function<void()> job) {
    if (!job) throw std::invalid_argument("SoundWorker.Post: job is empty (parameter 'job')");
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (_stop) return;
        _jobs.push_back(std::move(job));
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _wake.notify_one();
}

void SoundWorker::WaitIdle() {
    std::unique_lock<std::mutex> guard(_lock);
    _idle.wait(guard, [this] { return _stop || (_jobs.empty() && !_busy); });
}

bool SoundWorker::Started() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _thread.joinable();
}

void SoundWorker::Run() {
    // Named, so that a profile shows the sound work on its own thread.
    pthread_setname_np(pthread_self(), "quellar-sounds");
    std::unique_lock<std::mutex> guard(_lock);
    while (true) {
        _wake.wait(guard, [this] { return _stop || !_jobs.empty(); });
        if (_stop) break;
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        _busy = true;
        guard.unlock();
        try {
            job();
        } catch (...) {
            // Jobs report their own failures to the main thread; one that throws anyway must
            // not take the worker (and every later sound) down with it.
        }
        job = nullptr; // what the job holds goes before the worker reports idle
        // Making a sound takes several times its size in scratch buffers, freed by now but kept
        // by the allocator for this thread: give them back, the next sound may be long in coming.
        malloc_trim(0);
        guard.lock();
        _busy = false;
        if (_jobs.empty()) _idle.notify_all();
    }
    _busy = false;
    _idle.notify_all();
}

} // namespace zem::quellar::content
