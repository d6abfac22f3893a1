#include "game/view/CameraController.hpp"

#include <glm/gtc/quaternion.hpp>

namespace zem::quellar::view {

// Replaces the rotation instead of accumulating: 10 followed by 10 leaves 10 degrees, with y and z
// at zero.
void CameraController::AddAngel(float angle) {
    Transform().SetRotation(glm::quat(glm::vec3(glm::radians(angle), 0.0f, 0.0f)));
}

} // namespace zem::quellar::view
