/*
 * Writes the input of each frame to a file as InputLog lines. Open creates the file and the
 * recorder, whose constructor hooks RecordFrame into the platform-events phase. RecordFrame then
 * reads the frame's events from Input, converts screen pixels to window points and appends a line
 * per event. Within a frame the lines are grouped as size, window events, pointers, keys and text,
 * so the order between those groups is not kept.
 */
#include "app/InputRecorder.hpp"

#include "app/InputLog.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/FramePhase.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/Runtime.hpp"

#include <cmath>
#include <cstring>

namespace app {

namespace {

// Falls back to 1 when the ratio is zero or less, so the divisions below stay defined.
float Ratio() {
    const float ratio = engine::render::Screen::PixelRatio();
    return ratio > 0.0f ? ratio : 1.0f;
}

int Points(int pixels) {
    return static_cast<int>(std::lround(static_cast<float>(pixels) / Ratio()));
}

// Screen pixels start at the bottom left, window points at the top left, so y is flipped. On a
// screen 1920 pixels high with ratio 2, pixel (540, 160) becomes point (270, 880).
glm::vec2 WindowPoint(const glm::vec2& screen) {
    return {screen.x / Ratio(), (static_cast<float>(engine::render::Screen::Height()) - screen.y) / Ratio()};
}

InputLine::Type TypeOf(engine::PointerPhase phase) {
    switch (phase) {
    case engine::PointerPhase::Down: return InputLine::Type::Down;
    case engine::PointerPhase::Move: return InputLine::Type::Move;
    case engine::PointerPhase::Up: return InputLine::Type::Up;
    case engine::PointerPhase::Cancel: return InputLine::Type::Cancel;
    default: return InputLine::Type::Hover;
    }
}

} // namespace

std::unique_ptr<InputRecorder> InputRecorder::Open(engine::Runtime& runtime, const std::string& path) {
    std::ofstream file(path, std::ios::out | std::ios::trunc);
    if (!file) {
        engine::Log::Error("--record: cannot write '{0}': {1}", path, std::strerror(errno));
        return nullptr;
    }
    return std::make_unique<InputRecorder>(runtime, std::move(file));
}

// The hook captures `this`, so the recorder must not move while hooked; Open therefore builds it
// in place on the heap.
InputRecorder::InputRecorder(engine::Runtime& runtime, std::ofstream file) : _runtime(runtime), _file(std::move(file)) {
    // Right after Input has made the queued events the frame's, before anything reads them.
    _hook = runtime.AddHook(
        engine::FramePhase::PlatformEvents, [this] { RecordFrame(); }, engine::Input::HookOrder + 1);
}

void InputRecorder::RecordFrame() {
    const engine::Input& input = engine::Input::For(_runtime);
    const auto write = [this](const InputLine& line) {
        _file << InputLog::Format(line) << '\n';
        ++_lines;
    };
    // One object is reused for all the frame's events. Members left from an earlier event do no
    // harm, as Format writes only those of the current Kind.
    InputLine line;
    line.Frame = _frame;
    // The window's size first, and again whenever it changes.
    const int width = Points(engine::render::Screen::Width()), height = Points(engine::render::Screen::Height());
    // The stored size starts at 0 x 0, so the first frame with a real size writes it.
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        line.Kind = InputLine::Type::Window;
        line.Width = width;
        line.Height = height;
        write(line);
    }
    for (const engine::WindowEvent& event : input.WindowEvents()) {
        switch (event.Kind) {
        case engine::WindowEventKind::FocusGained:
        case engine::WindowEventKind::FocusLost:
            line.Kind = InputLine::Type::Focus;
            line.On = event.Kind == engine::WindowEventKind::FocusGained;
            write(line);
            break;
        case engine::WindowEventKind::Minimized:
        case engine::WindowEventKind::Restored:
            line.Kind = InputLine::Type::Minimized;
            line.On = event.Kind == engine::WindowEventKind::Minimized;
            write(line);
            break;
        case engine::WindowEventKind::Resized: break; // written as the size above
        }
    }
    for (const engine::PointerEvent& event : input.PointerEvents()) {
        line.Kind = TypeOf(event.Phase);
        line.Id = event.PointerId;
        line.Position = WindowPoint(event.Position);
        write(line);
    }
    for (const engine::KeyEvent& event : input.KeyEvents()) {
        // Auto-repeats are the platform's own; a replay of the press makes them again.
        if (event.Repeat) continue;
        line.Kind = InputLine::Type::Key;
        line.Key = event.Key;
        line.On = event.Down;
        write(line);
    }
    if (!input.TextInput().empty()) {
        line.Kind = InputLine::Type::Text;
        line.Text = std::string(input.TextInput());
        write(line);
    }
    _file.flush();
    // Counts each call, also one that wrote nothing, so that frame numbers keep step with the run.
    ++_frame;
}

} // namespace app
