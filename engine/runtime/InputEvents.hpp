#pragma once
// Raw input as the platform delivers it: pointer events (mouse and touch fingers, each with its
// own pointer id), keys, text typed and window state. Positions are screen pixels with the
// origin at the bottom-left corner, y growing upwards (the cameras' screen convention).
#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

// Pointer ids: the mouse buttons have negative ids (left -1, right -2, middle -3); touch
// fingers get 0, 1, 2, ... in the order they touch down, and keep their id until they lift.
inline constexpr std::int32_t MouseLeftPointerId = -1;
inline constexpr std::int32_t MouseRightPointerId = -2;
inline constexpr std::int32_t MouseMiddlePointerId = -3;

enum class PointerPhase : std::uint8_t {
    Down,
    Move, // a pressed pointer moved (mouse moves without a button are Hover)
    Up,
    Cancel, // the platform took the pointer away (focus lost): treat as up without a click
    Hover, // the mouse moved with no button held (pointer id MouseLeftPointerId)
};

enum class PointerKind : std::uint8_t { Mouse, Touch };

struct PointerEvent {
    std::int32_t PointerId = MouseLeftPointerId;
    PointerPhase Phase = PointerPhase::Down;
    PointerKind Kind = PointerKind::Mouse;
    glm::vec2 Position{0.0f}; // screen pixels, bottom-left origin
    glm::vec2 Delta{0.0f}; // movement since this pointer's previous event
};

// The keys the engine names. Others arrive as Unknown (text still comes as TextInput).
enum class KeyCode : std::uint16_t {
    Unknown = 0,
    Escape,
    Back, // the Android back button
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Count
};

struct KeyEvent {
    KeyCode Key = KeyCode::Unknown;
    bool Down = true;
    bool Repeat = false; // an auto-repeat of a held key
};

enum class WindowEventKind : std::uint8_t { FocusGained, FocusLost, Minimized, Restored, Resized };

struct WindowEvent {
    WindowEventKind Kind = WindowEventKind::FocusGained;
    std::int32_t Width = 0; // Resized: the new drawable size in pixels
    std::int32_t Height = 0;
};

} // namespace engine
