#pragma once
// No template of the game carries it yet: the white allies are ally views of the Combined element,
// the starting bubble an IndestructibleAllyView. Kept as the marker view the authored templates may
// use for white scenery.
#include "game/view/gameplay/world/BubbleView.hpp"

namespace zem::quellar::view {

// A marker view of white scenery: ready at once, placed by whoever spawns it.
class WhiteView : public BubbleView {
public:
    void Reinitialize(const zem::core::assets::FactoryObjectParamsPtr& assetParams,
                      const ReadyPromise& assetReadyPromise) override;
};

} // namespace zem::quellar::view
