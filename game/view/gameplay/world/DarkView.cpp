/*
 * Resolves the ready promise immediately and ignores the spawn parameters, keeping no record from
 * them.
 */
#include "game/view/gameplay/world/DarkView.hpp"

namespace zem::quellar::view {

void DarkView::Reinitialize(const zem::core::assets::FactoryObjectParamsPtr& /*assetParams*/,
                            const ReadyPromise& assetReadyPromise) {
    assetReadyPromise.Resolve(this);
}

} // namespace zem::quellar::view
