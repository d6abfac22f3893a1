#pragma once
// PopupResult: the base of every popup's answer: the configuration it answers and the button
// pressed (null until the popup system sets it). The game's result classes derive from it and
// read the button's place in their configuration's list.
#include "core/view/IPopupConfig.hpp"
#include "core/view/IPopupResult.hpp"

#include <memory>
#include <utility>

namespace zem::core::view {

class PopupResult : public IPopupResult {
public:
    explicit PopupResult(std::shared_ptr<IPopupConfig> popupConfig) : PopupConfig(std::move(popupConfig)) {}

    std::shared_ptr<IPopupConfig> PopupConfig;

    const std::shared_ptr<IPopupButtonData>& SelectedButton() const override { return _selectedButton; }
    void SetSelectedButton(std::shared_ptr<IPopupButtonData> button) override { _selectedButton = std::move(button); }

    // The place of SelectedButton in the configuration's list (by object identity); -1 when no
    // button is selected or the selected one is not in the list.
    int SelectedIndex() const {
        if (!_selectedButton || !PopupConfig) return -1;
        const PopupButtonList& buttons = PopupConfig->ButtonData();
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i] == _selectedButton) return static_cast<int>(i);
        return -1;
    }

private:
    std::shared_ptr<IPopupButtonData> _selectedButton;
};

} // namespace zem::core::view
