#pragma once
#include <functional>
#include <string>

namespace engine::device {

// The outcome of one web GET. Ok is true for a transfer that completed with an HTTP status below
// 400; otherwise Error holds the reason: the transfer's own error text (connection refused,
// time-out, bad address...) or "HTTP <status>" for a status of 400 or more.
struct HttpResponse {
    bool Ok = false;
    long Status = 0; // the HTTP status, 0 when no response arrived
    std::string Body; // the response body (also kept for error statuses)
    std::string Error; // empty when Ok
};

// Sends web GET requests in the background.
class IHttpClient {
public:
    using Callback = std::function<void(HttpResponse)>;
    virtual ~IHttpClient() = default;

    // Starts a GET of `url`; `onComplete` is called exactly once with the outcome. Which thread
    // calls it is the implementation's to document (HttpClient: its worker thread).
    virtual void Get(std::string url, Callback onComplete) = 0;
};

} // namespace engine::device
