#include "content/scenes/MenuStyle.hpp"

#include "engine/runtime/Component.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Placement.hpp"
#include "engine/ui/ProceduralSprites.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

#include <cmath>

namespace zem::quellar::content {

namespace {

using engine::render::Color;
using engine::ui::ProceduralSprites;

// Keeps a switch's look in step with its toggle, also when code sets the value without notifying.
class SwitchLook final : public engine::Component {
public:
    SwitchLook(engine::ui::Toggle& toggle, engine::ui::Image& track, engine::RectTransform& knob,
               engine::ui::Text& state)
        : _toggle(toggle),
          _track(track),
          _knob(knob),
          _state(state) {}

    // Applies without comparing: _shownOn begins false, so Update would see no change for a toggle
    // that starts off, and the state text would stay in the centre where Switch places it.
    void Start() override { Apply(); }
    void Update() override {
        if (_toggle.IsOn() != _shownOn) Apply();
    }

private:
    void Apply() {
        _shownOn = _toggle.IsOn();
        _track.SetColor(_shownOn ? MenuStyle::SwitchOnColour : MenuStyle::SwitchOffColour);
        // Both anchors go to the same edge and the offset points back inwards. When on, the knob's
        // centre is 46 units left of the right edge; with half its width of 76 taken off, 8 units
        // stay free.
        _knob.SetAnchorMin({_shownOn ? 1.0f : 0.0f, 0.5f});
        _knob.SetAnchorMax({_shownOn ? 1.0f : 0.0f, 0.5f});
        _knob.SetAnchoredPosition({_shownOn ? -46.0f : 46.0f, 0.0f});
        _state.SetText(_shownOn ? "ON" : "OFF");
        // The cast relies on Switch having given this object a rectangle through Place. The text
        // then moves 30 units away from the knob's side.
        auto& stateRect = static_cast<engine::RectTransform&>(_state.Transform());
        stateRect.SetAnchoredPosition({_shownOn ? -30.0f : 30.0f, 0.0f});
    }

    engine::ui::Toggle& _toggle;
    engine::ui::Image& _track;
    engine::RectTransform& _knob;
    engine::ui::Text& _state;
    bool _shownOn = false;
};

} // namespace

Color MenuStyle::WithAlpha(Color colour, float alpha) {
    // The parameter is a copy, so the shared colour constants keep their own alpha.
    colour.a = alpha;
    return colour;
}

engine::RectTransform& MenuStyle::Stretch(engine::GameObject& object, float inset) {
    return engine::ui::Stretch(object, inset);
}

engine::RectTransform& MenuStyle::Place(engine::GameObject& object, glm::vec2 anchor, glm::vec2 size,
                                        glm::vec2 offset) {
    return engine::ui::Place(object, anchor, size, offset);
}

engine::GameObject& MenuStyle::Child(const std::string& name, engine::Transform& parent) {
    return engine::GameObject::CreateUI(name, &parent);
}

engine::ui::Image& MenuStyle::Decoration(engine::GameObject& object, engine::ui::SpritePtr sprite,
                                         const Color& colour) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(colour);
    image.SetRaycastTarget(false);
    return image;
}

engine::ui::Image& MenuStyle::Rounded(engine::GameObject& object, float radius, const Color& colour, bool raycast) {
    auto& image = Decoration(object, ProceduralSprites::RoundedRect(128, 128, radius), colour);
    image.SetType(engine::ui::ImageType::Sliced);
    // Must come after Decoration, which turns pointer events off.
    image.SetRaycastTarget(raycast);
    return image;
}

void MenuStyle::GlowPanel(engine::GameObject& object, float radius, const Color& glow) {
    engine::Transform& root = object.Transform();
    constexpr int HaloLayers = 4;
    constexpr float HaloAlpha = 0.07f;
    // The halos and the rim are frames: their middles lie under the body (the sliced middle of
    // each stays inside the body's straight part), where they only showed through its 4 % of
    // see-through as one even tint, and a software rasteriser paid for every one of those pixels.
    for (int layer = 0; layer < HaloLayers; ++layer) {
        engine::GameObject& halo = Child("Glow", root);
        Stretch(halo, -10.0f - 8.0f * static_cast<float>(layer));
        Rounded(halo, radius + 10.0f + 8.0f * static_cast<float>(layer), WithAlpha(glow, HaloAlpha))
            .SetFillCenter(false);
    }
    engine::GameObject& rim = Child("Rim", root);
    Stretch(rim, -4.0f);
    Rounded(rim, radius + 4.0f, RimColour).SetFillCenter(false);
    // So the body takes that tint in: over a background X the layers gave
    //   body.a * body + (1 - body.a) * (tint + through * X),
    // with `tint` the halos' and rim's colour over nothing and `through` what they let through;
    // a body of alpha 1 - (1 - body.a) * through and the colour below gives the same for every X.
    const float haloThrough = std::pow(1.0f - HaloAlpha, static_cast<float>(HaloLayers));
    const float through = haloThrough * (1.0f - RimColour.a);
    const float haloWeight = (1.0f - RimColour.a) * (1.0f - haloThrough);
    const float alpha = 1.0f - (1.0f - PanelColour.a) * through;
    const auto mixIn = [&](float body, float rimPart, float glowPart) {
        return (PanelColour.a * body + (1.0f - PanelColour.a) * (RimColour.a * rimPart + haloWeight * glowPart)) /
               alpha;
    };
    const Color bodyColour(mixIn(PanelColour.r, RimColour.r, glow.r), mixIn(PanelColour.g, RimColour.g, glow.g),
                           mixIn(PanelColour.b, RimColour.b, glow.b), alpha);
    engine::GameObject& body = Child("Body", root);
    Stretch(body);
    Rounded(body, radius, bodyColour);
}

engine::ui::Text& MenuStyle::Caption(engine::GameObject& object, const std::string& text, float size,
                                     engine::ui::TextAnchor alignment, bool bold, const Color& colour) {
    auto& label = object.AddComponent<engine::ui::Text>();
    if (bold) label.SetFont(engine::ui::Font::DefaultBold());
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(colour);
    label.SetRaycastTarget(false);
    return label;
}

engine::ui::Button& MenuStyle::PillButton(engine::GameObject& object, const std::string& text, float textSize,
                                          const Color& colour) {
    engine::Transform& root = object.Transform();
    engine::GameObject& glow = Child("Glow", root);
    Stretch(glow, -12.0f);
    Rounded(glow, 64.0f, WithAlpha(colour, 0.16f));
    // The button's own image: the pill that takes the press and shows the tint.
    auto& image = Rounded(object, 56.0f, colour, true);
    engine::GameObject& sheen = Child("Sheen", root);
    auto& sheenRect = Stretch(sheen);
    // Raising the lower anchor to 0.55 leaves the sheen the top 45 percent of the pill.
    sheenRect.SetAnchorMin({0.0f, 0.55f});
    sheenRect.SetOffsetMin({18.0f, 0.0f});
    sheenRect.SetOffsetMax({-18.0f, -6.0f});
    Rounded(sheen, 40.0f, Color(1.0f, 1.0f, 1.0f, 0.16f));
    // PopupTemplates::BuildButton finds this child by its name, so a new name must be changed
    // there too.
    engine::GameObject& label = Child("Label", root);
    Stretch(label);
    Caption(label, text, textSize, engine::ui::TextAnchor::MiddleCenter, true);
    auto& button = object.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&image);
    return button;
}

engine::ui::Toggle& MenuStyle::Switch(engine::GameObject& object) {
    engine::Transform& root = object.Transform();
    auto& track = Rounded(object, 64.0f, SwitchOffColour, true);
    engine::GameObject& state = Child("State", root);
    Place(state, {0.5f, 0.5f}, {110.0f, 70.0f});
    auto& stateText =
        Caption(state, "OFF", 30.0f, engine::ui::TextAnchor::MiddleCenter, true, Color(1.0f, 1.0f, 1.0f, 0.9f));
    engine::GameObject& knob = Child("Knob", root);
    auto& knobRect = Place(knob, {0.0f, 0.5f}, {76.0f, 76.0f}, {46.0f, 0.0f});
    Decoration(knob, ProceduralSprites::Circle(128), Color(0.97f, 0.99f, 1.0f));
    auto& toggle = object.AddComponent<engine::ui::Toggle>();
    toggle.SetTargetGraphic(&track);
    // The track's colour says on or off; the tint would fight it.
    toggle.SetTransition(engine::ui::Transition::None);
    object.AddComponent<SwitchLook>(toggle, track, knobRect, stateText);
    return toggle;
}

} // namespace zem::quellar::content
