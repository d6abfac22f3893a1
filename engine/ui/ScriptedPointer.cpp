/*
 * Turns scripted gestures into pointer, key and text events pushed into the Input given at
 * construction. Every pointer call ends in Push, which remembers the last position of each pointer
 * id and derives the event's delta from it. Entries stay after an up or cancel, so a later call
 * without a position can still use them.
 */
#include "engine/ui/ScriptedPointer.hpp"

#include "engine/runtime/Input.hpp"

#include <algorithm>

namespace engine::ui {

ScriptedPointer::ScriptedPointer(Input& input, PointerKind kind) : _input(input), _kind(kind) {}

// An id that has never been pushed yields (0, 0), which is also where a position-less Up or Cancel
// for it lands.
glm::vec2 ScriptedPointer::LastPosition(std::int32_t pointerId) const {
    for (const Last& last : _last)
        if (last.Id == pointerId) return last.Position;
    return glm::vec2(0.0f);
}

void ScriptedPointer::Push(std::int32_t pointerId, PointerPhase phase, const glm::vec2& position) {
    auto it = std::find_if(_last.begin(), _last.end(), [&](const Last& l) { return l.Id == pointerId; });
    glm::vec2 delta{0.0f};
    if (it != _last.end()) {
        // A new press starts with zero delta, wherever the pointer was last. Down at (10, 10) and
        // then a move to (15, 10) gives (5, 0).
        if (phase != PointerPhase::Down) delta = position - it->Position;
        it->Position = position;
    } else {
        _last.push_back({pointerId, position});
    }
    PointerEvent event;
    event.PointerId = pointerId;
    event.Phase = phase;
    event.Kind = _kind;
    event.Position = position;
    event.Delta = delta;
    _input.PushPointer(event);
}

void ScriptedPointer::Down(std::int32_t pointerId, const glm::vec2& position) {
    Push(pointerId, PointerPhase::Down, position);
}

void ScriptedPointer::MoveTo(std::int32_t pointerId, const glm::vec2& position) {
    Push(pointerId, PointerPhase::Move, position);
}

void ScriptedPointer::Up(std::int32_t pointerId, const glm::vec2& position) {
    Push(pointerId, PointerPhase::Up, position);
}

void ScriptedPointer::Up(std::int32_t pointerId) {
    Push(pointerId, PointerPhase::Up, LastPosition(pointerId));
}

void ScriptedPointer::Cancel(std::int32_t pointerId) {
    Push(pointerId, PointerPhase::Cancel, LastPosition(pointerId));
}

void ScriptedPointer::Hover(const glm::vec2& position) {
    const PointerKind kind = _kind;
    // Push stamps events with the current kind, so it is switched for this one event and then put
    // back.
    _kind = PointerKind::Mouse;
    Push(MouseLeftPointerId, PointerPhase::Hover, position);
    _kind = kind;
}

void ScriptedPointer::Drag(std::int32_t pointerId, const glm::vec2& from, const glm::vec2& to, int steps) {
    Down(pointerId, from);
    // At least one move reaches the end point, so the final Up has zero delta. With 4 steps from x
    // = 0 to 100 the moves land on 25, 50, 75 and 100.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i)
        MoveTo(pointerId, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Up(pointerId, to);
}

void ScriptedPointer::Tap(std::int32_t pointerId, const glm::vec2& position) {
    Down(pointerId, position);
    Up(pointerId, position);
}

void ScriptedPointer::Key(KeyCode key) {
    _input.PushKey(key, true);
    _input.PushKey(key, false);
}

void ScriptedPointer::Type(std::string_view utf8) {
    _input.PushText(utf8);
}

} // namespace engine::ui
