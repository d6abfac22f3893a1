#pragma once
// The rating question with "Never", "Later" and "Yes".
//
// Not used by the game yet: only AppReviewCommand shows it, and the game does not run that command
// (the rating goes through the rating dialog). Kept with that command (see there).
#include "game/view/popup/popupconfig/PopupConfig.hpp"

namespace zem::quellar::view::popup::popupconfig {

class AppReviewPopupConfig final : public PopupConfig {
public:
    AppReviewPopupConfig() = default;

    // Buttons: "Never", "Later", "Yes", whatever `highlightYes` says.
    static std::shared_ptr<zem::core::view::IPopupConfig>
    GetAppReviewPopupConfig(std::string title, std::string question, bool highlightYes);

    std::shared_ptr<zem::core::view::IPopupResult> GetPopupResult() override;
};

} // namespace zem::quellar::view::popup::popupconfig
