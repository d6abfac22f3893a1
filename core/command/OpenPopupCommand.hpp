#pragma once
// Bound to OpenPopupSignal: turns the request into a PopupData and appends it to the
// project's PopupsQueue, where the popup mediator picks it up.
#include "core/command/BaseCommand.hpp"

namespace zem::core::model {
class PopupSystemDataModel;
} // namespace zem::core::model

namespace zem::core::view {
class OpenPopupSignal;
} // namespace zem::core::view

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
