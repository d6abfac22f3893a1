#include "core/view/OpenPopupSignal.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/di/SignalBus.hpp"

#include <exception>
#include <utility>

namespace zem::core::view {

PopupResultPromise OpenPopupSignal::ShowPopup(engine::di::SignalBus& signalBus,
                                              std::shared_ptr<IPopupConfig> popupConfig) {
    // The one entry point of every popup request (the mediators' and the commands'), so the
    // failure is written here, once, whoever asked; the caller still gets it.
    try {
        OpenPopupSignal signal;
        signal.OnPopupComplete = PopupResultPromise::Create();
        signal.PopupConfig = std::move(popupConfig);
        PopupResultPromise result = signal.OnPopupComplete;
        signalBus.TryFire(std::move(signal));
        return result;
    } catch (...) {
        engine::Log::Error("OpenPopupSignal.ShowPopup: {0}", engine::MakeError(std::current_exception())->FullText());
        throw;
    }
}

} // namespace zem::core::view
