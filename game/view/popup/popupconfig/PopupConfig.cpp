/*
 * Fills a configuration on behalf of the concrete factories, turning plain texts into button
 * objects.
 */
#include "game/view/popup/popupconfig/PopupConfig.hpp"

#include "game/view/popup/popupconfig/PopupButtonData.hpp"

namespace zem::quellar::view::popup::popupconfig {

std::shared_ptr<zem::core::view::IPopupConfig>
PopupConfig::PopulatedConfigInstance(std::shared_ptr<PopupConfig> popupConfig, std::string title,
                                     std::string description,
                                     const std::optional<std::vector<std::string>>& buttonsTexts) {
    popupConfig->SetTitle(std::move(title));
    popupConfig->SetDescription(std::move(description));
    zem::core::view::PopupButtonList buttons;
    if (buttonsTexts) {
        buttons.reserve(buttonsTexts->size());
        // Each text gets its own object, even when two texts are equal, because a button is
        // identified by its object and not by its caption.
        for (const std::string& text : *buttonsTexts)
            buttons.push_back(std::make_shared<PopupButtonData>(text, engine::render::Color(0.0f, 1.0f, 1.0f, 1.0f)));
    }
    // Runs without texts too, so an earlier list is replaced by an empty one.
    popupConfig->SetButtonData(std::move(buttons));
    return popupConfig;
}

} // namespace zem::quellar::view::popup::popupconfig
