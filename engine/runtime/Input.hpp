#pragma once
// The raw input of one Runtime. Producers (the window platform, or scripted tests and the
// autoplay player when headless) push events at any time; at the start of each frame
// (FramePhase::PlatformEvents, before any other hook there) the events pushed since the
// previous frame become the frame's events, and the key and pointer states follow them.
// Consumers (the UI event system, game code) read the frame's events and states during that
// frame. Events pushed during a frame belong to the next one.
//
// Made on first use (Input::For), owned by the runtime's frame hooks; Input::Current() is the
// input of the current runtime. Main thread only. Steady play allocates nothing: the event
// lists keep their capacity from frame to frame.
#include "engine/runtime/InputEvents.hpp"
#include "engine/rx/Subscription.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

class Input {
public:
    // Runs before every other PlatformEvents hook.
    static constexpr int HookOrder = -1000000;

    // The input of `runtime`, made (and hooked into its frame) on the first call.
    static Input& For(Runtime& runtime);
    static Input* Find(const Runtime& runtime);
    // The input of the current runtime; throws engine::Error when no runtime exists.
    static Input& Current();

    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- producers: queued for the next frame ---
    void PushPointer(const PointerEvent& event);
    void PushKey(KeyCode key, bool down, bool repeat = false);
    void PushText(std::string_view utf8);
    void PushWindow(const WindowEvent& event);

    // Makes the queued events the frame's events (the frame hook calls it).
    void BeginFrame();

    // --- this frame's events, in arrival order ---
    std::span<const PointerEvent> PointerEvents() const noexcept { return _framePointers; }
    std::span<const KeyEvent> KeyEvents() const noexcept { return _frameKeys; }
    // UTF-8 text typed since the previous frame.
    std::string_view TextInput() const noexcept { return _frameText; }
    std::span<const WindowEvent> WindowEvents() const noexcept { return _frameWindow; }

    // --- states after this frame's events ---
    // Held down now.
    bool GetKey(KeyCode key) const noexcept { return Flag(_held, key); }
    // Went down during this frame's events (auto-repeats do not count).
    bool GetKeyDown(KeyCode key) const noexcept { return Flag(_pressed, key); }
    // Went up during this frame's events.
    bool GetKeyUp(KeyCode key) const noexcept { return Flag(_released, key); }
    // "Back" in the game's sense: Escape or the Android back button went down this frame.
    bool BackPressed() const noexcept { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back); }

    bool HasFocus() const noexcept { return _focused; }
    bool IsMinimized() const noexcept { return _minimized; }

    // Pointers held down now (mouse buttons and fingers).
    std::size_t PressedPointerCount() const noexcept { return _pressedPointers.size(); }
    bool IsPointerPressed(std::int32_t pointerId) const noexcept;
    // Last known position of a pointer (pressed or, for the mouse, hovering); (0, 0) if unknown.
    glm::vec2 PointerPosition(std::int32_t pointerId) const noexcept;
    // Last position of the mouse (any button or hover).
    glm::vec2 MousePosition() const noexcept { return _mousePosition; }

private:
    using KeyFlags = std::array<bool, static_cast<std::size_t>(KeyCode::Count)>;
    struct PointerState {
        std::int32_t Id;
        glm::vec2 Position;
    };
    static bool Flag(const KeyFlags& flags, KeyCode key) noexcept {
        const auto index = static_cast<std::size_t>(key);
        return index < flags.size() && flags[index];
    }
    void Apply(const PointerEvent& event);
    void Apply(const KeyEvent& event);
    void Apply(const WindowEvent& event);

    std::vector<PointerEvent> _queuedPointers, _framePointers;
    std::vector<KeyEvent> _queuedKeys, _frameKeys;
    std::vector<WindowEvent> _queuedWindow, _frameWindow;
    std::string _queuedText, _frameText;
    KeyFlags _held{}, _pressed{}, _released{};
    std::vector<PointerState> _pressedPointers;
    glm::vec2 _mousePosition{0.0f};
    bool _focused = true;
    bool _minimized = false;
    Subscription _hook;
};

} // namespace engine
