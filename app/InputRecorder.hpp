#pragma once
// InputRecorder: the app's --record FILE. Every input the game receives (pointer, key, text and
// window events, as the frame's Input hands them to the game) is written to FILE as it comes, one
// JSON line per event (InputLog), starting with the window's size at frame 0. Window points, top-
// left origin, whatever the platform. The file is flushed every frame, so a run that is killed
// keeps what it had received.
#include "engine/runtime/Fwd.hpp"
#include "engine/rx/Subscription.hpp"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace app {

class InputRecorder {
public:
    // Nullptr, after an error line naming the file, when FILE cannot be written.
    static std::unique_ptr<InputRecorder> Open(engine::Runtime& runtime, const std::string& path);

    std::int64_t LinesWritten() const noexcept { return _lines; }

    InputRecorder(engine::Runtime& runtime, std::ofstream file);

private:
    void RecordFrame();

    engine::Runtime& _runtime;
    std::ofstream _file;
    std::int64_t _frame = 0;
    std::int64_t _lines = 0;
    int _width = 0, _height = 0;
    engine::Subscription _hook;
};

} // namespace app
