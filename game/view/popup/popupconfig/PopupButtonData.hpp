#pragma once
// PopupButtonData: one button of a popup configuration, plain stored values. The popup system
// shows its Text; the picture and the background colour travel with it for a design that wants
// them. Its object is its identity: a result points at the one pressed.
#include "core/view/IPopupButtonData.hpp"

#include <memory>
#include <string>
#include <utility>

namespace zem::quellar::view::popup {

class PopupButtonData final : public zem::core::view::IPopupButtonData {
public:
    PopupButtonData(std::string text, const engine::render::Color& backgroudColor)
        : _text(std::move(text)),
          _backgroundColor(backgroudColor) {}

    const std::shared_ptr<engine::render::Texture>& Sprite() const override { return _sprite; }
    void SetSprite(std::shared_ptr<engine::render::Texture> sprite) override { _sprite = std::move(sprite); }
    const std::string& Text() const override { return _text; }
    void SetText(std::string text) override { _text = std::move(text); }
    const engine::render::Color& BackgroundColor() const override { return _backgroundColor; }
    void SetBackgroundColor(const engine::render::Color& color) override { _backgroundColor = color; }

private:
    std::shared_ptr<engine::render::Texture> _sprite;
    std::string _text;
    engine::render::Color _backgroundColor;
};

} // namespace zem::quellar::view::popup
