#pragma once
// InputLog: the recorded-input file, one JSON object per line (the README lists the names).
// Positions are window points with the origin at the window's top-left corner; `frame` counts
// the run's frames from 0, and an event of frame N is what the game received at the start of
// frame N. The lines:
//   {"frame":0,"type":"window","w":540,"h":960}            the window's size (first line; again on a resize)
//   {"frame":120,"type":"down","id":0,"x":270.0,"y":880.0}  also "move", "up", "cancel", "hover"
//   {"frame":130,"type":"key","key":"2","down":true}
//   {"frame":200,"type":"focus","on":false}
//   {"frame":210,"type":"minimized","on":true}
//   {"frame":220,"type":"text","text":"abc"}
// Pointer ids: fingers 0, 1, ... in touch order, the mouse buttons -1 (left), -2 (right), -3.
#include "engine/runtime/InputEvents.hpp"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct InputLine {
    enum class Type : std::uint8_t { Window, Down, Move, Up, Cancel, Hover, Key, Focus, Minimized, Text };

    std::int64_t Frame = 0;
    Type Kind = Type::Window;
    std::int32_t Id = 0; // pointers
    glm::vec2 Position{0.0f}; // pointers, window points from the top left
    engine::KeyCode Key = engine::KeyCode::Unknown;
    bool On = false; // key down, focus on, minimized
    std::int32_t Width = 0, Height = 0; // window, points
    std::string Text; // typed text (UTF-8)
};

class InputLog {
public:
    // What a line may hold; anything else is refused with the line's number rather than wrapped
    // or rounded into an ordinary value. Frames go up to some 500 years at 60 a second, windows
    // up to --window's largest side, pointer ids from the mouse's -3 through int32, points to a
    // million either way of the window.
    static constexpr std::int64_t MaxFrame = 1'000'000'000'000;
    static constexpr std::int32_t MaxWindowSide = 16384;
    static constexpr std::int32_t MinPointerId = -3;
    static constexpr double MaxCoordinate = 1.0e6;

    // The compact JSON line (without the newline).
    static std::string Format(const InputLine& line);
    // One line of the file; nullopt with `error` naming what is wrong (also a line nesting deeper
    // than engine::MaxJsonDepth).
    static std::optional<InputLine> Parse(std::string_view text, std::string& error);

    // "A".."Z", "0".."9", "Escape", "Back", "Return", "Backspace", "Delete", "Tab", "Space",
    // "Left", "Right", "Up", "Down", "Home", "End"; "Unknown" for the rest.
    static std::string_view KeyName(engine::KeyCode key) noexcept;
    static std::optional<engine::KeyCode> KeyFromName(std::string_view name) noexcept;
};

} // namespace app
