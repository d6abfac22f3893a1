#pragma once
// The answer to a MessagePopupConfig: Ok when its one button was pressed.
//
// Not used by the game yet, and kept, with MessagePopupConfig (see there).
#include "core/view/PopupResult.hpp"
#include "game/view/popup/popupconfig/MessagePopupConfig.hpp"

namespace zem::quellar::view::popup::popupresult {

class MessagePopupResult final : public zem::core::view::PopupResult {
public:
    using PopupResult::PopupResult;

    bool Ok() const { return SelectedIndex() == 0; }
    // The configuration as its own class; null when it is of another class.
    std::shared_ptr<popupconfig::MessagePopupConfig> Config() const {
        return std::dynamic_pointer_cast<popupconfig::MessagePopupConfig>(PopupConfig);
    }
    // `result` as this class; null when it is another kind of answer.
    static std::shared_ptr<MessagePopupResult> From(const std::shared_ptr<zem::core::view::IPopupResult>& result) {
        return std::dynamic_pointer_cast<MessagePopupResult>(result);
    }
};

} // namespace zem::quellar::view::popup::popupresult
