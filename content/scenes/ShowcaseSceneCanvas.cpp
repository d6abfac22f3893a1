// The canvas half of the showcase scene: one of each user-interface control on a panel in the
// band between the shape grid and the bottom of the screen, live (press, toggle, drag, type).
#include "content/scenes/ShowcaseScene.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/Box.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Placement.hpp"
#include "engine/ui/ProceduralSprites.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

#include <array>
#include <cmath>
#include <string>

namespace zem::quellar::content {

namespace {

using engine::render::Color;
using namespace engine::ui;

const Color PanelColour{0.08f, 0.09f, 0.2f, 0.82f};
const Color AccentColour{0.2f, 0.55f, 1.0f, 1.0f};
// Shared by the toggle's box, the slider's track, the health bar's back and the resting timer
// ring, so a change here recolours all four.
const Color TrackColour{0.22f, 0.24f, 0.38f, 1.0f};
// Also tints the check mark of the "Sound" toggle, not just the lit stars.
const Color StarOn{1.0f, 0.82f, 0.1f, 1.0f};
const Color StarOff{0.35f, 0.36f, 0.5f, 1.0f};

// A rectangle filling its parent.
engine::RectTransform& Fill(const std::string& name, engine::Transform& parent) {
    return engine::ui::Stretch(engine::GameObject::CreateUI(name, &parent));
}

// Sliced drawing keeps the corners at their own size while the middle stretches, so a 96 x 96
// sprite serves boxes as different as the 1020 x 490 panel and the 460 x 20 track. The radius has
// to stay below 48, half the sprite, or opposite corners would meet.
Image& RoundedImage(engine::RectTransform& rect, const Color& colour, float radius = 24.0f) {
    Image& image = rect.GameObject().AddComponent<Image>();
    image.SetSprite(ProceduralSprites::RoundedRect(96, 96, radius));
    image.SetType(ImageType::Sliced);
    image.SetColor(colour);
    return image;
}

// The returned reference is what lets listeners and the motion component rewrite the text later.
// Without `bold` no font is set and the component keeps the one it starts with.
Text& Label(engine::RectTransform& rect, const std::string& text, float size, TextAnchor alignment, bool bold = false) {
    Text& label = rect.GameObject().AddComponent<Text>();
    if (bold) label.SetFont(Font::DefaultBold());
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    return label;
}

// Keeps the showcase moving: the health bar drains and refills, the radial timer sweeps and
// the badge pulses through its group's alpha.
class ShowcaseUiMotion : public engine::Component {
public:
    ShowcaseUiMotion(Image& health, Text& healthLabel, Image& timer, CanvasGroup& badge)
        : _health(health),
          _healthLabel(healthLabel),
          _timer(timer),
          _badge(badge) {}

    void Update() override {
        const double t = engine::Time::UnscaledTime();
        // Falls from 100 towards 0 at 12 points a second, then jumps back, a cycle of about 8.3
        // seconds. At t = 10, 120 wraps to 20, so health is 80 and the bar is filled to 0.8.
        const float health = static_cast<float>(100.0 - std::fmod(t * 12.0, 100.0));
        _health.SetFillAmount(health / 100.0f);
        // 100 down to 1: each cycle shows "100" for a few frames (truncating would show it
        // only when the clock lands exactly on the cycle's start).
        const int shown = static_cast<int>(std::ceil(health));
        // The text is set when the whole number changes, about 12 times a second, instead of on
        // each frame.
        if (shown != _shownHealth) {
            _shownHealth = shown;
            _healthLabel.SetText(std::to_string(shown));
        }
        // One sweep takes four seconds: at t = 5, 1.25 wraps to 0.25, a quarter of the ring. The
        // divisor has to agree with the fixed "4s" caption built in BuildCanvas.
        _timer.SetFillAmount(static_cast<float>(std::fmod(t / 4.0, 1.0)));
        // Swings between 0.1 and 1.0 about every 2.5 seconds, so the badge dims but does not
        // vanish. A larger swing would need a new midpoint to stay within 0 to 1.
        _badge.SetAlpha(0.55f + 0.45f * static_cast<float>(std::sin(t * 2.5)));
    }

private:
    // These are borrowed, not owned: each must stay alive as long as this component keeps
    // updating. BuildCanvas ensures a shared root by adding the component to the canvas object
    // that the four sit under.
    Image& _health;
    Text& _healthLabel;
    Image& _timer;
    CanvasGroup& _badge;
    // Shown values run from 1 to 100, so -1 matches none of them and the first update writes the
    // label.
    int _shownHealth = -1;
};

} // namespace

// Builds the tree from the top down: canvas, panel, then the controls row by row, each in the
// panel's own units. The locals are references to components held by their game objects, which is
// why listeners may capture them and still use them after this function returns.
void ShowcaseScene::BuildCanvas() {
    engine::GameObject& canvasObject = engine::GameObject::CreateUI("Showcase Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetSortingOrder(10);
    engine::Transform& root = canvasObject.Transform();

    // The panel spans the band between the shapes and the bottom corner pieces.
    engine::RectTransform& panel = engine::ui::Box("Panel", root, 30, 600, 1020, 490);
    RoundedImage(panel, PanelColour, 32.0f);
    Label(engine::ui::Box("Title", panel, 36, 420, 700, 60), "User interface", 40, TextAnchor::MiddleLeft, true);

    // Row 1: a button, a toggle with its caption, five star toggles.
    engine::RectTransform& buttonRect = engine::ui::Box("Button", panel, 36, 310, 260, 90);
    RoundedImage(buttonRect, AccentColour);
    Button& button = buttonRect.GameObject().AddComponent<Button>();
    Text& buttonLabel = Label(Fill("Label", buttonRect), "Play", 40, TextAnchor::MiddleCenter, true);
    // The press count lives inside the listener, hence `mutable`: the first press shows "Play 1",
    // the second "Play 2".
    button.OnClick()
        .AddListener([&buttonLabel, count = 0]() mutable { buttonLabel.SetText("Play " + std::to_string(++count)); })
        .Detach();

    engine::RectTransform& toggleRect = engine::ui::Box("Toggle", panel, 330, 320, 70, 70);
    RoundedImage(toggleRect, TrackColour, 16.0f);
    Toggle& toggle = toggleRect.GameObject().AddComponent<Toggle>();
    // A margin of 8 on each side centres the mark: 8 + 54 + 8 = 70, the box's width.
    engine::RectTransform& checkRect = engine::ui::Box("Check", toggleRect, 8, 8, 54, 54);
    Image& check = checkRect.GameObject().AddComponent<Image>();
    check.SetSprite(ProceduralSprites::Icon(IconKind::Check, 64));
    check.SetColor(StarOn);
    toggle.SetCheckGraphic(&check);
    toggle.SetIsOnWithoutNotify(true);
    Label(engine::ui::Box("Caption", panel, 412, 320, 160, 70), "Sound", 34, TextAnchor::MiddleLeft);

    // The stars start at x = 600, 680, 760, 840 and 920; the last ends at 996, inside the panel's
    // 1020. Each one switches by itself: pressing the fourth leaves the first three as they were.
    for (int i = 0; i < 5; ++i) {
        engine::RectTransform& starRect = engine::ui::Box("Star " + std::to_string(i + 1), panel,
                                                          600.0f + 80.0f * static_cast<float>(i), 315, 76, 76);
        Image& star = starRect.GameObject().AddComponent<Image>();
        star.SetSprite(ProceduralSprites::Icon(IconKind::Star, 96));
        // The star has no check graphic, so its colour alone shows the state. The silent setter
        // below does not run a listener, so the starting colour is chosen here with the same i < 3
        // test.
        star.SetColor(i < 3 ? StarOn : StarOff);
        Toggle& starToggle = starRect.GameObject().AddComponent<Toggle>();
        starToggle.SetIsOnWithoutNotify(i < 3);
        // `star` names the component itself, so the capture outlives this turn of the loop and
        // each listener recolours its own star.
        starToggle.OnValueChanged().AddListener([&star](bool on) { star.SetColor(on ? StarOn : StarOff); }).Detach();
    }

    // Row 2: a slider with fill and handle, and a health bar with its number.
    engine::RectTransform& sliderRect = engine::ui::Box("Slider", panel, 36, 215, 460, 60);
    Slider& slider = sliderRect.GameObject().AddComponent<Slider>();
    slider.SetTargetGraphic(nullptr);
    engine::RectTransform& track = engine::ui::Box("Track", sliderRect, 0, 20, 460, 20);
    RoundedImage(track, TrackColour, 10.0f);
    engine::RectTransform& fillArea = engine::ui::Box("Fill Area", sliderRect, 0, 0, 460, 60);
    engine::RectTransform& fill = Fill("Fill", fillArea);
    // Takes 20 off the bottom and the top of the 60-high area, leaving a strip 20 high that lies
    // exactly over the track.
    fill.SetOffsetMin({0.0f, 20.0f});
    fill.SetOffsetMax({0.0f, -20.0f});
    RoundedImage(fill, Color(0.2f, 0.85f, 0.35f), 10.0f);
    engine::RectTransform& handle = Fill("Handle", fillArea);
    // A width of 60 equals the area's height, so the circle stays round when the handle's anchors
    // meet at one point across the width.
    handle.SetSizeDelta({60.0f, 0.0f});
    Image& knob = handle.GameObject().AddComponent<Image>();
    knob.SetSprite(ProceduralSprites::Circle(64));
    // Pressing anywhere on the slider's area moves it.
    sliderRect.GameObject().AddComponent<Image>().SetColor(Color::Clear());
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.SetTargetGraphic(&knob);
    // The range and the whole-number rule come before the value, so 6 is set against a maximum of
    // 10 and not against whatever maximum the slider began with.
    slider.SetMaxValue(10.0f);
    slider.SetWholeNumbers(true);
    slider.SetValueWithoutNotify(6.0f);
    // The silent setter above does not reach the listener, so this "6" is written by hand and has
    // to match the starting value.
    Text& sliderValue = Label(engine::ui::Box("Value", panel, 505, 215, 70, 60), "6", 34, TextAnchor::MiddleLeft);
    // The cast drops any fraction, which loses nothing while the slider keeps to whole numbers.
    slider.OnValueChanged()
        .AddListener([&sliderValue](float v) { sliderValue.SetText(std::to_string(static_cast<int>(v))); })
        .Detach();

    engine::RectTransform& barRect = engine::ui::Box("Health Bar", panel, 600, 222, 300, 46);
    RoundedImage(barRect, TrackColour, 12.0f);
    engine::RectTransform& barFillRect = Fill("Health Fill", barRect);
    Image& barFill = barFillRect.GameObject().AddComponent<Image>();
    barFill.SetColor(Color(1.0f, 0.25f, 0.2f));
    barFill.SetType(ImageType::Filled);
    barFill.SetFillMethod(FillMethod::Horizontal);
    // "100" stands until the motion component's first update replaces it.
    Text& healthLabel =
        Label(engine::ui::Box("Health", panel, 912, 215, 90, 60), "100", 34, TextAnchor::MiddleLeft, true);

    // Row 3: a radial timer, an input field, and the icons.
    engine::RectTransform& timerRect = engine::ui::Box("Timer", panel, 36, 40, 140, 140);
    Image& ring = timerRect.GameObject().AddComponent<Image>();
    ring.SetSprite(ProceduralSprites::Ring(128, 14.0f));
    ring.SetColor(TrackColour);
    // Same sprite and same rectangle as the ring beneath, so the blue arc covers the grey one
    // exactly as it grows.
    Image& sweep = Fill("Sweep", timerRect).GameObject().AddComponent<Image>();
    sweep.SetSprite(ProceduralSprites::Ring(128, 14.0f));
    sweep.SetType(ImageType::Filled);
    sweep.SetFillMethod(FillMethod::Radial360);
    sweep.SetFillOrigin(RadialOrigin::Top);
    sweep.SetColor(AccentColour);
    Label(Fill("Seconds", timerRect), "4s", 36, TextAnchor::MiddleCenter, true);

    engine::RectTransform& fieldRect = engine::ui::Box("Input Field", panel, 210, 90, 500, 80);
    RoundedImage(fieldRect, Color(0.95f, 0.95f, 1.0f), 18.0f);
    InputField& field = fieldRect.GameObject().AddComponent<InputField>();
    engine::RectTransform& fieldTextRect = Fill("Text", fieldRect);
    fieldTextRect.SetOffsetMin({20.0f, 8.0f});
    fieldTextRect.SetOffsetMax({-20.0f, -8.0f});
    Text& fieldText = Label(fieldTextRect, "", 34, TextAnchor::MiddleLeft);
    fieldText.SetColor(Color(0.1f, 0.1f, 0.2f));
    // Uses the same insets, size and alignment as the typed text, so the hint sits where the first
    // letters will appear. Change both together.
    engine::RectTransform& placeholderRect = Fill("Placeholder", fieldRect);
    placeholderRect.SetOffsetMin({20.0f, 8.0f});
    placeholderRect.SetOffsetMax({-20.0f, -8.0f});
    Text& placeholder = Label(placeholderRect, "Type here...", 34, TextAnchor::MiddleLeft);
    placeholder.SetColor(Color(0.45f, 0.45f, 0.55f));
    field.SetTextComponent(&fieldText);
    field.SetPlaceholder(&placeholder);
    field.SetCharacterLimit(24);

    const std::array<IconKind, 6> icons{IconKind::Play,  IconKind::Pause, IconKind::Back,
                                        IconKind::Cross, IconKind::Plus,  IconKind::Minus};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // Steps of 62 leave gaps of 8 between the 54-wide icons. The row ends at 574 across and 78
        // up, clear of the input field that begins at 90.
        const float x = 210.0f + 62.0f * static_cast<float>(i);
        Image& icon = engine::ui::Box("Icon", panel, x, 24, 54, 54).GameObject().AddComponent<Image>();
        icon.SetSprite(ProceduralSprites::Icon(icons[i], 64));
        icon.SetRaycastTarget(false);
    }
    engine::RectTransform& badgeRect = engine::ui::Box("Badge", panel, 760, 40, 220, 140);
    // One alpha on the group fades the background, arrow and caption together, so the motion has a
    // single value to drive.
    CanvasGroup& badge = badgeRect.GameObject().AddComponent<CanvasGroup>();
    RoundedImage(badgeRect, Color(0.55f, 0.2f, 0.85f), 28.0f);
    Image& arrow = engine::ui::Box("Arrow", badgeRect, 20, 30, 80, 80).GameObject().AddComponent<Image>();
    arrow.SetSprite(ProceduralSprites::Arrow(96));
    Label(engine::ui::Box("Caption", badgeRect, 100, 20, 110, 100), "Up!", 40, TextAnchor::MiddleCenter, true);

    // Comes last because it needs references to widgets from rows 2 and 3.
    canvasObject.AddComponent<ShowcaseUiMotion>(barFill, healthLabel, sweep, badge);
}

} // namespace zem::quellar::content
