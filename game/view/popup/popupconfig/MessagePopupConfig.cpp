/*
 * Builds a one-button message and its result, offered either through the general interface or as
 * its own class.
 */
#include "game/view/popup/popupconfig/MessagePopupConfig.hpp"

#include "game/view/popup/popupconfig/MessagePopupResult.hpp"

namespace zem::quellar::view::popup::popupconfig {

std::shared_ptr<zem::core::view::IPopupConfig> MessagePopupConfig::GetMessagePopupConfig(std::string title,
                                                                                         std::string message) {
    return PopulatedConfigInstance(std::make_shared<MessagePopupConfig>(), std::move(title), std::move(message),
                                   std::vector<std::string>{"Ok"});
}

std::shared_ptr<zem::core::view::IPopupResult> MessagePopupConfig::GetPopupResult() {
    // shared_from_this needs a shared_ptr to own the configuration already, as the factory
    // arranges; otherwise it throws std::bad_weak_ptr.
    return std::make_shared<popupresult::MessagePopupResult>(shared_from_this());
}

std::shared_ptr<popupresult::MessagePopupResult> MessagePopupConfig::Result() {
    // The cast finds its type because GetPopupResult, which this final class fixes, makes exactly
    // a MessagePopupResult.
    return std::dynamic_pointer_cast<popupresult::MessagePopupResult>(GetPopupResult());
}

} // namespace zem::quellar::view::popup::popupconfig
