/*
 * Turns the current level's force limit, camera size and vertical range into a downward gravity
 * vector, through a subscription that Construct opens and OnDestroy disposes.
 */
#include "content/scenes/LevelGravity.hpp"

#include "content/scenes/GamePlayPhysics.hpp"
#include "engine/physics/Physics.hpp"
#include "game/model/remote/RemoteDataModel.hpp"

namespace zem::quellar::content {

void LevelGravity::Construct(model::remote::RemoteDataModel& remoteDataModel) {
    _level = remoteDataModel.CurrentLevel.Subscribe([](const model::data::LevelDataPtr& level) {
        // With no level set, the world keeps the gravity it had.
        if (level == nullptr) return;
        const float g = GamePlayPhysics::GravityFor(level->ForceLimit, level->CameraSize, level->VerticalRangeMax);
        engine::physics::Physics::SetGravity({0.0f, -g, 0.0f});
    });
}

void LevelGravity::OnDestroy() {
    _level.Dispose();
}

} // namespace zem::quellar::content
