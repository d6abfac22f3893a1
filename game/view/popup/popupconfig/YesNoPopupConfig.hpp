#pragma once
// A question with "Yes" and "No"; the highlighted answer stands last.
#include "game/view/popup/popupconfig/PopupConfig.hpp"

namespace zem::quellar::view::popup::popupconfig {

class YesNoPopupConfig final : public PopupConfig {
public:
    explicit YesNoPopupConfig(bool highlightYes) : HighlightYes(highlightYes) {}

    bool HighlightYes;

    // Buttons: "Yes", "No"; with `highlightYes` "No", "Yes".
    static std::shared_ptr<zem::core::view::IPopupConfig> GetYesNoPopupConfig(std::string title, std::string question,
                                                                              bool highlightYes);

    std::shared_ptr<zem::core::view::IPopupResult> GetPopupResult() override;
};

} // namespace zem::quellar::view::popup::popupconfig
