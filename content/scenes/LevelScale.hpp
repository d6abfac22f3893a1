#pragma once
// LevelScale: sizes its object for the level being played. Later levels show more of the shaft
// (a larger camera size) and space their allies wider; allies, hurdles and the bubble's look grow
// with the camera size, so they keep their size on screen and an ally's catch volume keeps pace
// with the distance a jump has to cover (GamePlayPhysics). Applied whenever the object comes
// alive: a pooled ally or hurdle at each spawn, the bubble's look at each show.
#include "engine/runtime/Component.hpp"
#include "game/model/remote/Fwd.hpp"

namespace zem::quellar::content {

class LevelScale final : public engine::Component {
public:
    // The size at the first level's camera size.
    float BaseScale = 1.0f;

    void Construct(model::remote::RemoteDataModel& remoteDataModel);
    void OnEnable() override;

    // max(1, cameraSize / the first level's camera size).
    static float Factor(float cameraSize) noexcept;

private:
    model::remote::RemoteDataModel* _remoteDataModel = nullptr;
};

} // namespace zem::quellar::content
