#include "engine/device/HttpClient.hpp"
#include "engine/device/detail/HttpCompletion.hpp"

#include "engine/base/Log.hpp"

#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <cstring>
#include <exception>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace engine::device {

namespace {
constexpr const char* ShutDownText = "HttpClient shut down";
} // namespace

// In a browser a GET is the browser's fetch: it runs beside the page's one thread and answers on
// it, so the callback runs on the main thread here. The browser follows redirects itself and
// applies its cross-origin rules (a refused request arrives as a failure with no status).
class HttpClient::Worker {
public:
    explicit Worker(Options options) : _options(options) {}

    ~Worker() {
        // Closing a fetch in flight aborts it without a callback: answer each one here.
        std::unordered_set<Request*> left;
        left.swap(_inFlight);
        for (Request* request : left) {
            emscripten_fetch_close(request->Fetch);
            HttpResponse response;
            response.Error = ShutDownText;
            detail::CompleteRequest(request->OnComplete, std::move(response));
            delete request;
        }
    }

    void Enqueue(std::string url, Callback onComplete) {
        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::strcpy(attributes.requestMethod, "GET");
        attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attributes.timeoutMSecs = static_cast<unsigned long>(_options.Timeout.count());
        attributes.onsuccess = &Worker::Done;
        attributes.onerror = &Worker::Done;
        auto* request = new Request{this, std::move(onComplete), nullptr};
        attributes.userData = request;
        _inFlight.insert(request);
        request->Fetch = emscripten_fetch(&attributes, url.c_str());
    }

private:
    struct Request {
        Worker* Owner;
        Callback OnComplete;
        emscripten_fetch_t* Fetch;
    };

    static void Done(emscripten_fetch_t* fetch) {
        auto* request = static_cast<Request*>(fetch->userData);
        request->Owner->_inFlight.erase(request);
        HttpResponse response;
        response.Status = fetch->status;
        if (fetch->data != nullptr && fetch->numBytes > 0)
            response.Body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        if (fetch->status == 0)
            response.Error = "the browser's fetch failed (offline, timed out, or refused by its cross-origin rules)";
        else if (fetch->status >= 400)
            response.Error = fmt::format("HTTP {0}", fetch->status);
        else
            response.Ok = true;
        emscripten_fetch_close(fetch);
        detail::CompleteRequest(request->OnComplete, std::move(response));
        delete request;
    }

    Options _options;
    std::unordered_set<Request*> _inFlight;
};

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : _worker(std::make_unique<Worker>(options)) {}

HttpClient::~HttpClient() = default;

void HttpClient::Get(std::string url, Callback onComplete) {
    if (!onComplete) throw std::invalid_argument("onComplete");
    _worker->Enqueue(std::move(url), std::move(onComplete));
}

} // namespace engine::device
