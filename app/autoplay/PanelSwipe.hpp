#pragma once
// PanelSwipe: one swipe of the finger on the gameplay's input panel, over three frames as a
// hand makes it: down, a move along the aim, up. The direction is the world's (up is up on the
// screen too); the slingshot modes launch against the drag, so there the finger pulls back. The
// swipe is centred in the part of the panel the element buttons leave free, and always long
// enough to reach the level's full force, so only its direction counts.
#include "engine/runtime/Fwd.hpp"
#include "game/view/Fwd.hpp"

#include <glm/vec2.hpp>

#include <cstdint>

namespace app::autoplay {

class PanelSwipe {
public:
    enum class Stage : std::uint8_t { Idle, Down, Moved };

    // Puts the finger down; false when the panel cannot be read.
    bool Press(engine::Input& input, const zem::quellar::view::InputFacade& facade, glm::vec2 direction,
               bool slingshot);
    void Move(engine::Input& input, glm::vec2 direction);
    void Release(engine::Input& input, glm::vec2 direction);
    // Lifts the finger where it is (the level left play mid-swipe).
    void Cancel(engine::Input& input);

    Stage Current() const noexcept { return _stage; }

private:
    glm::vec2 Reach(glm::vec2 direction) const noexcept;

    Stage _stage = Stage::Idle;
    bool _slingshot = false;
    glm::vec2 _press{0.0f};
    glm::vec2 _finger{0.0f};
};

} // namespace app::autoplay
