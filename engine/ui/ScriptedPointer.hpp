#pragma once
// Scripted pointer and key input for the headless runtime: tests push the same events a window
// would, through the runtime's Input (the autoplay player pushes its own into Input, from
// app/autoplay/PanelSwipe). Each pointer's moves carry the
// delta from its previous position. Events land in the next frame.
#include "engine/runtime/Fwd.hpp"
#include "engine/runtime/InputEvents.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::ui {

class ScriptedPointer {
public:
    explicit ScriptedPointer(Input& input, PointerKind kind = PointerKind::Touch);

    void Down(std::int32_t pointerId, const glm::vec2& position);
    void MoveTo(std::int32_t pointerId, const glm::vec2& position);
    void Up(std::int32_t pointerId, const glm::vec2& position);
    void Up(std::int32_t pointerId);
    void Cancel(std::int32_t pointerId);
    // A mouse move without buttons (PointerPhase::Hover, the left mouse pointer id).
    void Hover(const glm::vec2& position);
    // Down at `from`, `steps` moves to `to`, up at `to`, all pushed at once.
    void Drag(std::int32_t pointerId, const glm::vec2& from, const glm::vec2& to, int steps = 4);
    void Tap(std::int32_t pointerId, const glm::vec2& position);

    void Key(KeyCode key);
    void Type(std::string_view utf8);

    glm::vec2 LastPosition(std::int32_t pointerId) const;

private:
    void Push(std::int32_t pointerId, PointerPhase phase, const glm::vec2& position);

    struct Last {
        std::int32_t Id;
        glm::vec2 Position;
    };
    Input& _input;
    PointerKind _kind;
    std::vector<Last> _last;
};

} // namespace engine::ui
