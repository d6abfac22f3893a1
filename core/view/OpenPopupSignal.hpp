#pragma once
// The request to show a popup. ShowPopup is the one entry point: it fires the request
// leniently (nothing happens when no context declares the signal) and returns the promise that
// resolves with the pressed button. OpenPopupCommand queues the request at the bus's next tick.
#include "core/view/PopupData.hpp"
#include "engine/di/Fwd.hpp"

#include <memory>

namespace zem::core::view {

class OpenPopupSignal {
public:
    std::shared_ptr<IPopupConfig> PopupConfig;
    PopupResultPromise OnPopupComplete;

    // Any exception while firing is written to the log as an error and raised again.
    static PopupResultPromise ShowPopup(engine::di::SignalBus& signalBus, std::shared_ptr<IPopupConfig> popupConfig);
};

} // namespace zem::core::view
