#pragma once
// The answer to an AppReviewPopupConfig: "Never", "Later" or "Yes" by place.
//
// Not used by the game yet, and kept, with AppReviewPopupConfig (see there).
#include "core/view/PopupResult.hpp"
#include "game/view/popup/popupconfig/AppReviewPopupConfig.hpp"

namespace zem::quellar::view::popup::popupresult {

class AppReviewPopupResult final : public zem::core::view::PopupResult {
public:
    using PopupResult::PopupResult;

    bool Never() const { return SelectedIndex() == 0; }
    bool Later() const { return SelectedIndex() == 1; }
    bool Yes() const { return SelectedIndex() == 2; }
    std::shared_ptr<popupconfig::AppReviewPopupConfig> Config() const {
        return std::dynamic_pointer_cast<popupconfig::AppReviewPopupConfig>(PopupConfig);
    }
    static std::shared_ptr<AppReviewPopupResult> From(const std::shared_ptr<zem::core::view::IPopupResult>& result) {
        return std::dynamic_pointer_cast<AppReviewPopupResult>(result);
    }
};

} // namespace zem::quellar::view::popup::popupresult
