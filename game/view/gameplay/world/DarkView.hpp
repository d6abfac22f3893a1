#pragma once
// No template of the game carries it yet: the darkness is the gameplay scene's own "Dark" block
// (content/scenes/GamePlaySceneLayout), not a pooled view. Kept as the marker view the authored
// templates may use for dark scenery.
#include "game/view/gameplay/world/BubbleView.hpp"

namespace zem::quellar::view {

// A marker view of dark scenery: ready at once, placed by whoever spawns it.
class DarkView : public BubbleView {
public:
    void Reinitialize(const zem::core::assets::FactoryObjectParamsPtr& assetParams,
                      const ReadyPromise& assetReadyPromise) override;
};

} // namespace zem::quellar::view
