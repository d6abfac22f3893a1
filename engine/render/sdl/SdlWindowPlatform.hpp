#pragma once
// The platform with a window: an SDL2 window with an OpenGL ES 3.0 context (desktop GL 3.3
// core when ES cannot be had), high-DPI aware and vsynced, portrait 540 x 960 by default and
// resizable. Works without a display under SDL_VIDEODRIVER=offscreen (EGL).
//
// Its events become the runtime's input (Input.hpp): mouse buttons and touch fingers as
// pointer events with pointer ids (fingers numbered 0, 1, ... in touch order, each keeping its
// id until it lifts; the mouse events SDL synthesises from touches are dropped), keys (Escape,
// the Android back button, letters, digits, editing keys), typed text, and focus, minimise and
// resize. Positions are drawable pixels with the origin bottom-left. Closing the window ends
// the run.
#include "engine/render/IRenderBackend.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/runtime/IPlatform.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

enum class GlProfile : std::uint8_t {
    Auto, // OpenGL ES 3.0, else desktop GL 3.3 core
    Es, // OpenGL ES 3.0 only
    Desktop, // desktop GL 3.3 core only
};

struct WindowOptions {
    int Width = 540; // window points
    int Height = 960;
    std::string Title; // the window's caption, named by the program (empty: none)
    bool Resizable = true;
    bool VSync = true;
    bool Hidden = false; // no visible window (pictures only)
    GlProfile Profile = GlProfile::Auto;
    // When > 0, every frame steps this many seconds instead of the wall clock's time, so a
    // picture of frame N shows the same moment however loaded the machine is.
    double FixedFrameSeconds = 0.0;
};

class SdlWindowPlatform final : public IPlatform {
public:
    // The window with its context, or nullptr with `error` saying why (no display, no GL).
    static std::unique_ptr<SdlWindowPlatform> Create(const WindowOptions& options, std::string& error);
    ~SdlWindowPlatform() override;

    // With `leave`, a platform that goes leaves its window and GL context (and the GL objects in
    // it) to the process's end, which frees them at once, instead of the context's teardown
    // (llvmpipe's threads joined, every object deleted: 12-20 ms). For the program's own main,
    // whose process ends with the run; the next window this process makes closes a left one first.
    static void LeaveWindowAtEnd(bool leave) noexcept;
    SdlWindowPlatform(const SdlWindowPlatform&) = delete;
    SdlWindowPlatform& operator=(const SdlWindowPlatform&) = delete;

    // Gives `runtime`'s render system the GL backend and sends the window's input to its Input.
    // Call once, after the runtime took this platform. Throws engine::Error when the GL backend
    // cannot be built.
    void Install(Runtime& runtime);

    bool PollEvents() override;
    double BeginFrame() override;
    void EndFrame() override;
    bool IsHeadless() const override { return false; }
    // Hands the render system back to the null backend: the GL backend says its closing lines
    // (the run's render figures) and, when the window is left to the process's end, leaves its
    // objects to it.
    void EndRun() override;

    int DrawableWidth() const noexcept { return _drawableWidth; }
    int DrawableHeight() const noexcept { return _drawableHeight; }
    bool IsGles() const noexcept { return _gles; }
    const std::string& VideoDriver() const noexcept { return _driver; }

private:
    SdlWindowPlatform() = default;
    void RefreshSize();
    std::int32_t FingerPointerId(std::int64_t finger, bool create);
    void ReleaseFinger(std::int64_t finger);

    struct Finger {
        std::int64_t SdlId;
        std::int32_t PointerId;
        float X, Y;
    };

    void* _window = nullptr; // SDL_Window
    void* _context = nullptr; // SDL_GLContext
    Runtime* _runtime = nullptr;
    std::vector<Finger> _fingers;
    std::string _driver;
    std::uint64_t _lastCounter = 0;
    double _fixedFrameSeconds = 0.0;
    int _drawableWidth = 0, _drawableHeight = 0;
    int _windowWidth = 0, _windowHeight = 0;
    float _mouseX = 0.0f, _mouseY = 0.0f;
    bool _gles = false;
};

} // namespace engine::render
