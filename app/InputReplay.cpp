/*
 * Reads a recording and feeds its events back into a run. Load parses and checks the file, and the
 * constructor queues the lines of frame 0, then hooks the end of each frame to queue those of the
 * next. A cursor moves through the lines once, so they must be in frame order. A headless run gets
 * the events pushed straight into Input, while a windowed run gets most of them as SDL events, so
 * that they take the path of real ones.
 */
#include "app/InputReplay.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/RegularFile.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/FramePhase.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/Runtime.hpp"

#include <SDL.h>

#include <algorithm>

namespace app {

namespace {

using Type = InputLine::Type;

// Must match the ratio rule in InputRecorder.cpp, or replayed points would land on other pixels
// than the recorded ones.
float Ratio() {
    const float ratio = engine::render::Screen::PixelRatio();
    return ratio > 0.0f ? ratio : 1.0f;
}

// Window points (top-left origin) to screen pixels (bottom-left origin).
glm::vec2 ScreenPoint(const glm::vec2& points) {
    // Undoes the recorder's conversion: with ratio 2 and a height of 1920 pixels, point (270, 880)
    // becomes pixel (540, 1920 - 1760 = 160).
    return {points.x * Ratio(), static_cast<float>(engine::render::Screen::Height()) - points.y * Ratio()};
}

engine::PointerPhase PhaseOf(Type type) {
    switch (type) {
    case Type::Down: return engine::PointerPhase::Down;
    case Type::Move: return engine::PointerPhase::Move;
    case Type::Up: return engine::PointerPhase::Up;
    case Type::Cancel: return engine::PointerPhase::Cancel;
    default: return engine::PointerPhase::Hover;
    }
}

SDL_Keycode SdlKey(engine::KeyCode key) {
    using engine::KeyCode;
    const int k = static_cast<int>(key);
    // SDL's letter and digit key codes are consecutive, like the ranges of KeyCode, so the offset
    // carries over: C is A + 2 and gives SDLK_c.
    if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z))
        return SDLK_a + (k - static_cast<int>(KeyCode::A));
    if (k >= static_cast<int>(KeyCode::Num0) && k <= static_cast<int>(KeyCode::Num9))
        return SDLK_0 + (k - static_cast<int>(KeyCode::Num0));
    switch (key) {
    case KeyCode::Escape: return SDLK_ESCAPE;
    case KeyCode::Back: return SDLK_AC_BACK;
    case KeyCode::Return: return SDLK_RETURN;
    case KeyCode::Backspace: return SDLK_BACKSPACE;
    case KeyCode::Delete: return SDLK_DELETE;
    case KeyCode::Tab: return SDLK_TAB;
    case KeyCode::Space: return SDLK_SPACE;
    case KeyCode::Left: return SDLK_LEFT;
    case KeyCode::Right: return SDLK_RIGHT;
    case KeyCode::Up: return SDLK_UP;
    case KeyCode::Down: return SDLK_DOWN;
    case KeyCode::Home: return SDLK_HOME;
    case KeyCode::End: return SDLK_END;
    default: return SDLK_UNKNOWN;
    }
}

// Any id other than right or middle counts as the left button.
Uint8 SdlButton(std::int32_t pointerId) {
    switch (pointerId) {
    case engine::MouseRightPointerId: return SDL_BUTTON_RIGHT;
    case engine::MouseMiddlePointerId: return SDL_BUTTON_MIDDLE;
    default: return SDL_BUTTON_LEFT;
    }
}

// Finger ids of the posted touches: far from what a real touch device hands out.
constexpr SDL_FingerID FingerBase = 0x51EC0000;
// One made-up touch device for all replayed fingers; a finger's id is FingerBase plus its pointer
// id.
constexpr SDL_TouchID ReplayTouchDevice = 0x51EC;

} // namespace

// An empty file gives an empty list, not an error. One bad line refuses the whole file.
std::optional<std::vector<InputLine>> InputReplay::Load(const std::string& path, std::string& error) {
    // Only a plain file: a folder read as an empty replay, and a FIFO would block for ever.
    std::string why;
    const std::optional<std::string> content = engine::RegularFile::Read(path, why, engine::RegularFile::Links::Follow);
    if (!content) {
        error = why;
        return std::nullopt;
    }
    std::vector<InputLine> lines;
    int lastLine = 0;
    std::size_t start = 0;
    for (int number = 1; start < content->size(); ++number) {
        // Without a further newline `find` gives npos, which `min` cuts to the text's size, so a
        // last line with no newline is still read. `start` then passes the end and stops the loop.
        const std::size_t end = std::min(content->find('\n', start), content->size());
        const std::string_view text = std::string_view(*content).substr(start, end - start);
        start = end + 1;
        // Blank lines are skipped but still counted, so the number in a message is the one an
        // editor shows.
        if (text.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        auto line = InputLog::Parse(text, why);
        if (!line) {
            error = fmt::format("{0} line {1}: {2}", path, number, why);
            return std::nullopt;
        }
        // The lines are what the game received, in order; one that goes back in time is not a
        // recording (sorting it would replay another run).
        if (!lines.empty() && line->Frame < lines.back().Frame) {
            error = fmt::format(
                "{0} line {1}: frame {2} comes before frame {3} of line {4}; the lines must be in frame order", path,
                number, line->Frame, lines.back().Frame, lastLine);
            return std::nullopt;
        }
        // Kept apart from the list's index, which falls behind the file's numbering once a blank
        // line is skipped.
        lastLine = number;
        lines.push_back(std::move(*line));
    }
    return lines;
}

// Gives the first size in the file; later ones are resizes during the run.
std::optional<std::pair<int, int>> InputReplay::WindowSize(const std::vector<InputLine>& lines) {
    for (const InputLine& line : lines)
        if (line.Kind == Type::Window) return std::pair{line.Width, line.Height};
    return std::nullopt;
}

InputReplay::InputReplay(engine::Runtime& runtime, std::vector<InputLine> lines)
    : _runtime(runtime),
      _lines(std::move(lines)),
      _window(!runtime.Platform().IsHeadless()) {
    // The hook only ever queues the frame after the current one, so frame 0 has to be queued here,
    // before the run's first frame.
    PostFrame(0);
    _hook = runtime.AddHook(
        engine::FramePhase::EndOfFrame, [this] { PostFrame(_frame + 1); }, 1000000);
}

// The last line has the highest frame because Load refuses lines out of order. -1 means there is
// nothing to replay.
std::int64_t InputReplay::LastFrame() const noexcept {
    return _lines.empty() ? -1 : _lines.back().Frame;
}

// Posts the lines due up to `frame` and leaves `_next` at the first later one. With lines at
// frames 0, 0 and 120, the call for 0 posts two, those for 1 to 119 none, and the call for 120 the
// third. Comparing with <= rather than == means that a line already overdue is still posted and
// cannot block those behind it.
void InputReplay::PostFrame(std::int64_t frame) {
    _frame = frame;
    while (_next < _lines.size() && _lines[_next].Frame <= frame) Post(_lines[_next++]);
}

void InputReplay::Post(const InputLine& line) {
    if (_window)
        PostToWindow(line);
    else
        PostHeadless(line);
}

void InputReplay::PostHeadless(const InputLine& line) {
    engine::Input& input = engine::Input::For(_runtime);
    switch (line.Kind) {
    case Type::Window:
        // The file's first size is the run's (App sets it before the start); a later one is a resize.
        if (line.Width != engine::render::Screen::Width() || line.Height != engine::render::Screen::Height()) {
            // Set before the event is pushed and before later lines are posted, as ScreenPoint
            // flips y with the current height.
            engine::render::Screen::SetSize(line.Width, line.Height);
            input.PushWindow({engine::WindowEventKind::Resized, line.Width, line.Height});
        }
        break;
    case Type::Key: input.PushKey(line.Key, line.On); break;
    case Type::Focus:
        input.PushWindow({line.On ? engine::WindowEventKind::FocusGained : engine::WindowEventKind::FocusLost});
        break;
    case Type::Minimized:
        input.PushWindow({line.On ? engine::WindowEventKind::Minimized : engine::WindowEventKind::Restored});
        break;
    case Type::Text: input.PushText(line.Text); break;
    default: {
        const glm::vec2 position = ScreenPoint(line.Position);
        // `_last` holds one entry per pointer id and keeps it after an Up, so a mouse that hovers
        // on has a position to move from.
        auto last = std::find_if(_last.begin(), _last.end(), [&line](const Last& l) { return l.Id == line.Id; });
        glm::vec2 delta{0.0f};
        // The delta is in screen pixels: from (100, 200) to (110, 195) it is (10, -5). A Down gets
        // zero even for a known id, since a finger may land far from where it last lifted.
        if (line.Kind != Type::Down && last != _last.end()) delta = position - last->Position;
        if (last == _last.end())
            _last.push_back({line.Id, position});
        else
            last->Position = position;
        // Ids from 0 are fingers and negative ones mouse buttons, as in the recording.
        const engine::PointerKind kind = line.Id >= 0 ? engine::PointerKind::Touch : engine::PointerKind::Mouse;
        input.PushPointer({line.Id, PhaseOf(line.Kind), kind, position, delta});
        break;
    }
    }
}

void InputReplay::PostToWindow(const InputLine& line) {
    SDL_Window* window = SDL_GetKeyboardFocus();
    // SDL uses 0 for "no window", which is what the events carry when none has the keyboard focus.
    const Uint32 windowId = window != nullptr ? SDL_GetWindowID(window) : 0;
    SDL_Event e{};
    switch (line.Kind) {
    case Type::Window:
        // A window keeps its own size; the points of the file are points of this window.
        return;
    case Type::Key:
        e.type = line.On ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = windowId;
        e.key.state = line.On ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SdlKey(line.Key);
        // A real key event carries both codes; the scancode is looked up from the key code under
        // the current keyboard layout.
        e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
        break;
    case Type::Focus:
    case Type::Minimized:
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = line.Kind == Type::Focus
                             ? (line.On ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST)
                             : (line.On ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED);
        break;
    case Type::Text:
        // Typed text is not an SDL event one can post whole: it goes where the window's text goes.
        engine::Input::For(_runtime).PushText(line.Text);
        return;
    default: {
        // The window's size in points (the screen's pixels over the pixel ratio): the keyboard
        // focus may be no window at all (an offscreen one has none).
        const float w = static_cast<float>(engine::render::Screen::Width()) / Ratio();
        const float h = static_cast<float>(engine::render::Screen::Height()) / Ratio();
        if (line.Id >= 0) {
            // Both Up and Cancel go out as a finger lifting.
            e.type = line.Kind == Type::Down   ? SDL_FINGERDOWN
                     : line.Kind == Type::Move ? SDL_FINGERMOTION
                                               : SDL_FINGERUP;
            // A finger has no hover, so such a line posts nothing.
            if (line.Kind == Type::Hover) return;
            e.tfinger.touchId = ReplayTouchDevice;
            e.tfinger.fingerId = FingerBase + line.Id;
            // SDL gives touch positions as fractions of the window, from 0 to 1: x 270 in a window
            // 540 points wide becomes 0.5. Mouse positions below stay in points.
            e.tfinger.x = line.Position.x / w;
            e.tfinger.y = line.Position.y / h;
            e.tfinger.pressure = 1.0f;
            e.tfinger.windowID = windowId;
        } else if (line.Kind == Type::Down || line.Kind == Type::Up || line.Kind == Type::Cancel) {
            // A cancelled mouse press is posted as a release, so the button does not stay down.
            e.type = line.Kind == Type::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = windowId;
            e.button.button = SdlButton(line.Id);
            e.button.state = line.Kind == Type::Down ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<Sint32>(std::lround(line.Position.x));
            e.button.y = static_cast<Sint32>(std::lround(line.Position.y));
        } else {
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = windowId;
            // The held button tells a drag from a hover. SDL_BUTTON turns a button's number into
            // its bit in the mask: left, 1, gives 1 and right, 3, gives 4.
            e.motion.state = line.Kind == Type::Hover ? 0 : SDL_BUTTON(SdlButton(line.Id));
            e.motion.x = static_cast<Sint32>(std::lround(line.Position.x));
            e.motion.y = static_cast<Sint32>(std::lround(line.Position.y));
        }
        break;
    }
    }
    // SDL copies the event, so the local one may go out of scope. A result of 0 means that an
    // event filter dropped it, which is not reported as an error.
    if (SDL_PushEvent(&e) < 0)
        engine::Log::Error("--replay: the window's event queue refused an event: {0}", SDL_GetError());
}

} // namespace app
