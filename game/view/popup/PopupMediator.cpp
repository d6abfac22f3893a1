#include "game/view/popup/PopupMediator.hpp"

#include "engine/base/Log.hpp"
#include "engine/di/SignalBus.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/signal/AppReviewSignal.hpp"
#include "game/view/popup/PopupView.hpp"
#include "game/view/popup/RateMeDialogView.hpp"

#include <vector>

namespace zem::quellar::view::popup {

void PopupMediator::Initialize() {
    Mediator::Initialize();
    // A copy: a dialog's spawn must not see the list change under it.
    std::vector<zem::core::view::PopupDataPtr> waiting;
    for (std::size_t i = 0; i < _popupSystemDataModel.PopupsQueue.Count(); ++i)
        waiting.push_back(_popupSystemDataModel.PopupsQueue[i]);
    for (const auto& popupData : waiting) CreatePopup(popupData);
    _disposables.Add(_adsMediation.BannerHeight.Subscribe([this](float height) { _view.SetBottom(height); }));
    _popupSystemDataModel.PopupsQueue.Clear();
    // The rating request shows the rating dialog. Made on the scene's bus and not kept in the
    // disposables: it ends with the bus.
    Signals
        .Subscribe<installer::AppReviewSignal>([this](const installer::AppReviewSignal&) {
            if (_view.RateMeDialogView != nullptr)
                _view.RateMeDialogView->Show();
            else
                engine::Log::Error("PopupMediator: the popup scene has no rating dialog to show");
        })
        .Detach();
    _disposables.Add(_popupSystemDataModel.PopupsQueue.ObserveAdd(
        [this](const engine::CollectionAddEvent<zem::core::view::PopupDataPtr>& addEvent) {
            OnPopupEnqueue(addEvent);
        }));
}

void PopupMediator::OnPopupEnqueue(const engine::CollectionAddEvent<zem::core::view::PopupDataPtr>& addEvent) {
    // Held here: removing it from the list ends the list's own reference.
    const zem::core::view::PopupDataPtr popupData = addEvent.Value;
    CreatePopup(popupData);
    _popupSystemDataModel.PopupsQueue.Remove(popupData);
}

PopupDialogFacade* PopupMediator::CreatePopup(const zem::core::view::PopupDataPtr& popupData) {
    return _popupDialogFactory.Create(popupData);
}

} // namespace zem::quellar::view::popup
