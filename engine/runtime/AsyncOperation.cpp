#include "engine/runtime/AsyncOperation.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"

#include <algorithm>
#include <utility>

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (_done) {
        callback(*this);
        return;
    }
    _callbacks.push_back(std::move(callback));
}

void AsyncOperation::SetProgress(float progress) noexcept {
    _progress = std::clamp(progress, 0.0f, 1.0f);
}

void AsyncOperation::Complete() {
    if (_done) return;
    _progress = 1.0f;
    _done = true;
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    // Completion runs inside the frame's scene pass: a throwing listener is logged, and neither
    // the other listeners nor the other scene operations of the frame are cut short.
    for (auto& callback : callbacks) {
        try {
            callback(*this);
        } catch (...) {
            const ErrorPtr error = MakeError(std::current_exception());
            Log::Exception("A scene operation's completion callback failed: {0}", error->FullText());
        }
    }
}

void AsyncOperation::Fail(std::string error) {
    if (_done) return;
    _error = error.empty() ? std::string("failed") : std::move(error);
    Complete();
}

} // namespace engine
