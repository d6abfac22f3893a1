#pragma once
// One popup request: what to show and the promise its answer settles. The object itself is the
// identity of the dialog shown for it (registries key on its address), so it travels as a
// shared pointer.
#include "core/view/IPopupConfig.hpp"
#include "core/view/IPopupResult.hpp"
#include "engine/promise/Promise.hpp"

#include <memory>

namespace zem::core::view {

using PopupResultPtr = std::shared_ptr<IPopupResult>;
using PopupResultPromise = engine::Promise<PopupResultPtr>;

class PopupData {
public:
    PopupData(std::shared_ptr<IPopupConfig> popupConfig, PopupResultPromise onPopupComplete)
        : PopupConfig(std::move(popupConfig)),
          OnPopupComplete(std::move(onPopupComplete)) {}

    std::shared_ptr<IPopupConfig> PopupConfig;
    // Pending until a button of this dialog is pressed.
    PopupResultPromise OnPopupComplete;
};

using PopupDataPtr = std::shared_ptr<PopupData>;

} // namespace zem::core::view
