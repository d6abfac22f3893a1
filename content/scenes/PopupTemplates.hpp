#pragma once
// PopupTemplates: the authored dialog and button templates of the popup system, made once per
// run in the holder scene and named by the project settings (PopupDialogTemplate,
// PopupButtonTemplate). A dialog darkens the screen behind it, so the screen below takes no
// presses while it is shown, and shows a glowing panel with its title, message and a row of
// pill buttons in list order.
#include "game/installer/ProjectContextInstaller.hpp"

namespace zem::quellar::content {

class PopupTemplates {
public:
    // Fills the two template fields of `settings` that are still empty.
    static void Author(installer::ProjectContextInstaller::Settings& settings);

    static void BuildDialog(engine::GameObject& dialog);
    static void BuildButton(engine::GameObject& button);
};

} // namespace zem::quellar::content
