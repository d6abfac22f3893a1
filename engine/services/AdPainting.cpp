/*
 * Draws the parts that the ads share: images, labels and the test card composed of both. AddImage
 * and AddLabel set up one component each and return it for further changes. PaintTestCard works
 * out its layout from the card's size, in units from the card's centre with y upwards, and stacks
 * colour bars, grey steps and four labels from top to bottom.
 */
#include "engine/services/AdPainting.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ProceduralSprites.hpp"
#include "engine/ui/Text.hpp"

#include <array>

namespace engine::services::detail {

using render::Color;

ui::Image& AddImage(GameObject& object, ui::SpritePtr sprite, const Color& colour, bool raycastTarget) {
    auto& image = object.AddComponent<ui::Image>();
    // Without a sprite the image stays a flat rectangle of the colour, as the bars and grey steps
    // use it.
    if (sprite) image.SetSprite(std::move(sprite));
    image.SetColor(colour);
    image.SetRaycastTarget(raycastTarget);
    return image;
}

ui::Text& AddLabel(GameObject& parent, std::string_view text, float size, const Color& colour, bool bold) {
    // The text gets a child of its own, so the parent can carry an image as well, as the countdown
    // ring does.
    GameObject& object = GameObject::CreateUI("Label", &parent.Transform());
    Stretch(object);
    auto& label = object.AddComponent<ui::Text>();
    label.SetFont(bold ? ui::Font::DefaultBold() : ui::Font::Default());
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
    label.SetWrap(ui::TextWrap::Wrap);
    label.SetColor(colour);
    // Labels take no pointer events, so a tap on the words reaches the button's image beneath.
    label.SetRaycastTarget(false);
    return label;
}

void PaintTestCard(GameObject& card, std::string_view format, std::string_view adUnitId, glm::vec2 size) {
    ui::Image& panel =
        AddImage(card, ui::ProceduralSprites::RoundedRect(128, 128, 36.0f), Color(0.16f, 0.16f, 0.2f), true);
    // Sliced keeps the rounded corners in shape when the small sprite is stretched over the card.
    panel.SetType(ui::ImageType::Sliced);

    // Seven colour bars across the upper part, then a ramp of greys: a test pattern, so nobody
    // takes the card for a real advertiser's ad.
    static constexpr std::array<Color, 7> Bars{
        Color(0.75f, 0.75f, 0.75f), Color(0.75f, 0.75f, 0.0f), Color(0.0f, 0.75f, 0.75f), Color(0.0f, 0.75f, 0.0f),
        Color(0.75f, 0.0f, 0.75f),  Color(0.75f, 0.0f, 0.0f),  Color(0.0f, 0.0f, 0.75f)};
    // For a card of 920 x 1100: inner is 840, each bar is 120 wide, and the bars run from 490 down
    // to 50, 440 high.
    const float inner = size.x - 80.0f;
    const float barWidth = inner / static_cast<float>(Bars.size());
    const float barsTop = size.y * 0.5f - 60.0f;
    const float barsHeight = size.y * 0.40f;
    for (std::size_t i = 0; i < Bars.size(); ++i) {
        GameObject& bar = GameObject::CreateUI("Bar", &card.Transform());
        // One unit wider than its share, so neighbours overlap and no thin line of the panel shows
        // between them. Bar 0 is centred at -420 + 60 = -360.
        Place(bar, {0.5f, 0.5f}, {barWidth + 1.0f, barsHeight},
              {-inner * 0.5f + barWidth * (static_cast<float>(i) + 0.5f), barsTop - barsHeight * 0.5f});
        AddImage(bar, nullptr, Bars[i], false);
    }
    constexpr int Steps = 6;
    const float stepWidth = inner / Steps;
    for (int i = 0; i < Steps; ++i) {
        GameObject& step = GameObject::CreateUI("Grey", &card.Transform());
        // Dividing by Steps - 1 makes the ramp reach both ends: 0, 0.2, 0.4, 0.6, 0.8, 1.
        const float grey = static_cast<float>(i) / (Steps - 1);
        Place(step, {0.5f, 0.5f}, {stepWidth + 1.0f, 70.0f},
              {-inner * 0.5f + stepWidth * (static_cast<float>(i) + 0.5f), barsTop - barsHeight - 35.0f});
        AddImage(step, nullptr, Color(grey, grey, grey), false);
    }

    const auto label = [&card, &size](const char* name, std::string_view text, float y, float height, float fontSize,
                                      const Color& colour, bool bold) {
        GameObject& holder = GameObject::CreateUI(name, &card.Transform());
        Place(holder, {0.5f, 0.5f}, {size.x - 100.0f, height}, {0.0f, y});
        AddLabel(holder, text, fontSize, colour, bold);
    };
    // The lower edge of the grey steps: 490 - 440 - 70 = -20 on the 1100 high card. The offsets
    // below are fixed while the bars scale with the card: the hint ends 450 under this line, here
    // at -470 with the card's edge at -550. A card less than about 967 high would let it run out.
    const float textTop = barsTop - barsHeight - 70.0f;
    label("Title", "TEST AD", textTop - 110.0f, 160.0f, 130.0f, Color::White(), true);
    label("Format", format, textTop - 230.0f, 80.0f, 58.0f, Color(1.0f, 0.85f, 0.25f), true);
    label("Unit", std::string("Ad unit ") + std::string(adUnitId), textTop - 320.0f, 60.0f, 30.0f,
          Color(0.7f, 0.7f, 0.8f), false);
    label("Hint", "Local ads service: no network, no tracking. Tap the card to count a click.", textTop - 400.0f,
          100.0f, 32.0f, Color(0.7f, 0.7f, 0.8f), false);
}

} // namespace engine::services::detail
