#pragma once
#include "engine/device/IHttpClient.hpp"

#include <chrono>
#include <memory>

namespace engine::device {

// Web GET through libcurl on one worker thread of its own (in a browser: the browser's fetch,
// answered on the main thread); requests run one after another in the
// order given. The completion callback runs ON THE WORKER THREAD: callers hand the result to the
// main thread themselves (MainThreadRunner::ExecuteInUpdate is safe to call from any thread).
// Get() itself may be called from any thread.
//
// Redirects are followed (http and https only). Destroying the client aborts the transfer in
// progress and completes it and every queued request with the error "HttpClient shut down",
// before the destructor returns.
class HttpClient final : public IHttpClient {
public:
    struct Options {
        std::chrono::milliseconds Timeout{30000}; // whole transfer
        std::chrono::milliseconds ConnectTimeout{10000};
    };

    HttpClient();
    explicit HttpClient(Options options);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void Get(std::string url, Callback onComplete) override;

private:
    class Worker;
    std::unique_ptr<Worker> _worker;
};

} // namespace engine::device
