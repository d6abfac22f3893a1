/*
 * Turns the index of the pressed button into a yes or a no with the help of the configuration the
 * result is bound to.
 */
#pragma once
// The answer to a YesNoPopupConfig. Which place is "Yes" follows the configuration's
// HighlightYes (the highlighted answer stands last).
#include "core/view/PopupResult.hpp"
#include "game/view/popup/popupconfig/YesNoPopupConfig.hpp"

namespace zem::quellar::view::popup::popupresult {

class YesNoPopupResult final : public zem::core::view::PopupResult {
public:
    using PopupResult::PopupResult;

    bool Yes() const { return Answered(true); }
    bool No() const { return Answered(false); }
    std::shared_ptr<popupconfig::YesNoPopupConfig> Config() const {
        // PopupConfig is the inherited member here, not the class of that name.
        return std::dynamic_pointer_cast<popupconfig::YesNoPopupConfig>(PopupConfig);
    }
    static std::shared_ptr<YesNoPopupResult> From(const std::shared_ptr<zem::core::view::IPopupResult>& result) {
        return std::dynamic_pointer_cast<YesNoPopupResult>(result);
    }

private:
    // With HighlightYes true, yesIndex is 1, so index 1 answers Yes and index 0 answers No. A
    // negative index or a null Config() makes both false, so a false Yes() does not by itself mean
    // No.
    bool Answered(bool yes) const {
        const auto config = Config();
        if (!config) return false;
        const int yesIndex = config->HighlightYes ? 1 : 0;
        const int index = SelectedIndex();
        return index >= 0 && index == (yes ? yesIndex : 1 - yesIndex);
    }
};

} // namespace zem::quellar::view::popup::popupresult
