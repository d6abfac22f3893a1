#pragma once
// PopupConfig: the base of the game's popup configurations: a title, a message and the buttons in
// display order. Each kind of dialog derives from it with a static factory and answers with its
// own result class (GetPopupResult). To highlight a button means to place it last: the popup
// system shows buttons in list order and marks none.
//
//     auto config = YesNoPopupConfig::GetYesNoPopupConfig("Exit", "Are you sure?", false);
//     ShowPopup(config).Then([](const PopupResultPtr& r) { if (YesNoPopupResult::From(r)->Yes()) ... });
//
// Configurations are made through their factories only (as shared objects), so a result can
// keep its configuration alive.
#include "core/view/IPopupConfig.hpp"
#include "core/view/IPopupResult.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zem::quellar::view::popup::popupconfig {

class PopupConfig : public zem::core::view::IPopupConfig, public std::enable_shared_from_this<PopupConfig> {
public:
    const std::string& Title() const override { return _title; }
    void SetTitle(std::string title) override { _title = std::move(title); }
    const std::string& Description() const override { return _description; }
    void SetDescription(std::string description) override { _description = std::move(description); }
    const zem::core::view::PopupButtonList& ButtonData() const override { return _buttonData; }
    void SetButtonData(zem::core::view::PopupButtonList buttons) override { _buttonData = std::move(buttons); }

    // A new result of this configuration's own result class, bound to it, with no button selected.
    virtual std::shared_ptr<zem::core::view::IPopupResult> GetPopupResult() = 0;

    // The one of its buttons that Escape (Back on Android) presses while this dialog is the
    // topmost one shown; none by default, and then only a tap on a button closes the dialog. The
    // game names one for the "Leave level?" question (its No), whose keyboard and back-key players
    // asked it with that key.
    const std::shared_ptr<zem::core::view::IPopupButtonData>& BackButton() const noexcept { return _backButton; }
    void SetBackButton(std::shared_ptr<zem::core::view::IPopupButtonData> button) { _backButton = std::move(button); }

protected:
    PopupConfig() = default;

    // Sets the title and description and a new button list: one PopupButtonData per text, in
    // order, with the background colour cyan; no list at all (nullopt) gives no buttons.
    static std::shared_ptr<zem::core::view::IPopupConfig>
    PopulatedConfigInstance(std::shared_ptr<PopupConfig> popupConfig, std::string title, std::string description,
                            const std::optional<std::vector<std::string>>& buttonsTexts);

private:
    std::string _title;
    std::string _description;
    zem::core::view::PopupButtonList _buttonData;
    std::shared_ptr<zem::core::view::IPopupButtonData> _backButton;
};

} // namespace zem::quellar::view::popup::popupconfig
