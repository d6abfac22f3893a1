#include "engine/runtime/AsyncOperation.hpp"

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
    for (auto& callback : callbacks) callback(*this);
}

void AsyncOperation::Fail(std::string error) {
    if (_done) return;
    _error = error.empty() ? std::string("failed") : std::move(error);
    Complete();
}

} // namespace engine
