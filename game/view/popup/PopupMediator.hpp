#pragma once
// PopupMediator: the logic of the popup scene, which the boot loads once and keeps for the run.
// Every request in the project's PopupsQueue gets its own dialog at once (those made before the
// scene was up when it starts, in request order), and leaves the queue; several dialogs may be
// shown together. The dialog area follows the banner's height.
#include "core/model/PopupSystemDataModel.hpp"
#include "core/view/Mediator.hpp"
#include "engine/di/Deps.hpp"
#include "engine/rx/ReactiveCollection.hpp"
#include "game/manager/Fwd.hpp"
#include "game/view/popup/Fwd.hpp"
#include "game/view/popup/PopupDialogFacade.hpp"

namespace zem::quellar::view::popup {

class PopupMediator final : public zem::core::view::Mediator {
public:
    using Inject = engine::di::Deps<engine::di::SignalBus, PopupView, zem::core::model::PopupSystemDataModel,
                                    PopupDialogFacade::Factory, manager::AdsMediation>;

    PopupMediator(engine::di::SignalBus& signals, PopupView& view,
                  zem::core::model::PopupSystemDataModel& popupSystemDataModel,
                  PopupDialogFacade::Factory& popupDialogFactory, manager::AdsMediation& adsMediation)
        : Mediator(signals),
          _view(view),
          _popupSystemDataModel(popupSystemDataModel),
          _popupDialogFactory(popupDialogFactory),
          _adsMediation(adsMediation) {}

    // Shows the waiting requests, follows the banner height, empties the queue and takes each
    // later request as it is added.
    void Initialize() override;
    void OnPopupEnqueue(const engine::CollectionAddEvent<zem::core::view::PopupDataPtr>& addEvent);
    PopupDialogFacade* CreatePopup(const zem::core::view::PopupDataPtr& popupData);

private:
    PopupView& _view;
    zem::core::model::PopupSystemDataModel& _popupSystemDataModel;
    PopupDialogFacade::Factory& _popupDialogFactory;
    manager::AdsMediation& _adsMediation;
};

} // namespace zem::quellar::view::popup
