#pragma once
// LevelGravity: sets the physics world's gravity for the level being played (GamePlayPhysics::
// GravityFor), whenever the current level changes while the gameplay scene is open.
#include "engine/runtime/Component.hpp"
#include "engine/rx/Subscription.hpp"
#include "game/model/remote/Fwd.hpp"

namespace zem::quellar::content {

class LevelGravity final : public engine::Component {
public:
    void Construct(model::remote::RemoteDataModel& remoteDataModel);
    void OnDestroy() override;

private:
    engine::Subscription _level;
};

} // namespace zem::quellar::content
