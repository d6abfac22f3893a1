#pragma once
// What a popup says: a title, a message and its buttons (list order is display order). The
// configuration owns its buttons; a button's identity is its object (results point at it).
#include "core/view/IPopupButtonData.hpp"

#include <memory>
#include <string>
#include <vector>

namespace zem::core::view {

using PopupButtonList = std::vector<std::shared_ptr<IPopupButtonData>>;

class IPopupConfig {
public:
    virtual ~IPopupConfig() = default;

    virtual const std::string& Title() const = 0;
    virtual void SetTitle(std::string title) = 0;
    virtual const std::string& Description() const = 0;
    virtual void SetDescription(std::string description) = 0;
    virtual const PopupButtonList& ButtonData() const = 0;
    virtual void SetButtonData(PopupButtonList buttons) = 0;
};

} // namespace zem::core::view
