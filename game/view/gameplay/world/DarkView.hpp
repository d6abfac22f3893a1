#pragma once
#include "game/view/gameplay/world/BubbleView.hpp"

namespace zem::quellar::view {

// A marker view of dark scenery: ready at once, placed by whoever spawns it.
class DarkView : public BubbleView {
public:
    void Reinitialize(const zem::core::assets::FactoryObjectParamsPtr& assetParams,
                      const ReadyPromise& assetReadyPromise) override;
};

} // namespace zem::quellar::view
