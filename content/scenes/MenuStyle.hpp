#pragma once
// MenuStyle: the look the menus and dialogs share with the loading view: deep night-blue panels
// with a pale glowing rim, bright cyan-blue pill buttons, white bold captions, and pill-shaped
// on/off switches. Sizes are canvas units of the 1080 x 1920 reference screen.
#include "engine/render/Color.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/ui/Sprite.hpp"

#include <glm/vec2.hpp>

#include <string>

namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
enum class TextAnchor : std::uint8_t;
} // namespace engine::ui

namespace zem::quellar::content {

struct MenuStyle {
    static constexpr engine::render::Color BubbleBlue{0.32f, 0.78f, 1.0f};
    static constexpr engine::render::Color PanelColour{0.05f, 0.07f, 0.20f, 0.96f};
    static constexpr engine::render::Color RimColour{0.55f, 0.80f, 1.0f, 0.55f};
    static constexpr engine::render::Color ButtonColour{0.20f, 0.62f, 1.0f};
    static constexpr engine::render::Color QuietButtonColour{0.16f, 0.20f, 0.42f};
    static constexpr engine::render::Color CaptionColour{0.94f, 0.98f, 1.0f};
    static constexpr engine::render::Color SoftTextColour{0.70f, 0.82f, 1.0f, 0.85f};
    static constexpr engine::render::Color SwitchOnColour{0.25f, 0.85f, 0.45f};
    static constexpr engine::render::Color SwitchOffColour{0.22f, 0.24f, 0.38f};

    static engine::render::Color WithAlpha(engine::render::Color colour, float alpha);

    // A new UI object under `parent` that fills it, inset by `inset` on every side.
    static engine::RectTransform& Stretch(engine::GameObject& object, float inset = 0.0f);
    // A rectangle of `size` whose centre stands at `anchor` of the parent, moved by `offset`.
    static engine::RectTransform& Place(engine::GameObject& object, glm::vec2 anchor, glm::vec2 size,
                                        glm::vec2 offset = {0.0f, 0.0f});
    static engine::GameObject& Child(const std::string& name, engine::Transform& parent);

    // A decoration that takes no pointer events.
    static engine::ui::Image& Decoration(engine::GameObject& object, engine::ui::SpritePtr sprite,
                                         const engine::render::Color& colour);
    // A rounded panel (sliced, any size); with `raycast` it takes the pointer events on it.
    static engine::ui::Image& Rounded(engine::GameObject& object, float radius, const engine::render::Color& colour,
                                      bool raycast = false);
    // A glowing panel: a soft halo and a pale rim around a deep body, all under `object`.
    static void GlowPanel(engine::GameObject& object, float radius, const engine::render::Color& glow);
    static engine::ui::Text& Caption(engine::GameObject& object, const std::string& text, float size,
                                     engine::ui::TextAnchor alignment, bool bold,
                                     const engine::render::Color& colour = CaptionColour);

    // A pill button with a glow and a centred bold caption in a child named "Label". Returns the
    // engine button; its image is the button's target graphic.
    static engine::ui::Button& PillButton(engine::GameObject& object, const std::string& text, float textSize,
                                          const engine::render::Color& colour);
    // An on/off switch: a pill track that is green when on and grey when off, a white knob that
    // stands right when on and left when off, and "ON"/"OFF" on the free side. The knob and the
    // track colour follow the toggle's value whichever way it changes.
    static engine::ui::Toggle& Switch(engine::GameObject& object);
};

} // namespace zem::quellar::content
