#include "core/view/OpenPopupSignal.hpp"

#include "engine/di/SignalBus.hpp"

#include <exception>
#include <utility>

namespace zem::core::view {

PopupResultPromise OpenPopupSignal::ShowPopup(engine::di::SignalBus& signalBus,
                                              std::shared_ptr<IPopupConfig> popupConfig) {
    // A failure to fire is thrown on without a line of its own: the caller (the mediator's
    // ShowPopup, a command) logs it once.
    OpenPopupSignal signal;
    signal.OnPopupComplete = PopupResultPromise::Create();
    signal.PopupConfig = std::move(popupConfig);
    PopupResultPromise result = signal.OnPopupComplete;
    signalBus.TryFire(std::move(signal));
    return result;
}

} // namespace zem::core::view
