#pragma once
// One pointer event as the input state machine passes it on.
//
// Not used by the game yet, and kept, with the InputStateMachineMediator it serves (see there).
#include <glm/glm.hpp>

namespace zem::core::fsm {

struct InputTriggerHandlerParams {
    // The position in the receiving element's coordinates.
    glm::vec2 Coord{0.0f};
    // The position on the screen, in pixels.
    glm::vec2 MousePosition{0.0f};
};

} // namespace zem::core::fsm
