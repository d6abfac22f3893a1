/*
 * Turns an open-popup signal into a PopupData that carries its config and completion on
 * PopupsQueue; the command itself neither shows the popup nor settles the completion.
 */
#include "core/command/OpenPopupCommand.hpp"

#include "core/model/PopupSystemDataModel.hpp"
#include "core/view/OpenPopupSignal.hpp"

#include <memory>

namespace zem::core::command {

void OpenPopupCommand::Execute(view::OpenPopupSignal& openPopupSignalParams) {
    _popupSystemDataModel.PopupsQueue.Add(
        std::make_shared<view::PopupData>(openPopupSignalParams.PopupConfig, openPopupSignalParams.OnPopupComplete));
}

} // namespace zem::core::command
