/*
 * Builds the three-button rating question and the result object that reads the pressed button by
 * its place.
 */
#include "game/view/popup/popupconfig/AppReviewPopupConfig.hpp"

#include "game/view/popup/popupconfig/AppReviewPopupResult.hpp"

namespace zem::quellar::view::popup::popupconfig {

std::shared_ptr<zem::core::view::IPopupConfig>
AppReviewPopupConfig::GetAppReviewPopupConfig(std::string title, std::string question, bool /*highlightYes*/) {
    // The order is a contract with AppReviewPopupResult, which reads index 0 as Never, 1 as Later
    // and 2 as Yes.
    return PopulatedConfigInstance(std::make_shared<AppReviewPopupConfig>(), std::move(title), std::move(question),
                                   std::vector<std::string>{"Never", "Later", "Yes"});
}

std::shared_ptr<zem::core::view::IPopupResult> AppReviewPopupConfig::GetPopupResult() {
    return std::make_shared<popupresult::AppReviewPopupResult>(shared_from_this());
}

} // namespace zem::quellar::view::popup::popupconfig
