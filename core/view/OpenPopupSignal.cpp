#include "core/view/OpenPopupSignal.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/di/SignalBus.hpp"

#include <exception>
#include <utility>

namespace zem::core::view {

PopupResultPromise OpenPopupSignal::ShowPopup(engine::di::SignalBus& signalBus, std::shared_ptr<IPopupConfig> popupConfig) {
    try {
        OpenPopupSignal signal;
        signal.OnPopupComplete = PopupResultPromise::Create();
        signal.PopupConfig = std::move(popupConfig);
        PopupResultPromise result = signal.OnPopupComplete;
        signalBus.TryFire(std::move(signal));
        return result;
    } catch (...) {
        engine::Log::Error("OpenPopupSignal.ShowPopup: " + engine::MakeError(std::current_exception())->FullText());
        throw;
    }
}

} // namespace zem::core::view
