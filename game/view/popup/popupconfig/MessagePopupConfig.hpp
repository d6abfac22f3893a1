#pragma once
// A message with one "Ok" button.
#include "game/view/popup/popupconfig/PopupConfig.hpp"
#include "game/view/popup/popupresult/Fwd.hpp"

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
