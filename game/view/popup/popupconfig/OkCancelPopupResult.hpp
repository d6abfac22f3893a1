#pragma once
// The answer to an OkCancelPopupConfig. Which place is "Ok" follows the configuration's
// HighlightOk (the highlighted answer stands last).
//
// Not used by the game yet, and kept, with OkCancelPopupConfig (see there).
#include "core/view/PopupResult.hpp"
#include "game/view/popup/popupconfig/OkCancelPopupConfig.hpp"

namespace zem::quellar::view::popup::popupresult {

class OkCancelPopupResult final : public zem::core::view::PopupResult {
public:
    using PopupResult::PopupResult;

    bool Ok() const { return Answered(true); }
    bool Cancel() const { return Answered(false); }
    std::shared_ptr<popupconfig::OkCancelPopupConfig> Config() const {
        return std::dynamic_pointer_cast<popupconfig::OkCancelPopupConfig>(PopupConfig);
    }
    static std::shared_ptr<OkCancelPopupResult> From(const std::shared_ptr<zem::core::view::IPopupResult>& result) {
        return std::dynamic_pointer_cast<OkCancelPopupResult>(result);
    }

private:
    bool Answered(bool ok) const {
        const auto config = Config();
        if (!config) return false;
        const int okIndex = config->HighlightOk ? 1 : 0;
        const int index = SelectedIndex();
        return index >= 0 && index == (ok ? okIndex : 1 - okIndex);
    }
};

} // namespace zem::quellar::view::popup::popupresult
