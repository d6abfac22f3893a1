#pragma once
// One button of a popup: its caption, an optional picture and a background colour. The popup
// system shows the caption; picture and colour travel with the button for configurations that
// want them.
#include "engine/render/Color.hpp"
#include "engine/render/Fwd.hpp"

#include <memory>
#include <string>

namespace zem::core::view {

class IPopupButtonData {
public:
    virtual ~IPopupButtonData() = default;

    virtual const std::shared_ptr<engine::render::Texture>& Sprite() const = 0;
    virtual void SetSprite(std::shared_ptr<engine::render::Texture> sprite) = 0;
    virtual const std::string& Text() const = 0;
    virtual void SetText(std::string text) = 0;
    virtual const engine::render::Color& BackgroundColor() const = 0;
    virtual void SetBackgroundColor(const engine::render::Color& color) = 0;
};

} // namespace zem::core::view
