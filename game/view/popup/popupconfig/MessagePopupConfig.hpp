#pragma once
// A message with one "Ok" button.
//
// Not used by the game yet: every question it asks is a yes/no one (YesNoPopupConfig). Kept as one
// of the popup system's dialog kinds, shown by the same dialog as the others;
// tests/game/view/popup/PopupConfigTest.cpp covers its button and result.
#include "game/view/popup/popupconfig/Fwd.hpp"
#include "game/view/popup/popupconfig/PopupConfig.hpp"

namespace zem::quellar::view::popup::popupconfig {

class MessagePopupConfig final : public PopupConfig {
public:
    MessagePopupConfig() = default;

    // Buttons: "Ok".
    static std::shared_ptr<zem::core::view::IPopupConfig> GetMessagePopupConfig(std::string title, std::string message);

    std::shared_ptr<zem::core::view::IPopupResult> GetPopupResult() override;
    // A fresh result with no button selected.
    std::shared_ptr<popupresult::MessagePopupResult> Result();
};

} // namespace zem::quellar::view::popup::popupconfig
