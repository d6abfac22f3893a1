/*
 * Builds the whole main menu in code and hands its controls to the view as raw pointers. Build
 * creates three layers under one root: the sky, a container with the logo, cards and gear button,
 * and the settings panel on top. The helpers above it each assemble one control from MenuStyle
 * pieces and return the components the view needs. Nothing here reacts to presses or fills in
 * progress; the code just places objects and sets fields. Positions are in canvas reference units,
 * measured from the anchor to the object's centre.
 */
#include "content/scenes/MainHubViewLayout.hpp"

#include "content/scenes/BootstrapViewLayout.hpp"
#include "content/scenes/MainHubCardLook.hpp"
#include "content/scenes/MenuStyle.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ProceduralSprites.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/common/Constants.hpp"
#include "game/view/mainhub/MainHubView.hpp"
#include "game/view/mainhub/SettingsView.hpp"

#include <cmath>
#include <string>

namespace zem::quellar::content {

namespace {

using engine::render::Color;
using engine::ui::ProceduralSprites;
using engine::ui::TextAnchor;
using S = MenuStyle;

// Used twice for the campaign card, when it is built and as its open look, so both stay the same
// colour.
constexpr Color CampaignColour{0.18f, 0.58f, 1.0f};
constexpr Color EndlessColour{0.56f, 0.30f, 0.98f};
constexpr Color BadgeColour{0.03f, 0.05f, 0.16f, 0.72f};

// The parts of a finished card that callers still need: Button and Progress go into the view, and
// ShowWhenDone takes the rest to swap the card's look. The pointers refer to components on the
// card's objects and own nothing.
struct ModeCard {
    engine::ui::Button* Button;
    engine::ui::Text* Progress;
    engine::ui::Image* Body;
    engine::ui::Image* Icon;
    engine::ui::Text* About;
};

// A wide glowing card that starts a mode, its centre `y` units above the bottom of the menu area: an icon disc on the left, the mode's name and a line
// about it, and a dark badge on the right with the mode's progress.
ModeCard BuildModeCard(engine::Transform& parent, const char* name, float y, const Color& colour, const char* title,
                       const char* about, engine::ui::IconKind icon) {
    engine::GameObject& card = S::Child(name, parent);
    S::Place(card, {0.5f, 0.0f}, {860.0f, 200.0f}, {0.0f, y});
    engine::Transform& root = card.Transform();
    // The insets are -10, -20 and -30, so each layer reaches 10 units further out. Next to the
    // card all three overlap, which adds up to about 0.25 alpha (1 - 0.91 cubed), and the glow
    // thins to 0.09 at the outer edge.
    for (int layer = 0; layer < 3; ++layer) {
        engine::GameObject& glow = S::Child("Glow", root);
        S::Stretch(glow, -10.0f - 10.0f * static_cast<float>(layer));
        S::Rounded(glow, 96.0f, S::WithAlpha(colour, 0.09f));
    }
    // The last argument makes the body take presses. Decoration and Caption turn that off for the
    // disc, icon and texts, so they do not block the card under them.
    auto& body = S::Rounded(card, 90.0f, colour, true);
    engine::GameObject& sheen = S::Child("Sheen", root);
    auto& sheenRect = S::Stretch(sheen);
    // Raising the lower anchor to 0.56 keeps the sheen on the upper part of the card: on 200 units
    // it runs from 112 to 192, after the 8 units taken off the top.
    sheenRect.SetAnchorMin({0.0f, 0.56f});
    sheenRect.SetOffsetMin({60.0f, 0.0f});
    sheenRect.SetOffsetMax({-60.0f, -8.0f});
    S::Rounded(sheen, 60.0f, Color(1.0f, 1.0f, 1.0f, 0.14f));

    engine::GameObject& disc = S::Child("IconDisc", root);
    S::Place(disc, {0.0f, 0.5f}, {136.0f, 136.0f}, {104.0f, 0.0f});
    S::Decoration(disc, ProceduralSprites::Circle(256), Color(1.0f, 1.0f, 1.0f, 0.22f));
    engine::GameObject& glyph = S::Child("Icon", disc.Transform());
    S::Place(glyph, {0.5f, 0.5f}, {70.0f, 70.0f}, {4.0f, 0.0f});
    auto& glyphImage = S::Decoration(glyph, ProceduralSprites::Icon(icon, 96), Color::White());

    engine::GameObject& titleObject = S::Child("Title", root);
    // The box starts at 404 - 210 = 194, right of the disc's edge at 172, and ends at 614. The
    // badge starts at 860 - 140 - 105 = 615, so widening either one makes them overlap.
    S::Place(titleObject, {0.0f, 0.5f}, {420.0f, 80.0f}, {404.0f, 28.0f});
    S::Caption(titleObject, title, 62.0f, TextAnchor::MiddleLeft, true);
    engine::GameObject& aboutObject = S::Child("About", root);
    S::Place(aboutObject, {0.0f, 0.5f}, {420.0f, 56.0f}, {404.0f, -40.0f});
    auto& aboutText =
        S::Caption(aboutObject, about, 34.0f, TextAnchor::MiddleLeft, false, Color(1.0f, 1.0f, 1.0f, 0.80f));

    engine::GameObject& badge = S::Child("Badge", root);
    S::Place(badge, {1.0f, 0.5f}, {210.0f, 104.0f}, {-140.0f, 0.0f});
    S::Rounded(badge, 52.0f, BadgeColour);
    engine::GameObject& progress = S::Child("Progress", badge.Transform());
    S::Stretch(progress);
    // Starts empty; the mode's progress is written later through the returned pointer.
    auto& progressText = S::Caption(progress, "", 50.0f, TextAnchor::MiddleCenter, true);

    auto& button = card.AddComponent<engine::ui::Button>();
    // The button tints the body alone, so the icon, texts and badge keep their colours in every
    // button state.
    button.SetTargetGraphic(&body);
    return {&button, &progressText, &body, &glyphImage, &aboutText};
}

// The campaign card once every level is done (its button no longer starts one): slate grey,
// a check for the play icon, and a line that says so.
void ShowWhenDone(engine::GameObject& card, const ModeCard& parts, const Color& colour, const char* about) {
    auto& look = card.AddComponent<MainHubCardLook>();
    look.Button = parts.Button;
    look.Body = parts.Body;
    look.Icon = parts.Icon;
    look.About = parts.About;
    // Has to match what BuildModeCard drew for this card, since it is the look for a button that
    // can be pressed. The play icon is fixed here, so a card built with another icon would need
    // its own.
    look.Open = {colour, ProceduralSprites::Icon(engine::ui::IconKind::Play, 96), about};
    look.Done = {Color(0.30f, 0.34f, 0.46f), ProceduralSprites::Icon(engine::ui::IconKind::Check, 96),
                 "Every level done"};
    // The slate is the disabled look itself; the button's usual disabled tint would only fade it.
    engine::ui::ColorBlock colours = parts.Button->Colors();
    // The block is a copy: one field changes and the rest is set back as it was, so the other
    // states keep their tints.
    colours.Disabled = Color::White();
    parts.Button->SetColors(colours);
}

// A round gear button: a disc, a ring with eight teeth and a hub.
engine::ui::Button& BuildGearButton(engine::GameObject& object, float size) {
    engine::Transform& root = object.Transform();
    engine::GameObject& glow = S::Child("Glow", root);
    S::Stretch(glow, -12.0f);
    S::Decoration(glow, ProceduralSprites::Circle(256), S::WithAlpha(S::BubbleBlue, 0.14f));
    auto& disc = S::Decoration(object, ProceduralSprites::Circle(256), S::QuietButtonColour);
    // Decoration switches raycasts off, so the disc has to be switched on again to take the press.
    disc.SetRaycastTarget(true);
    engine::GameObject& rim = S::Child("Rim", root);
    S::Stretch(rim);
    S::Decoration(rim, ProceduralSprites::Ring(256, 6.0f), S::RimColour);
    const Color gear(0.90f, 0.96f, 1.0f);
    // The teeth stand 45 degrees apart on a circle of a quarter of the size. For size 132 that
    // radius is 33, so tooth 1 lies at about (23.3, 23.3). The ring's outer radius is about 30.4,
    // so each tooth is rooted in the ring and sticks out past it.
    for (int tooth = 0; tooth < 8; ++tooth) {
        const float angle = static_cast<float>(tooth) * 3.14159265f / 4.0f;
        engine::GameObject& t = S::Child("Tooth", root);
        S::Place(t, {0.5f, 0.5f}, {size * 0.16f, size * 0.16f},
                 {std::cos(angle) * size * 0.25f, std::sin(angle) * size * 0.25f});
        // Turns each tooth to point outwards. The angle is in radians for cos and sin, and is
        // converted to degrees here.
        t.Transform().SetLocalEulerAngles({0.0f, 0.0f, angle * 180.0f / 3.14159265f});
        S::Rounded(t, 4.0f, gear);
    }
    engine::GameObject& ring = S::Child("Ring", root);
    S::Place(ring, {0.5f, 0.5f}, {size * 0.46f, size * 0.46f});
    S::Decoration(ring, ProceduralSprites::Ring(256, 34.0f), gear);
    auto& button = object.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&disc);
    return button;
}

// One row of the settings panel: its name on the left, its switch on the right.
engine::ui::Toggle& BuildSwitchRow(engine::Transform& panel, const char* name, const char* caption, float y,
                                   float textSize = 52.0f) {
    engine::GameObject& row = S::Child(name, panel);
    // y is measured from the panel's top edge, so rows further down have more negative values.
    // Inside the 760 units the label takes 0 to 540 and the switch 560 to 760.
    S::Place(row, {0.5f, 1.0f}, {760.0f, 120.0f}, {0.0f, y});
    engine::GameObject& label = S::Child("Label", row.Transform());
    S::Place(label, {0.0f, 0.5f}, {540.0f, 100.0f}, {270.0f, 0.0f});
    S::Caption(label, caption, textSize, TextAnchor::MiddleLeft, true);
    engine::GameObject& toggle = S::Child("Switch", row.Transform());
    S::Place(toggle, {1.0f, 0.5f}, {200.0f, 96.0f}, {-100.0f, 0.0f});
    // The toggle sits on the switch object, not on the row, so a press on the caption does not
    // flip it. No on or off value is chosen here.
    return S::Switch(toggle);
}

// Fills the buttons and toggles of the SettingsView it adds to the object. The shade is created
// before the panel so that it lies behind it.
view::SettingsView& BuildSettings(engine::GameObject& object) {
    S::Stretch(object);
    engine::Transform& root = object.Transform();
    auto& view = object.AddComponent<view::SettingsView>();

    // The shade darkens the menu; a press on it closes the panel.
    engine::GameObject& shade = S::Child("BGShade", root);
    // The negative inset carries the shade 4000 units past the view on every side, so no edge of
    // it shows on a wide or tall window.
    S::Stretch(shade, -4000.0f);
    auto& shadeImage = shade.AddComponent<engine::ui::Image>();
    shadeImage.SetColor(Color(0.0f, 0.0f, 0.03f, 0.70f));
    view.BGShadeButton = &shade.AddComponent<engine::ui::Button>();
    // Without a transition, pressing the shade does not change its colour.
    view.BGShadeButton->SetTransition(engine::ui::Transition::None);

    engine::GameObject& panel = S::Child("Panel", root);
    S::Place(panel, {0.5f, 0.5f}, {900.0f, 1240.0f}, {0.0f, 40.0f});
    // GlowPanel draws through child objects and puts no image on the panel itself, which leaves
    // room for the clear one added next. The controls are created after it so that they lie on top
    // of the panel's body.
    S::GlowPanel(panel, 52.0f, S::BubbleBlue);
    // The panel takes its own presses, so they do not reach the shade behind it.
    panel.AddComponent<engine::ui::Image>().SetColor(Color::Clear());
    engine::Transform& body = panel.Transform();

    engine::GameObject& title = S::Child("Title", body);
    S::Place(title, {0.5f, 1.0f}, {600.0f, 110.0f}, {0.0f, -110.0f});
    S::Caption(title, "Settings", 78.0f, TextAnchor::MiddleCenter, true);
    engine::GameObject& line = S::Child("Line", body);
    S::Place(line, {0.5f, 1.0f}, {520.0f, 4.0f}, {0.0f, -186.0f});
    S::Rounded(line, 2.0f, S::WithAlpha(S::BubbleBlue, 0.45f));

    engine::GameObject& close = S::Child("CloseButton", body);
    // The 112-unit disc is centred 84 units in from the corner, which leaves a margin of 28 on
    // both sides.
    S::Place(close, {1.0f, 1.0f}, {112.0f, 112.0f}, {-84.0f, -84.0f});
    auto& closeDisc = S::Decoration(close, ProceduralSprites::Circle(256), S::QuietButtonColour);
    closeDisc.SetRaycastTarget(true);
    engine::GameObject& closeRim = S::Child("Rim", close.Transform());
    S::Stretch(closeRim);
    S::Decoration(closeRim, ProceduralSprites::Ring(256, 6.0f), S::RimColour);
    engine::GameObject& cross = S::Child("Cross", close.Transform());
    S::Place(cross, {0.5f, 0.5f}, {56.0f, 56.0f});
    S::Decoration(cross, ProceduralSprites::Icon(engine::ui::IconKind::Cross, 96), Color::White());
    view.CloseButton = &close.AddComponent<engine::ui::Button>();
    view.CloseButton->SetTargetGraphic(&closeDisc);

    // The rows are 150 apart and 120 high, leaving gaps of 30. The last one ends 810 below the
    // top, just above the divider at 850; a fifth row would need the divider moved and the panel
    // made taller.
    view.MusicToggle = &BuildSwitchRow(body, "Music", "Music", -300.0f);
    view.SoundToggle = &BuildSwitchRow(body, "Sound", "Sound", -450.0f);
    view.VibrateToggle = &BuildSwitchRow(body, "Vibration", "Vibration", -600.0f);
    view.ElementSelectorSideToggle = &BuildSwitchRow(body, "ElementsSide", "Elements on the left", -750.0f, 44.0f);

    engine::GameObject& divider = S::Child("Divider", body);
    S::Place(divider, {0.5f, 1.0f}, {760.0f, 3.0f}, {0.0f, -850.0f});
    S::Rounded(divider, 1.5f, S::WithAlpha(S::RimColour, 0.35f));

    engine::GameObject& terms = S::Child("TermsOfUseButton", body);
    // The two pills mirror each other: each is 360 wide and centred 196 from the middle, so 32
    // units stay free between them.
    S::Place(terms, {0.5f, 0.0f}, {360.0f, 104.0f}, {-196.0f, 230.0f});
    // 36: "Privacy Policy" at 40 ran into the pill's rounded ends.
    view.TermsOfUseButton = &S::PillButton(terms, "Terms of Use", 36.0f, S::QuietButtonColour);
    engine::GameObject& policy = S::Child("PrivatePolicyButton", body);
    S::Place(policy, {0.5f, 0.0f}, {360.0f, 104.0f}, {196.0f, 230.0f});
    view.PrivatePolicyButton = &S::PillButton(policy, "Privacy Policy", 36.0f, S::QuietButtonColour);

    engine::GameObject& version = S::Child("Version", body);
    S::Place(version, {0.5f, 0.0f}, {700.0f, 60.0f}, {0.0f, 100.0f});
    S::Caption(version, std::string(view::Constants::GameName) + "  v" + view::Constants::GameVersion, 34.0f,
               TextAnchor::MiddleCenter, false, S::WithAlpha(S::SoftTextColour, 0.55f));
    return view;
}

} // namespace

view::MainHubView& MainHubViewLayout::Build(engine::GameObject& canvas) {
    engine::GameObject& root = S::Child("MainHubView", canvas.Transform());
    S::Stretch(root);
    auto& view = root.AddComponent<view::MainHubView>();

    // The sky fills the whole screen, also behind the banner.
    engine::GameObject& sky = S::Child("Sky", root.Transform());
    S::Stretch(sky);
    BootstrapViewLayout::BuildSky(sky);

    engine::GameObject& container = S::Child("Container", root.Transform());
    // What a banner should push up has to hang under this rectangle. The sky and the settings
    // panel are children of the root instead, so resizing the container leaves them alone.
    view.Container = &S::Stretch(container);
    engine::Transform& menu = container.Transform();

    engine::GameObject& logo = S::Child("Logo", menu);
    // The bubble and the title hang from the top; the cards stand on the bottom, so a banner lifts
    // only the cards, into the room left between them and the tagline.
    S::Place(logo, {0.5f, 1.0f}, {400.0f, 400.0f}, {0.0f, -505.0f});
    BootstrapViewLayout::BuildBubbleLogo(logo);

    engine::GameObject& tagline = S::Child("LevelNumber", menu);
    S::Place(tagline, {0.5f, 1.0f}, {900.0f, 70.0f}, {0.0f, -1015.0f});
    // The object and the field are called LevelNumber, but the text set here is the tagline.
    view.LevelNumber = &S::Caption(tagline, "Climb the shaft. Outrun the dark.", 40.0f, TextAnchor::MiddleCenter, false,
                                   S::SoftTextColour);

    // In a container 1920 high, this card's top edge is 660 above the bottom, or 1260 below the
    // top. The tagline ends at 1050, so the cards can rise about 210 units before they touch it.
    // The endless card's top is at 415, which leaves 45 between the two.
    const ModeCard campaign = BuildModeCard(menu, "PusherButton", 560.0f, CampaignColour, "Campaign", "Handmade levels",
                                            engine::ui::IconKind::Play);
    view.PusherButton = campaign.Button;
    view.LevelPusher = campaign.Progress;
    // The subtitle repeats the one passed to BuildModeCard; change both together. The endless card
    // gets no such look.
    ShowWhenDone(campaign.Button->GameObject(), campaign, CampaignColour, "Handmade levels");
    const ModeCard endless = BuildModeCard(menu, "PusherInfiniteButton", 315.0f, EndlessColour, "Endless",
                                           "How high can you go?", engine::ui::IconKind::Star);
    view.PusherInfiniteButton = endless.Button;
    view.LevelInfinite = endless.Progress;

    engine::GameObject& settings = S::Child("SettingsButton", menu);
    S::Place(settings, {1.0f, 1.0f}, {132.0f, 132.0f}, {-106.0f, -106.0f});
    view.SettingsButton = &BuildGearButton(settings, 132.0f);

    // A slider the menu keeps hidden.
    engine::GameObject& slider = S::Child("Slider", menu);
    S::Place(slider, {0.5f, 0.14f}, {600.0f, 40.0f});
    slider.AddComponent<engine::ui::Slider>().SetInteractable(false);
    slider.SetActive(false);
    // The field takes the object, not its Slider component, and is set even though the object is
    // inactive.
    view.Slider = &slider;

    engine::GameObject& settingsPanel = S::Child("SettingsView", root.Transform());
    view.SettingsView = &BuildSettings(settingsPanel);
    // Hidden last, when all its parts exist and the view already points to it.
    settingsPanel.SetActive(false);
    return view;
}

} // namespace zem::quellar::content
