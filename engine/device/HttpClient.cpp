/*
 * Queues GET requests and answers them one at a time from a background thread. Get passes a
 * request to the worker, which appends it under a mutex; the thread's loop takes the oldest, makes
 * the transfer on one reused curl handle and calls the callback with the mutex released. The
 * stopping flag ties the shutdown paths together: it wakes the idle loop, aborts a running
 * transfer and turns away late requests.
 */
#include "engine/device/HttpClient.hpp"

#include "engine/base/Log.hpp"
#include "engine/device/AppVersion.hpp"

#include <curl/curl.h>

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

// Called before the worker thread starts, since curl's global setup has to precede its other
// calls; call_once covers several clients built at the same time.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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
    explicit Worker(Options options) : _options(options) {
        InitCurlOnce();
        _thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            // The flag is atomic, yet set under the mutex: otherwise it could change between the
            // worker's test of the wait condition and its going to sleep, the notification would
            // be lost and join would hang.
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        // Must not run on the worker itself, so a callback cannot destroy the client: a thread
        // cannot join itself.
        _thread.join();
    }

    void Enqueue(std::string url, Callback onComplete) {
        {
            std::lock_guard lock(_mutex);
            // Tested under the lock that guards the push, so a job either lands in the queue
            // before Run's final swap or is answered below, on the calling thread.
            if (!_stopping) {
                _jobs.push_back(Job{std::move(url), std::move(onComplete)});
                _wake.notify_one();
                return;
            }
        }
        Complete(onComplete, ShutDownResponse());
    }

private:
    struct Job {
        std::string Url;
        Callback OnComplete;
    };

    void Run() {
        CURL* curl = curl_easy_init();
        for (;;) {
            Job job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping.load() || !_jobs.empty(); });
                if (_stopping) break;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            Complete(job.OnComplete, curl ? Perform(curl, job.Url) : Failed("curl_easy_init failed"));
        }
        curl_easy_cleanup(curl);

        // Swapped out so that the callbacks run unlocked; one that calls Get would otherwise lock
        // the same mutex twice.
        std::deque<Job> left;
        {
            std::lock_guard lock(_mutex);
            left.swap(_jobs);
        }
        for (Job& job : left) Complete(job.OnComplete, ShutDownResponse());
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

        // Clears the previous request's options but keeps open connections for reuse.
        curl_easy_reset(curl);
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.Body);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(_options.Timeout.count()));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_options.ConnectTimeout.count()));
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
        // curl calls the progress function only when NOPROGRESS is off.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &AbortWhenStopping);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &_stopping);

        const CURLcode rc = curl_easy_perform(curl);
        // Read before the result is tested, so a transfer that times out midway through a 200
        // answer reports Status 200 with Ok false and the partial Body.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.Status);
        if (rc != CURLE_OK) {
            if (rc == CURLE_ABORTED_BY_CALLBACK && _stopping)
                response.Error = ShutDownText;
            else
                response.Error = errorText[0] ? errorText : curl_easy_strerror(rc);
            return response;
        }
        // curl counts an HTTP error as a completed transfer, so a 404 gets here with its body and
        // becomes "HTTP 404".
        if (response.Status >= 400) {
            response.Error = "HTTP " + std::to_string(response.Status);
            return response;
        }
        response.Ok = true;
        return response;
    }

    // A throwing callback must not end the worker, which still owes other callers their answer.
    static void Complete(const Callback& onComplete, HttpResponse response) {
        try {
            onComplete(std::move(response));
        } catch (const std::exception& error) {
            Log::Exception("HttpClient: a completion callback threw: {0}", error.what());
        } catch (...) {
            Log::Exception("HttpClient: a completion callback threw an unknown exception");
        }
    }

    Options _options;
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
    // Refused on the caller's thread; on the worker, the exception from calling an empty function
    // would only be logged by Complete.
    if (!onComplete) throw std::invalid_argument("onComplete");
    _worker->Enqueue(std::move(url), std::move(onComplete));
}

} // namespace engine::device
