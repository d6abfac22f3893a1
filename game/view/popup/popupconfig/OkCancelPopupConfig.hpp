#pragma once
// A message with "Ok" and "Cancel"; the highlighted answer stands last.
//
// Not used by the game yet: every question it asks is a yes/no one (YesNoPopupConfig). Kept as one
// of the popup system's dialog kinds, shown by the same dialog as the others;
// tests/game/view/popup/PopupConfigTest.cpp covers its buttons and result.
#include "game/view/popup/popupconfig/Fwd.hpp"
#include "game/view/popup/popupconfig/PopupConfig.hpp"

namespace zem::quellar::view::popup::popupconfig {

class OkCancelPopupConfig final : public PopupConfig {
public:
    explicit OkCancelPopupConfig(bool highlightOk) : HighlightOk(highlightOk) {}

    bool HighlightOk;

    // Buttons: "Ok", "Cancel"; with `hightLightOk` "Cancel", "Ok".
    static std::shared_ptr<zem::core::view::IPopupConfig> GetOkCancelPopupConfig(std::string title, std::string message,
                                                                                 bool hightLightOk);

    std::shared_ptr<zem::core::view::IPopupResult> GetPopupResult() override;
    // A fresh result with no button selected.
    std::shared_ptr<popupresult::OkCancelPopupResult> Result();
};

} // namespace zem::quellar::view::popup::popupconfig
