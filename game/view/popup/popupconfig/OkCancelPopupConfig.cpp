/*
 * Builds the Ok/Cancel question, keeping the button order and the stored flag in agreement so that
 * the result can tell the two answers apart.
 */
#include "game/view/popup/popupconfig/OkCancelPopupConfig.hpp"

#include "game/view/popup/popupconfig/OkCancelPopupResult.hpp"

namespace zem::quellar::view::popup::popupconfig {

std::shared_ptr<zem::core::view::IPopupConfig>
OkCancelPopupConfig::GetOkCancelPopupConfig(std::string title, std::string message, bool hightLightOk) {
    std::vector<std::string> texts =
        hightLightOk ? std::vector<std::string>{"Cancel", "Ok"} : std::vector<std::string>{"Ok", "Cancel"};
    // The flag that chose the order goes into the configuration as well: true puts Ok at index 1,
    // and OkCancelPopupResult derives that index from HighlightOk alone.
    return PopulatedConfigInstance(std::make_shared<OkCancelPopupConfig>(hightLightOk), std::move(title),
                                   std::move(message), texts);
}

std::shared_ptr<zem::core::view::IPopupResult> OkCancelPopupConfig::GetPopupResult() {
    return std::make_shared<popupresult::OkCancelPopupResult>(shared_from_this());
}

std::shared_ptr<popupresult::OkCancelPopupResult> OkCancelPopupConfig::Result() {
    return std::dynamic_pointer_cast<popupresult::OkCancelPopupResult>(GetPopupResult());
}

} // namespace zem::quellar::view::popup::popupconfig
