#pragma once
// Hands a response to its caller's callback, whichever client made it: a callback that throws is
// logged and goes no further, since the client still owes other callers their answers (the native
// worker thread) or runs inside the page's frame loop (the browser's fetch).
#include "engine/base/Log.hpp"
#include "engine/device/IHttpClient.hpp"

#include <exception>
#include <utility>

namespace engine::device::detail {

inline void CompleteRequest(const IHttpClient::Callback& onComplete, HttpResponse response) {
    try {
        onComplete(std::move(response));
    } catch (const std::exception& error) {
        Log::Exception("HttpClient: a completion callback threw: {0}", error.what());
    } catch (...) {
        Log::Exception("HttpClient: a completion callback threw an unknown exception");
    }
}

} // namespace engine::device::detail
