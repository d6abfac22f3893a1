#pragma once
// Progress of a scene load or unload: Progress() runs from 0 to exactly 1, IsDone() turns true
// in the same step as the final progress. A request the engine cannot carry out (unknown scene)
// still completes, one frame later, with Failed() and the reason in ErrorText().
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    float Progress() const noexcept { return _progress; }
    bool IsDone() const noexcept { return _done; }
    bool Failed() const noexcept { return !_error.empty(); }
    const std::string& ErrorText() const noexcept { return _error; }

    // Runs `callback` when the operation completes (at once if it has). An exception from a
    // callback run at completion is logged and the other callbacks still run.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    // Used by the scene manager.
    void SetProgress(float progress) noexcept;
    void Complete();
    void Fail(std::string error);

private:
    std::vector<std::function<void(AsyncOperation&)>> _callbacks;
    std::string _error;
    float _progress = 0.0f;
    bool _done = false;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

} // namespace engine
