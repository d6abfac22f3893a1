/*
 * Resolves the spawn promise at once and ignores the parameters, so no position is set here.
 */
#include "game/view/gameplay/world/WhiteView.hpp"

namespace zem::quellar::view {

void WhiteView::Reinitialize(const zem::core::assets::FactoryObjectParamsPtr& /*assetParams*/,
                             const ReadyPromise& assetReadyPromise) {
    assetReadyPromise.Resolve(this);
}

} // namespace zem::quellar::view
