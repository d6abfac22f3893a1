/*
 * Builds the save notice as a coloured band with one stretched text inside, gives that text to a
 * SaveNoticeView on the band, and returns the view with the band switched off. The message itself
 * is not set here.
 */
#include "content/scenes/SaveNoticeLayout.hpp"

#include "engine/render/Color.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ProceduralSprites.hpp"
#include "engine/ui/Text.hpp"
#include "game/model/SaveStatusModel.hpp"
#include "game/view/boot/SaveNoticeView.hpp"

namespace zem::quellar::content {

view::SaveNoticeView& SaveNoticeLayout::Build(engine::GameObject& canvas) {
    engine::GameObject& root = engine::GameObject::CreateUI("SaveNotice", &canvas.Transform());
    auto& rect = *root.GetComponent<engine::RectTransform>();
    // Both anchors are the same point, the middle of the top edge, so the size delta is the band's
    // real size: 1000 units of a 1080 wide canvas, 40 free on each side.
    rect.SetAnchorMin({0.5f, 1.0f});
    rect.SetAnchorMax({0.5f, 1.0f});
    rect.SetSizeDelta({1000.0f, 200.0f});
    // Below the top 270 units: there the menu has its gear and gameplay its health and progress
    // bars, which the notice covered for its 8 seconds.
    rect.SetAnchoredPosition({0.0f, -400.0f});
    auto& band = root.AddComponent<engine::ui::Image>();
    band.SetSprite(engine::ui::ProceduralSprites::RoundedRect(128, 128, 40.0f));
    // Slicing keeps the rounded corners in shape while the middle of the 128 x 128 sprite
    // stretches to 1000 x 200.
    band.SetType(engine::ui::ImageType::Sliced);
    band.SetColor(engine::render::Color(0.22f, 0.06f, 0.10f, 0.92f));
    // Neither the band nor its text takes pointer events, so controls under the notice can still
    // be pressed.
    band.SetRaycastTarget(false);

    engine::GameObject& line = engine::GameObject::CreateUI("Message", &root.Transform());
    auto& lineRect = *line.GetComponent<engine::RectTransform>();
    lineRect.SetAnchorMin({0.0f, 0.0f});
    lineRect.SetAnchorMax({1.0f, 1.0f});
    // Margins of 36 and 16 units leave the text a box of 928 x 168.
    lineRect.SetOffsetMin({36.0f, 16.0f});
    lineRect.SetOffsetMax({-36.0f, -16.0f});
    auto& text = line.AddComponent<engine::ui::Text>();
    text.SetFontSize(36.0f);
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text.SetColor(engine::render::Color(1.0f, 0.88f, 0.86f, 1.0f));
    text.SetRaycastTarget(false);

    auto& view = root.AddComponent<view::SaveNoticeView>();
    view.Message = &text;
    root.SetActive(false);
    return view;
}

} // namespace zem::quellar::content
