/*
 * Builds HUD widgets in layers: Child makes an empty UI object, Decoration puts a tinted image on
 * it that ignores the pointer, and Pill turns that image into a sliced rounded panel. PillButton
 * stacks these with Label into a pressable button, and turns pointer input back on for its face
 * alone. The functions keep no state and return references to what they added, so a caller can
 * adjust the result further.
 */
#include "content/scenes/GamePlayUi.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ProceduralSprites.hpp"

#include <string>

namespace zem::quellar::content::ui {

using engine::ui::Image;

// The colour comes in by value, so the caller's own colour keeps its alpha.
Color WithAlpha(Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}

engine::GameObject& Child(engine::Transform& parent, std::string_view name) {
    return engine::GameObject::CreateUI(std::string(name), &parent);
}

Image& Decoration(engine::GameObject& object, engine::ui::SpritePtr sprite, const Color& colour) {
    auto& image = object.AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(colour);
    image.SetRaycastTarget(false);
    return image;
}

Image& Pill(engine::GameObject& object, float radius, const Color& colour) {
    Image& image = Decoration(object, engine::ui::ProceduralSprites::RoundedRect(128, 128, radius), colour);
    image.SetType(engine::ui::ImageType::Sliced);
    return image;
}

engine::ui::Text& Label(engine::GameObject& object, std::string_view text, float size, const Color& colour,
                        engine::ui::TextAnchor alignment, bool bold) {
    auto& label = object.AddComponent<engine::ui::Text>();
    // With bold false no font is set here, so the text component keeps the one it starts with.
    if (bold) label.SetFont(engine::ui::Font::DefaultBold());
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetWrap(engine::ui::TextWrap::Wrap);
    label.SetColor(colour);
    label.SetRaycastTarget(false);
    return label;
}

engine::ui::Button& PillButton(engine::Transform& parent, std::string_view name, std::string_view text,
                               glm::vec2 anchor, glm::vec2 size, glm::vec2 offset, const Color& colour,
                               engine::ui::Text** caption, float fontSize) {
    engine::GameObject& object = Child(parent, name);
    Place(object, anchor, size, offset);
    // A soft shadow under the face, then the face that takes the press.
    engine::GameObject& shadow = Child(object.Transform(), "Shadow");
    Stretch(shadow, -6.0f).SetAnchoredPosition({0.0f, -8.0f});
    Pill(shadow, 56.0f, Color(0.0f, 0.0f, 0.0f, 0.35f));
    Image& face = Pill(object, 56.0f, colour);
    // Pill leaves the image deaf to the pointer through Decoration, so without this the face would
    // get no presses. Shadow, sheen and label stay deaf and cannot take a press meant for it.
    face.SetRaycastTarget(true);
    engine::GameObject& sheen = Child(object.Transform(), "Sheen");
    auto& sheenRect = Stretch(sheen, 8.0f);
    // Must follow Stretch, which sets the anchors first. Raising the lower one to 0.55 limits the
    // sheen to the top 45% of the button, before insets: on a height of 200, from 110 up.
    sheenRect.SetAnchorMin({0.0f, 0.55f});
    Pill(sheen, 40.0f, Color(1.0f, 1.0f, 1.0f, 0.16f));
    engine::GameObject& labelObject = Child(object.Transform(), "Label");
    Stretch(labelObject, 6.0f);
    engine::ui::Text& label = Label(labelObject, text, fontSize, Color(1.0f, 1.0f, 1.0f));
    // Replaces the wrapping that Label has just set, so a long caption is not broken into lines.
    label.SetWrap(engine::ui::TextWrap::Overflow);
    if (caption != nullptr) *caption = &label;
    auto& button = object.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&face);
    return button;
}

} // namespace zem::quellar::content::ui
