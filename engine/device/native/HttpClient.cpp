/*
 * Runs web requests one at a time on a single worker thread. Get queues a URL with its callback;
 * the worker takes jobs in order, performs each on one reused curl handle and answers through
 * CompleteRequest. The queue and the stopping flag share a mutex, and destroying the client aborts
 * the running transfer, then answers the jobs still waiting with the shut-down error. Callbacks
 * therefore run on the worker thread, or on the calling thread when a request arrives after
 * stopping began.
 */
#include "engine/device/HttpClient.hpp"
#include "engine/device/detail/HttpCompletion.hpp"

#include "engine/base/Log.hpp"
#include "engine/device/AppVersion.hpp"
#include "engine/device/detail/native/CurlLibrary.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace engine::device {

namespace {

constexpr const char* ShutDownText = "HttpClient shut down";

// libcurl calls this once per received chunk, so the body grows by appending. Returning any other
// number than the bytes given would make libcurl fail the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// Returning non-zero aborts the transfer: that is how the destructor stops a slow request.
int AbortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

HttpResponse ShutDownResponse() {
    HttpResponse response;
    response.Error = ShutDownText;
    return response;
}

} // namespace

class HttpClient::Worker {
public:
    // The thread starts in the constructor body, when all the members Run uses are already
    // initialised.
    explicit Worker(Options options) : _options(options) {
        _thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            // The flag is atomic for the progress callback, yet it is set under the mutex:
            // otherwise the worker could test it, miss the notify before it sleeps, and leave join
            // waiting forever.
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        _thread.join();
    }

    void Enqueue(std::string url, Callback onComplete) {
        {
            std::lock_guard lock(_mutex);
            // Tested under the lock that Run takes for its last swap, so a job is either queued in
            // time to be answered there or refused here.
            if (!_stopping) {
                _jobs.push_back(Job{std::move(url), std::move(onComplete)});
                _wake.notify_one();
                return;
            }
        }
        // Answered after the lock is released, so the callback may call Enqueue again without
        // deadlocking.
        detail::CompleteRequest(onComplete, ShutDownResponse());
    }

private:
    struct Job {
        std::string Url;
        Callback OnComplete;
    };

    void Run() {
        // The library is opened here, on the worker, at the first client: never at start.
        std::string loadError;
        _curl = detail::CurlLibrary::Open(loadError);
        CURL* curl = _curl != nullptr ? _curl->EasyInit() : nullptr;
        for (;;) {
            Job job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping.load() || !_jobs.empty(); });
                // Stopping wins over queued work: jobs still waiting are not started but answered
                // after the loop.
                if (_stopping) break;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            // The lock is free during the transfer, so callers can keep queueing. Without a
            // library or a handle, each job is still answered, with the load or init error.
            detail::CompleteRequest(job.OnComplete,
                                    curl ? Perform(curl, job.Url)
                                         : Failed(_curl == nullptr ? loadError : "curl_easy_init failed"));
        }
        if (curl != nullptr) _curl->EasyCleanup(curl);

        // Taken out under the lock and answered outside it, so callbacks do not run with the mutex
        // held.
        std::deque<Job> left;
        {
            std::lock_guard lock(_mutex);
            left.swap(_jobs);
        }
        for (Job& job : left) detail::CompleteRequest(job.OnComplete, ShutDownResponse());
    }

    static HttpResponse Failed(std::string error) {
        HttpResponse response;
        response.Error = std::move(error);
        return response;
    }

    HttpResponse Perform(CURL* curl, const std::string& url) {
        HttpResponse response;
        char errorText[CURL_ERROR_SIZE] = {};
        static const std::string userAgent = "Quellar3D/" + std::string(AppVersion);

        // Reset drops the previous job's options, among them its pointers to that call's local
        // buffers, but keeps live connections for reuse.
        _curl->EasyReset(curl);
        _curl->EasySetopt(curl, CURLOPT_URL, url.c_str());
        // Keeps libcurl from using signals for its timeouts, which is unsuitable off the main
        // thread.
        _curl->EasySetopt(curl, CURLOPT_NOSIGNAL, 1L);
        _curl->EasySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
        _curl->EasySetopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
        _curl->EasySetopt(curl, CURLOPT_WRITEDATA, &response.Body);
        _curl->EasySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(_options.Timeout.count()));
        _curl->EasySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_options.ConnectTimeout.count()));
        _curl->EasySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        _curl->EasySetopt(curl, CURLOPT_MAXREDIRS, 10L);
        _curl->EasySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        _curl->EasySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        _curl->EasySetopt(curl, CURLOPT_ACCEPT_ENCODING, "");
        _curl->EasySetopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
        // libcurl calls the progress function only when NOPROGRESS is 0; without this line
        // AbortWhenStopping would never run.
        _curl->EasySetopt(curl, CURLOPT_NOPROGRESS, 0L);
        _curl->EasySetopt(curl, CURLOPT_XFERINFOFUNCTION, &AbortWhenStopping);
        _curl->EasySetopt(curl, CURLOPT_XFERINFODATA, &_stopping);

        const CURLcode rc = _curl->EasyPerform(curl);
        _curl->EasyGetinfo(curl, CURLINFO_RESPONSE_CODE, &response.Status);
        if (rc != CURLE_OK) {
            // The abort code alone is reported as a shut-down only while stopping; other failures
            // prefer the detailed buffer and fall back on the generic text for the code.
            if (rc == CURLE_ABORTED_BY_CALLBACK && _stopping)
                response.Error = ShutDownText;
            else
                response.Error = errorText[0] ? errorText : _curl->EasyStrerror(rc);
            return response;
        }
        // libcurl counts a completed exchange as success whatever its status, so a 404 gets here
        // with CURLE_OK and becomes the error "HTTP 404", its body kept.
        if (response.Status >= 400) {
            response.Error = fmt::format("HTTP {0}", response.Status);
            return response;
        }
        response.Ok = true;
        return response;
    }

    Options _options;
    const detail::CurlLibrary* _curl = nullptr; // the worker thread's alone
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : _worker(std::make_unique<Worker>(options)) {}

HttpClient::~HttpClient() = default;

void HttpClient::Get(std::string url, Callback onComplete) {
    if (!onComplete) throw std::invalid_argument("onComplete");
    _worker->Enqueue(std::move(url), std::move(onComplete));
}

} // namespace engine::device
