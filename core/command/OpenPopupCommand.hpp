#pragma once
// Bound to OpenPopupSignal: turns the request into a PopupData and appends it to the
// project's PopupsQueue, where the popup mediator picks it up.
#include "core/command/BaseCommand.hpp"
#include "core/model/Fwd.hpp"
#include "core/view/Fwd.hpp"

namespace zem::core::command {

class OpenPopupCommand : public BaseCommand {
public:
    using Inject = engine::di::Deps<engine::di::SignalBus, model::PopupSystemDataModel>;

    OpenPopupCommand(engine::di::SignalBus& signals, model::PopupSystemDataModel& popupSystemDataModel)
        : BaseCommand(signals),
          _popupSystemDataModel(popupSystemDataModel) {}

    void Execute(view::OpenPopupSignal& openPopupSignalParams);

private:
    model::PopupSystemDataModel& _popupSystemDataModel;
};

} // namespace zem::core::command
