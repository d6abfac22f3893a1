/*
 * Reads the current level's camera size each time the object is enabled and scales it evenly on
 * all axes.
 */
#include "content/scenes/LevelScale.hpp"

#include "engine/runtime/Transform.hpp"
#include "game/model/BubbleFlight.hpp"
#include "game/model/remote/RemoteDataModel.hpp"

namespace zem::quellar::content {

void LevelScale::Construct(model::remote::RemoteDataModel& remoteDataModel) {
    _remoteDataModel = &remoteDataModel;
}

float LevelScale::Factor(float cameraSize) noexcept {
    return model::BubbleFlight::LevelScale(cameraSize);
}

void LevelScale::OnEnable() {
    // A factor of 1 leaves the object at BaseScale when Construct has not run or no level is set.
    float factor = 1.0f;
    if (_remoteDataModel != nullptr)
        if (const auto& level = _remoteDataModel->CurrentLevel.Value()) factor = Factor(level->CameraSize);
    Transform().SetLocalScale(glm::vec3(BaseScale * factor));
}

} // namespace zem::quellar::content
