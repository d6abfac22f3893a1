#pragma once
// How a popup was answered: the button the player pressed (null until one is pressed).
#include "core/view/IPopupButtonData.hpp"

#include <memory>

namespace zem::core::view {

class IPopupResult {
public:
    virtual ~IPopupResult() = default;

    virtual const std::shared_ptr<IPopupButtonData>& SelectedButton() const = 0;
    virtual void SetSelectedButton(std::shared_ptr<IPopupButtonData> button) = 0;
};

} // namespace zem::core::view
