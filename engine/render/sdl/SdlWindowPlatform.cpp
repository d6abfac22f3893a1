/*
 * Opens an SDL window with a GL context, gives the runtime's render system a GL backend on it, and
 * turns SDL events into the engine's input. Create makes the window, Install ties it to a runtime,
 * and after that PollEvents, BeginFrame and EndFrame serve the frames. Pointer positions leave
 * here in drawable pixels with y counted up from the bottom, whatever units SDL reported them in.
 * On the way out the GL backend is replaced before the context is closed or left.
 */
#include "engine/render/sdl/SdlWindowPlatform.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/gl/GlRenderBackend.hpp"
#include "engine/render/null/NullRenderBackend.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/Runtime.hpp"

#include <SDL.h>

#include <algorithm>

namespace engine::render {

namespace {

SDL_Window* AsWindow(void* window) {
    return static_cast<SDL_Window*>(window);
}

// Shared by the whole process: the destructor reads it, so it applies to whichever platform goes
// next.
bool leaveWindow = false;
// The window and context a platform left for the process's end (LeaveWindowAtEnd).
void* leftWindow = nullptr;
void* leftContext = nullptr;

// The context goes before the window it was made for. SDL counts subsystem starts, and the quit
// gives back the one Create took.
void CloseWindow(void* window, void* context) {
    if (context != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window != nullptr) SDL_DestroyWindow(AsWindow(window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Clearing both pointers makes a second call do nothing instead of freeing the pair twice.
void CloseLeftWindow() {
    if (leftWindow == nullptr && leftContext == nullptr) return;
    CloseWindow(leftWindow, leftContext);
    leftWindow = leftContext = nullptr;
}

// Letters and digits are mapped by their distance from the first one, so SDLK_c becomes KeyCode::A
// + 2. This needs A to Z and Num0 to Num9 to stay consecutive and in order in KeyCode.
KeyCode MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Num0) + (key - SDLK_0));
    switch (key) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    default: return KeyCode::Unknown;
    }
}

// Each of the three main buttons has its own pointer id, so two buttons held together act as two
// separate pointers.
std::int32_t MousePointerId(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_RIGHT: return MouseRightPointerId;
    case SDL_BUTTON_MIDDLE: return MouseMiddlePointerId;
    default: return MouseLeftPointerId;
    }
}

// The attributes are SDL's global state and are read when the context is created, so they must be
// set before that call, and each try overwrites the last one's. On failure the context is null and
// SDL_GetError still holds the reason for the caller.
bool TryContext(SDL_Window* window, bool gles, SDL_GLContext& context) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    context = SDL_GL_CreateContext(window);
    return context != nullptr;
}

} // namespace

// Returns nullptr with the reason in `error` on failure. On success the new context is current on
// the calling thread.
std::unique_ptr<SdlWindowPlatform> SdlWindowPlatform::Create(const WindowOptions& options, std::string& error) {
    // One window at a time: a left one is closed before the next is made.
    CloseLeftWindow();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = fmt::format("SDL video: {0}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlWindowPlatform> platform(new SdlWindowPlatform());
    platform->_driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";
    // Touches are touches: no mouse events made from them, no touch events made from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Makes Android's back button arrive as an SDLK_AC_BACK key event, which MapKey turns into
    // KeyCode::Back.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

    // These choose the window's pixel format, so they must be set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // With high DPI allowed, the drawable can have more pixels than the window has units;
    // RefreshSize works out the ratio.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.Hidden) flags |= SDL_WINDOW_HIDDEN;
    // A zero or negative size is raised to 1.
    const int width = std::max(1, options.Width), height = std::max(1, options.Height);

    // Ask for OpenGL ES 3.0 first (the phone's API), then desktop GL 3.3 core.
    SDL_GLContext context = nullptr;
    SDL_Window* window = nullptr;
    for (const bool gles : {true, false}) {
        // A fixed profile leaves one round: GlProfile::Es skips the desktop one, and
        // GlProfile::Desktop skips the ES one.
        if ((gles && options.Profile == GlProfile::Desktop) || (!gles && options.Profile == GlProfile::Es)) continue;
        // The profile can affect how SDL sets up the window itself, so it is set before the window
        // is made, and each try gets a window of its own.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags);
        if (window == nullptr) {
            error = fmt::format("SDL window: {0}", SDL_GetError());
            continue;
        }
        if (TryContext(window, gles, context)) {
            platform->_gles = gles;
            break;
        }
        // The message is taken before the window is destroyed, as later SDL calls may replace it.
        // When both tries fail, the second one's message is what the caller sees.
        error = fmt::format("GL context: {0}", SDL_GetError());
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (window == nullptr || context == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    platform->_window = window;
    platform->_context = context;
    SDL_GL_MakeCurrent(window, context);
    // An interval of -1 asks for adaptive sync, where a late frame is swapped at once. Drivers
    // without it return an error, and plain sync is used instead.
    if (options.VSync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.VSync) SDL_GL_SetSwapInterval(0);
    // SDL starts text input (and the IME) with the video system on desktops; an input field
    // turns it on while it edits.
    SDL_StopTextInput();
    platform->RefreshSize();
    // Starts the clock, so that the first BeginFrame measures from here and not from the counter's
    // own origin.
    platform->_lastCounter = SDL_GetPerformanceCounter();
    // Zero stands for measured time, and negative values are folded into it.
    platform->_fixedFrameSeconds = options.FixedFrameSeconds > 0.0 ? options.FixedFrameSeconds : 0.0;
    // A failed ES try may have left its message here although the desktop one then worked.
    error.clear();
    return platform;
}

// The window and the GL objects follow one flag, so that objects are left undeleted just when
// their context is left too.
void SdlWindowPlatform::LeaveWindowAtEnd(bool leave) noexcept {
    leaveWindow = leave;
    GlRenderBackend::LeaveObjectsAtEnd(leave);
}

// Must run while the context still exists. Before Install it does nothing; after it, the runtime
// given there must still be alive, as it is reached through the kept pointer, also from the
// destructor.
void SdlWindowPlatform::EndRun() {
    // The GL objects go with the context: hand the render system back to the null backend.
    if (_runtime == nullptr) return;
    if (auto system = RenderSystem::Find(*_runtime)) system->SetBackend(std::make_unique<NullRenderBackend>());
}

SdlWindowPlatform::~SdlWindowPlatform() {
    EndRun();
    if (leaveWindow) {
        // Only one pair can be left at a time, so an earlier one is closed before its pointers are
        // overwritten.
        CloseLeftWindow();
        leftWindow = _window;
        leftContext = _context;
        return;
    }
    CloseWindow(_window, _context);
}

void SdlWindowPlatform::Install(Runtime& runtime) {
    _runtime = &runtime;
    // The backend's constructor builds its shaders and needs a current context. If it throws, the
    // render system keeps the backend it had.
    SDL_GL_MakeCurrent(AsWindow(_window), static_cast<SDL_GLContext>(_context));
    auto backend = std::make_unique<GlRenderBackend>();
    Log::Info("Render: {0} through SDL's {1} driver, {2}x{3} pixels", backend->Description(), _driver, _drawableWidth,
              _drawableHeight);
    RenderSystem::For(runtime)->SetBackend(std::move(backend));
    Input::For(runtime);
}

// Run at the start and on each size change, as pointer positions and Screen depend on these
// numbers. A drawable 1280 pixels wide in a window of 640 units gives a ratio of 2; a window of
// width 0 gives 1.
void SdlWindowPlatform::RefreshSize() {
    SDL_GetWindowSize(AsWindow(_window), &_windowWidth, &_windowHeight);
    SDL_GL_GetDrawableSize(AsWindow(_window), &_drawableWidth, &_drawableHeight);
    const float ratio = _windowWidth > 0 ? static_cast<float>(_drawableWidth) / static_cast<float>(_windowWidth) : 1.0f;
    Screen::SetSize(_drawableWidth, _drawableHeight, ratio);
}

// Turns SDL's arbitrary finger ids into small ones that are used again after a lift: with 0 and 2
// held, a new finger gets 1. An unknown finger gives -100 unless `create` is set, which cannot
// clash with a real id as those start at 0. A new entry's position is zero until the caller fills
// it in.
std::int32_t SdlWindowPlatform::FingerPointerId(std::int64_t finger, bool create) {
    for (const Finger& f : _fingers)
        if (f.SdlId == finger) return f.PointerId;
    if (!create) return -100;
    // The smallest id no touching finger holds.
    std::int32_t id = 0;
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.PointerId == id; })) ++id;
    _fingers.push_back({finger, id, 0.0f, 0.0f});
    return id;
}

void SdlWindowPlatform::ReleaseFinger(std::int64_t finger) {
    std::erase_if(_fingers, [finger](const Finger& f) { return f.SdlId == finger; });
}

// Empties SDL's queue. After a quit event the remaining events are still handled before false is
// returned. Without a runtime there is no input to push to, but size changes are still taken in.
bool SdlWindowPlatform::PollEvents() {
    Runtime* runtime = _runtime != nullptr ? _runtime : Runtime::Current();
    Input* input = runtime != nullptr ? &Input::For(*runtime) : nullptr;
    const float ratio = Screen::PixelRatio();
    bool keepRunning = true;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        case SDL_QUIT: keepRunning = false; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (input) input->PushWindow({WindowEventKind::FocusGained});
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (input) {
                    // Pointers held while focus goes never see their up event: cancel them.
                    for (const Finger& f : _fingers)
                        input->PushPointer({f.PointerId, PointerPhase::Cancel, PointerKind::Touch, {f.X, f.Y}, {}});
                    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
                    for (Uint8 b : {Uint8(SDL_BUTTON_LEFT), Uint8(SDL_BUTTON_RIGHT), Uint8(SDL_BUTTON_MIDDLE)})
                        if (buttons & SDL_BUTTON(b))
                            input->PushPointer(
                                {MousePointerId(b), PointerPhase::Cancel, PointerKind::Mouse, {_mouseX, _mouseY}, {}});
                    // Sent after the cancels, so that a receiver sees its pointers end before the
                    // focus goes.
                    input->PushWindow({WindowEventKind::FocusLost});
                }
                // Later motion or lift events of these fingers find no entry and are dropped until
                // the finger touches down again.
                _fingers.clear();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: // also a browser tab going out of sight (visibilitychange)
                if (input) input->PushWindow({WindowEventKind::Minimized});
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                if (input) input->PushWindow({WindowEventKind::Restored});
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // Comes first so that the event carries the new size.
                RefreshSize();
                if (input) input->PushWindow({WindowEventKind::Resized, _drawableWidth, _drawableHeight});
                break;
            default: break;
            }
            break;
        // Mobile systems announce the move to the background as an application event; it is passed
        // on as the same Minimized event a window gives.
        case SDL_APP_WILLENTERBACKGROUND:
            if (input) input->PushWindow({WindowEventKind::Minimized});
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (input) input->PushWindow({WindowEventKind::Restored});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events that SDL makes from touches are skipped, since the finger events below
            // already report them.
            if (e.button.which == SDL_TOUCH_MOUSEID || !input) break;
            const float x = static_cast<float>(e.button.x) * ratio;
            // SDL counts y down from the top in window units. With a ratio of 2 and a drawable
            // height of 1200, a y of 100 becomes 1200 - 200 = 1000.
            const float y = static_cast<float>(_drawableHeight) - static_cast<float>(e.button.y) * ratio;
            const glm::vec2 delta(x - _mouseX, y - _mouseY);
            _mouseX = x;
            _mouseY = y;
            input->PushPointer({MousePointerId(e.button.button),
                                e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                PointerKind::Mouse,
                                {x, y},
                                delta});
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID || !input) break;
            const float x = static_cast<float>(e.motion.x) * ratio;
            const float y = static_cast<float>(_drawableHeight) - static_cast<float>(e.motion.y) * ratio;
            const glm::vec2 delta(x - _mouseX, y - _mouseY);
            _mouseX = x;
            _mouseY = y;
            // One motion becomes a Move for each held button, all with the same delta, so every
            // held pointer follows the mouse. With none of the three held it is a single Hover
            // under the left button's id.
            bool pressed = false;
            for (Uint8 b : {Uint8(SDL_BUTTON_LEFT), Uint8(SDL_BUTTON_RIGHT), Uint8(SDL_BUTTON_MIDDLE)}) {
                if (e.motion.state & SDL_BUTTON(b)) {
                    input->PushPointer({MousePointerId(b), PointerPhase::Move, PointerKind::Mouse, {x, y}, delta});
                    pressed = true;
                }
            }
            if (!pressed)
                input->PushPointer({MouseLeftPointerId, PointerPhase::Hover, PointerKind::Mouse, {x, y}, delta});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!input) break;
            const std::int64_t finger = e.tfinger.fingerId;
            // Only a touchdown may make an entry.
            const std::int32_t id = FingerPointerId(finger, e.type == SDL_FINGERDOWN);
            if (id == -100) break; // motion or lift of a finger that touched down before focus
            // Touch coordinates are fractions of the window with y down.
            const float x = e.tfinger.x * static_cast<float>(_drawableWidth);
            // On a drawable 800 pixels high, a fraction of 0.25 from the top becomes 0.75 * 800 =
            // 600 from the bottom.
            const float y = (1.0f - e.tfinger.y) * static_cast<float>(_drawableHeight);
            // The entry is sure to exist, because the id was found or made just above.
            auto it =
                std::find_if(_fingers.begin(), _fingers.end(), [finger](const Finger& f) { return f.SdlId == finger; });
            // A new finger has no earlier position; subtracting its zeroed entry would report a
            // jump from the corner.
            const glm::vec2 delta = e.type == SDL_FINGERDOWN ? glm::vec2(0.0f) : glm::vec2(x - it->X, y - it->Y);
            it->X = x;
            it->Y = y;
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
            input->PushPointer({id, phase, PointerKind::Touch, {x, y}, delta});
            // Erasing the entry invalidates `it` and frees the id, so this comes after the Up
            // event is pushed.
            if (e.type == SDL_FINGERUP) ReleaseFinger(finger);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Keys that MapKey does not know are still pushed, as KeyCode::Unknown, and held keys
            // arrive again with the repeat flag set.
            if (input) input->PushKey(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0);
            break;
        case SDL_TEXTINPUT:
            if (input) input->PushText(e.text.text);
            break;
        default: break;
        }
    }
    return keepRunning;
}

// Gives the seconds since the last call, or since Create for the first one. A fixed step, say
// 0.02, is returned however long the frame really took.
double SdlWindowPlatform::BeginFrame() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - _lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    _lastCounter = now;
    return _fixedFrameSeconds > 0.0 ? _fixedFrameSeconds : seconds;
}

// Shows what was drawn into the back buffer, so it must follow the frame's drawing. With sync on,
// it may wait for the display.
void SdlWindowPlatform::EndFrame() {
    SDL_GL_SwapWindow(AsWindow(_window));
}

} // namespace engine::render
