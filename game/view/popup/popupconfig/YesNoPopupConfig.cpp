/*
 * Builds the yes/no question and the result bound to it, with one flag deciding the button order.
 */
#include "game/view/popup/popupconfig/YesNoPopupConfig.hpp"

#include "game/view/popup/popupconfig/YesNoPopupResult.hpp"

namespace zem::quellar::view::popup::popupconfig {

std::shared_ptr<zem::core::view::IPopupConfig>
YesNoPopupConfig::GetYesNoPopupConfig(std::string title, std::string question, bool highlightYes) {
    std::vector<std::string> texts =
        highlightYes ? std::vector<std::string>{"No", "Yes"} : std::vector<std::string>{"Yes", "No"};
    // The constructor must get the same flag: true lists No, Yes, and YesNoPopupResult then takes
    // index 1 as Yes because of HighlightYes.
    return PopulatedConfigInstance(std::make_shared<YesNoPopupConfig>(highlightYes), std::move(title),
                                   std::move(question), texts);
}

std::shared_ptr<zem::core::view::IPopupResult> YesNoPopupConfig::GetPopupResult() {
    return std::make_shared<popupresult::YesNoPopupResult>(shared_from_this());
}

} // namespace zem::quellar::view::popup::popupconfig
