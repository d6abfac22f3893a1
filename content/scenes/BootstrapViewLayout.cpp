#include "content/scenes/BootstrapViewLayout.hpp"

#include "engine/render/Color.hpp"
#include "engine/render/Texture.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Placement.hpp"
#include "engine/ui/ProceduralSprites.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/StackedDiscs.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/Constants.hpp"
#include "game/view/boot/BootstrapView.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace zem::quellar::content {

namespace {

using engine::render::Color;
using engine::ui::Image;
using engine::ui::ImageType;
using engine::ui::ProceduralSprites;

// The element colours (Water, Fire, Earth, Air), as the allies show them.
constexpr std::array<Color, 4> ElementColours = {Color(0.20f, 0.55f, 1.0f), Color(1.0f, 0.32f, 0.12f),
                                                 Color(0.25f, 0.85f, 0.35f), Color(1.0f, 0.88f, 0.2f)};
constexpr Color BubbleBlue{0.32f, 0.78f, 1.0f};

// Sky colours, top to bottom: deep violet night fading into near-black at the horizon line.
constexpr Color SkyTop{0.09f, 0.05f, 0.24f};
constexpr Color SkyMiddle{0.04f, 0.05f, 0.15f};
constexpr Color SkyBottom{0.01f, 0.01f, 0.04f};

constexpr float BubbleDiameter = 400.0f; // canvas units (1080 x 1920 reference)

Color WithAlpha(Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

using engine::ui::Place;
using engine::ui::Stretch;

// A decoration that never takes pointer events (the loading view sits above every screen).
Image& AddImage(engine::GameObject& object, engine::ui::SpritePtr sprite, const Color& colour) {
    auto& image = object.AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(colour);
    image.SetRaycastTarget(false);
    return image;
}

// A disc of `diameter` centred on the parent's centre (moved by `offset`).
Image& AddDisc(engine::Transform& parent, const char* name, float diameter, const Color& colour,
               glm::vec2 offset = {0.0f, 0.0f}) {
    engine::GameObject& object = engine::GameObject::CreateUI(name, &parent);
    Place(object, {0.5f, 0.5f}, {diameter, diameter}, offset);
    return AddImage(object, ProceduralSprites::Circle(256), colour);
}

// A pill-shaped panel: a rounded rectangle sliced so its ends stay round at any width.
Image& AddPill(engine::GameObject& object, float radius, const Color& colour) {
    Image& image = AddImage(object, ProceduralSprites::RoundedRect(128, 128, radius), colour);
    image.SetType(ImageType::Sliced);
    return image;
}

// A 1 x 128 texture running from SkyTop through SkyMiddle (at 45 % of the height) to SkyBottom.
engine::ui::SpritePtr SkyGradient() {
    constexpr int Rows = 128;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(Rows * 4);
    for (int row = 0; row < Rows; ++row) {
        const float t = static_cast<float>(row) / static_cast<float>(Rows - 1); // 0 at the top
        const Color colour =
            t < 0.45f ? Mix(SkyTop, SkyMiddle, t / 0.45f) : Mix(SkyMiddle, SkyBottom, (t - 0.45f) / 0.55f);
        for (const float channel : {colour.r, colour.g, colour.b, 1.0f})
            pixels.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
    }
    return engine::ui::Sprite::FromTexture(engine::render::Texture::Create(1, Rows, pixels));
}

// The sky: the gradient, a faint haze behind the logo and a scatter of stars (always the same).
void BuildEnvironment(engine::GameObject& environment) {
    AddImage(environment, SkyGradient(), Color::White());

    // Eight faint discs, each 170 units narrower, flattened into one picture (StackedDiscs).
    std::array<engine::ui::DiscLayer, 8> hazeLayers;
    for (std::size_t ring = 0; ring < hazeLayers.size(); ++ring)
        hazeLayers[ring] = {(1900.0f - static_cast<float>(ring) * 170.0f) / 1900.0f,
                            Color(0.35f, 0.25f, 0.85f, 0.022f)};
    engine::GameObject& haze = engine::GameObject::CreateUI("Haze", &environment.Transform());
    Place(haze, {0.5f, 0.62f}, {1900.0f, 1900.0f});
    AddImage(haze, engine::ui::StackedDiscs::Sprite(256, hazeLayers), Color::White());

    engine::GameObject& stars = engine::GameObject::CreateUI("Stars", &environment.Transform());
    Stretch(stars);
    std::uint32_t seed = 0x5EEDu;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 46; ++i) {
        const float x = next(), y = 0.28f + 0.72f * next(), size = 3.0f + 7.0f * next() * next();
        const float brightness = 0.25f + 0.6f * next();
        engine::GameObject& star = engine::GameObject::CreateUI("Star", &stars.Transform());
        Place(star, {x, y}, {size, size});
        AddImage(star, ProceduralSprites::Circle(32), Color(0.85f, 0.9f, 1.0f, brightness));
    }
}

// The logo: a soft glow, a ring of the four element colours, the bubble with its rim, core and
// highlights, and the title beneath.
void BuildLogo(engine::GameObject& logo) {
    engine::Transform& root = logo.Transform();
    const float d = BubbleDiameter;

    // Radial glow: translucent discs that add up towards the centre, flattened into one picture.
    std::array<engine::ui::DiscLayer, 12> glowLayers;
    for (std::size_t layer = 0; layer < glowLayers.size(); ++layer)
        glowLayers[layer] = {(2.1f - 0.09f * static_cast<float>(layer)) / 2.1f, WithAlpha(BubbleBlue, 0.028f)};
    engine::GameObject& glow = engine::GameObject::CreateUI("Glow", &root);
    Place(glow, {0.5f, 0.5f}, {d * 2.1f, d * 2.1f});
    AddImage(glow, engine::ui::StackedDiscs::Sprite(256, glowLayers), Color::White());

    // The element ring: four arcs, each a radial fill of one ring sprite, with gaps between.
    static constexpr engine::ui::RadialOrigin Origins[] = {
        engine::ui::RadialOrigin::Top, engine::ui::RadialOrigin::Right, engine::ui::RadialOrigin::Bottom,
        engine::ui::RadialOrigin::Left};
    for (std::size_t i = 0; i < ElementColours.size(); ++i) {
        // A wide faint arc under a narrow bright one, so each arc glows in its colour.
        for (const auto& [diameter, thickness, alpha] :
             {std::array<float, 3>{d * 1.42f, 44.0f, 0.22f}, std::array<float, 3>{d * 1.36f, 14.0f, 1.0f}}) {
            engine::GameObject& arc = engine::GameObject::CreateUI("ElementArc", &root);
            Place(arc, {0.5f, 0.5f}, {diameter, diameter});
            // Each arc sweeps 72 degrees clockwise from its origin; turned by 9 degrees, the arcs
            // centre on the diagonals and the gaps on the four cardinal points.
            arc.Transform().SetLocalEulerAngles({0.0f, 0.0f, -9.0f});
            Image& image = AddImage(arc, ProceduralSprites::Ring(512, thickness * 512.0f / diameter),
                                    WithAlpha(ElementColours[i], alpha));
            image.SetType(ImageType::Filled);
            image.SetFillMethod(engine::ui::FillMethod::Radial360);
            image.SetFillOrigin(Origins[i]);
            image.SetFillAmount(0.2f);
        }
    }
    // A thin pale orbit between the arcs and the bubble.
    engine::GameObject& orbit = engine::GameObject::CreateUI("Orbit", &root);
    Place(orbit, {0.5f, 0.5f}, {d * 1.2f, d * 1.2f});
    AddImage(orbit, ProceduralSprites::Ring(512, 4.0f), Color(0.75f, 0.9f, 1.0f, 0.28f));

    // The bubble: a deep body, a brightening core and a bright rim. The core is many thin
    // layers, each a little paler and smaller, so it brightens without steps; body and core are
    // one flattened picture.
    constexpr std::size_t CoreLayers = 14;
    std::array<engine::ui::DiscLayer, CoreLayers + 1> bubbleLayers;
    bubbleLayers[0] = {1.0f, Color(0.08f, 0.30f, 0.70f, 0.92f)};
    for (std::size_t layer = 0; layer < CoreLayers; ++layer) {
        const float t = static_cast<float>(layer) / static_cast<float>(CoreLayers - 1);
        bubbleLayers[layer + 1] = {0.94f - 0.80f * t, WithAlpha(Mix(BubbleBlue, Color::White(), t * 0.8f), 0.10f)};
    }
    engine::GameObject& body = engine::GameObject::CreateUI("Body", &root);
    Place(body, {0.5f, 0.5f}, {d, d});
    AddImage(body, engine::ui::StackedDiscs::Sprite(256, bubbleLayers), Color::White());
    engine::GameObject& rim = engine::GameObject::CreateUI("Rim", &root);
    Place(rim, {0.5f, 0.5f}, {d, d});
    AddImage(rim, ProceduralSprites::Ring(512, 16.0f), Color(0.70f, 0.93f, 1.0f, 0.95f));
    AddDisc(root, "Highlight", d * 0.22f, Color(1.0f, 1.0f, 1.0f, 0.80f), {-d * 0.2f, d * 0.21f});
    AddDisc(root, "Highlight", d * 0.08f, Color(1.0f, 1.0f, 1.0f, 0.70f), {-d * 0.05f, d * 0.33f});

    // The title beneath the bubble, with a soft blue glow behind the letters.
    const auto addTitle = [&root](const char* name, glm::vec2 offset, const Color& colour) {
        engine::GameObject& object = engine::GameObject::CreateUI(name, &root);
        Place(object, {0.5f, 0.5f}, {1000.0f, 220.0f}, glm::vec2(0.0f, -BubbleDiameter * 0.98f) + offset);
        auto& text = object.AddComponent<engine::ui::Text>();
        text.SetFont(engine::ui::Font::DefaultBold());
        text.SetText(view::Constants::GameName);
        text.SetFontSize(138.0f);
        text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
        text.SetWrap(engine::ui::TextWrap::Overflow);
        text.SetColor(colour);
        text.SetRaycastTarget(false);
    };
    for (const glm::vec2 offset :
         {glm::vec2(-4.0f, 0.0f), glm::vec2(4.0f, 0.0f), glm::vec2(0.0f, -4.0f), glm::vec2(0.0f, 4.0f)})
        addTitle("TitleGlow", offset, WithAlpha(BubbleBlue, 0.22f));
    addTitle("Title", {0.0f, 0.0f}, Color(0.94f, 0.98f, 1.0f));
}

// The bar: a glowing rim, a dark track and a bright fill with a sheen along its top.
engine::ui::Slider& BuildProgressBar(engine::GameObject& bar) {
    engine::GameObject& glow = engine::GameObject::CreateUI("Glow", &bar.Transform());
    Stretch(glow, -14.0f);
    AddPill(glow, 64.0f, WithAlpha(BubbleBlue, 0.12f));
    engine::GameObject& rim = engine::GameObject::CreateUI("Rim", &bar.Transform());
    Stretch(rim, -5.0f);
    AddPill(rim, 64.0f, Color(0.55f, 0.80f, 1.0f, 0.55f));
    engine::GameObject& track = engine::GameObject::CreateUI("Track", &bar.Transform());
    Stretch(track);
    AddPill(track, 64.0f, Color(0.04f, 0.06f, 0.16f, 1.0f));

    engine::GameObject& fillArea = engine::GameObject::CreateUI("Fill Area", &bar.Transform());
    Stretch(fillArea, 7.0f);
    engine::GameObject& fill = engine::GameObject::CreateUI("Fill", &fillArea.Transform());
    auto& fillRect = Stretch(fill);
    AddPill(fill, 64.0f, Color(0.30f, 0.80f, 1.0f, 1.0f));
    engine::GameObject& sheen = engine::GameObject::CreateUI("Sheen", &fill.Transform());
    auto& sheenRect = Stretch(sheen);
    sheenRect.SetAnchorMin({0.0f, 0.5f});
    sheenRect.SetOffsetMin({8.0f, 0.0f});
    sheenRect.SetOffsetMax({-8.0f, -4.0f});
    AddPill(sheen, 64.0f, Color(1.0f, 1.0f, 1.0f, 0.30f));

    auto& slider = bar.AddComponent<engine::ui::Slider>();
    slider.SetFillRect(&fillRect);
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(1.0f);
    slider.SetInteractable(false);
    return slider;
}

} // namespace

void BootstrapViewLayout::BuildSky(engine::GameObject& object) {
    BuildEnvironment(object);
}

void BootstrapViewLayout::BuildBubbleLogo(engine::GameObject& object) {
    BuildLogo(object);
}

view::BootstrapView& BootstrapViewLayout::Build(engine::GameObject& canvas) {
    engine::GameObject& root = engine::GameObject::CreateUI("BootstrapView", &canvas.Transform());
    Stretch(root);
    auto& view = root.AddComponent<view::BootstrapView>();

    engine::GameObject& environment = engine::GameObject::CreateUI("Environment", &root.Transform());
    Stretch(environment);
    BuildEnvironment(environment);
    view.Environment = &environment;

    engine::GameObject& logo = engine::GameObject::CreateUI("LogoImage", &root.Transform());
    Place(logo, {0.5f, 0.62f}, {BubbleDiameter, BubbleDiameter});
    BuildLogo(logo);
    view.LogoImage = &logo;

    engine::GameObject& bar = engine::GameObject::CreateUI("ProgressBar", &root.Transform());
    Place(bar, {0.5f, 0.14f}, {760.0f, 52.0f});
    view.ProgressBar = &BuildProgressBar(bar);

    // A quiet caption above the bar; it stays while the logo is hidden for a scene swap.
    engine::GameObject& caption = engine::GameObject::CreateUI("Caption", &root.Transform());
    Place(caption, {0.5f, 0.14f}, {760.0f, 80.0f}, {0.0f, 84.0f});
    auto& text = caption.AddComponent<engine::ui::Text>();
    text.SetText("Loading");
    text.SetFontSize(44.0f);
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text.SetWrap(engine::ui::TextWrap::Overflow);
    text.SetColor(Color(0.70f, 0.82f, 1.0f, 0.75f));
    text.SetRaycastTarget(false);
    return view;
}

} // namespace zem::quellar::content
