#include "content/scenes/GamePlayHudLayout.hpp"

#include "content/scenes/GamePlayInputLayout.hpp"
#include "content/scenes/GamePlayLook.hpp"
#include "content/scenes/GamePlayPhysics.hpp"
#include "content/scenes/GamePlayUi.hpp"
#include "content/scenes/WorldPointFollower.hpp"
#include "engine/render/AnimationClip.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/AnimatorController.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ProceduralSprites.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/view/gameplay/hud/DeathScreenView.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/hud/HPWidget.hpp"
#include "game/view/gameplay/hud/HealthEffectView.hpp"
#include "game/view/gameplay/hud/TutorialScreenView.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace zem::quellar::content {

namespace {

using namespace ui;
using engine::GameObject;
using engine::ui::Image;
using engine::ui::ImageType;
using engine::ui::ProceduralSprites;
using engine::ui::TextAnchor;
using EElementalType = model::data::EElementalType;

const Color TrackColour{0.03f, 0.04f, 0.11f, 0.95f};
const Color TextColour{0.94f, 0.97f, 1.0f};
const Color SoftText{0.72f, 0.80f, 0.98f};
const Color Accent{0.32f, 0.80f, 1.0f};
const Color HealthColour{1.0f, 0.30f, 0.42f};
const Color GoodColour{0.25f, 0.78f, 0.45f};
const Color Gold{1.0f, 0.84f, 0.35f};

// A bar: a frame (the element tint of HPWidget.Background), a dark track, a bright fill and the
// number on it.
view::HPWidget& BuildHpWidget(GameObject& root, const Color& frame, const Color& fill, float fontSize) {
    // The group lets the whole bar fade as one through FadeGroup. With raycasts off, a press on
    // the bar goes through to whatever lies beneath it.
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    GameObject& glow = Child(root.Transform(), "Glow");
    // The insets build the bar in layers: the glow reaches 10 units outside the root, the frame
    // fills it, the track sits 5 units inside so the frame shows as a border, and the fill sits 9
    // units inside, leaving 4 units of track around it.
    Stretch(glow, -10.0f);
    Pill(glow, 64.0f, WithAlpha(fill, 0.14f));
    GameObject& background = Child(root.Transform(), "Background");
    Stretch(background);
    Image& backgroundImage = Pill(background, 64.0f, frame);
    GameObject& track = Child(root.Transform(), "Track");
    Stretch(track, 5.0f);
    Pill(track, 64.0f, TrackColour);
    GameObject& fillObject = Child(root.Transform(), "Fill");
    Stretch(fillObject, 9.0f);
    Image& fillImage = Pill(fillObject, 64.0f, fill);
    // A filled image is cut off by its fill amount while its rectangle keeps its size: at 0.5 only
    // the left half is drawn. Health is therefore shown by changing HealthFill's amount, not by
    // resizing the object.
    fillImage.SetType(ImageType::Filled);
    fillImage.SetFillMethod(engine::ui::FillMethod::Horizontal);
    fillImage.SetFillOrigin(engine::ui::FillOrigin::Left);
    fillImage.SetFillAmount(1.0f);
    GameObject& sheen = Child(fillObject.Transform(), "Sheen");
    auto& sheenRect = Stretch(sheen, 4.0f);
    // Raising the lower anchor keeps the sheen in the upper 45 percent of the fill.
    sheenRect.SetAnchorMin({0.0f, 0.55f});
    Pill(sheen, 32.0f, Color(1.0f, 1.0f, 1.0f, 0.22f));
    GameObject& labelObject = Child(root.Transform(), "HealthLabel");
    Stretch(labelObject, 4.0f);
    auto& label = Label(labelObject, "100", fontSize, TextColour);
    label.SetWrap(engine::ui::TextWrap::Overflow);

    // The widget gets pointers to parts that live under the same root. Background is the coloured
    // frame, not the dark track, so tinting it changes only the border.
    auto& widget = root.AddComponent<view::HPWidget>();
    widget.FadeGroup = &group;
    widget.HealthLabel = &label;
    widget.HealthFill = &fillImage;
    widget.Background = &backgroundImage;
    return widget;
}

// The ally widget: the seconds left as a white number on a dark disc of the ally's colour
// (HPWidget.Background) at the left, readable whatever the fill, and the bar beside it.
constexpr float AllyWidgetWidth = 250.0f;
constexpr float AllyWidgetHeight = 64.0f;

view::HPWidget& BuildAllyWidget(GameObject& root) {
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    GameObject& bar = Child(root.Transform(), "Bar");
    auto& barRect = Stretch(bar);
    barRect.SetOffsetMin({AllyWidgetHeight * 0.6f, 12.0f});
    barRect.SetOffsetMax({0.0f, -12.0f});
    GameObject& frame = Child(bar.Transform(), "Frame");
    Stretch(frame);
    Pill(frame, 64.0f, Color(0.85f, 0.9f, 1.0f, 0.9f));
    GameObject& track = Child(bar.Transform(), "Track");
    Stretch(track, 4.0f);
    Pill(track, 64.0f, TrackColour);
    GameObject& fillObject = Child(bar.Transform(), "Fill");
    Stretch(fillObject, 7.0f);
    Image& fillImage = Pill(fillObject, 64.0f, Color(0.95f, 0.97f, 1.0f, 0.95f));
    fillImage.SetType(ImageType::Filled);
    fillImage.SetFillMethod(engine::ui::FillMethod::Horizontal);
    fillImage.SetFillOrigin(engine::ui::FillOrigin::Left);
    fillImage.SetFillAmount(1.0f);

    GameObject& disc = Child(root.Transform(), "Background");
    Place(disc, {0.0f, 0.5f}, {AllyWidgetHeight, AllyWidgetHeight}, {AllyWidgetHeight * 0.5f, 0.0f});
    Image& background = Decoration(disc, ProceduralSprites::Circle(128), Color(0.5f, 0.5f, 0.5f, 1.0f));
    GameObject& face = Child(disc.Transform(), "Face");
    Stretch(face, 6.0f);
    Decoration(face, ProceduralSprites::Circle(128), Color(0.04f, 0.05f, 0.13f, 0.96f));
    GameObject& labelObject = Child(disc.Transform(), "HealthLabel");
    Stretch(labelObject);
    auto& label = Label(labelObject, "10", 34.0f, TextColour);
    label.SetWrap(engine::ui::TextWrap::Overflow);

    auto& widget = root.AddComponent<view::HPWidget>();
    widget.FadeGroup = &group;
    widget.HealthLabel = &label;
    widget.HealthFill = &fillImage;
    widget.Background = &background;
    return widget;
}

// The player's health: a glowing heart-like bubble and the bar.
view::HPWidget& BuildPlayerHealth(engine::Transform& container) {
    GameObject& row = Child(container, "PlayerHealth");
    Place(row, {0.0f, 1.0f}, {520.0f, 92.0f}, {40.0f, -48.0f}, {0.0f, 1.0f});
    GameObject& bar = Child(row.Transform(), "PlayerHealthWidget");
    // The bar runs from 96 to 516 in the 520-unit row. The icon spans 0 to 92, so it covers the
    // start of the bar's glow, which begins 10 units before the bar at 86.
    Place(bar, {0.0f, 0.5f}, {420.0f, 66.0f}, {96.0f, 0.0f}, {0.0f, 0.5f});
    view::HPWidget& widget = BuildHpWidget(bar, Color(1.0f, 0.55f, 0.62f, 0.9f), HealthColour, 46.0f);
    // The icon: a small glowing disc with a plus, drawn after the bar so it overlaps its end.
    GameObject& icon = Child(row.Transform(), "Icon");
    Place(icon, {0.0f, 0.5f}, {92.0f, 92.0f}, {46.0f, 0.0f});
    Decoration(icon, ProceduralSprites::Circle(128), HealthColour);
    GameObject& iconRim = Child(icon.Transform(), "Rim");
    Stretch(iconRim);
    Decoration(iconRim, ProceduralSprites::Ring(128, 10.0f), Color(1.0f, 0.8f, 0.85f, 0.9f));
    GameObject& plus = Child(icon.Transform(), "Plus");
    Stretch(plus, 20.0f);
    Decoration(plus, ProceduralSprites::Icon(engine::ui::IconKind::Plus, 96), Color::White());
    return widget;
}

// The level progress: "previous level" disc, the bar, "this level" disc.
engine::ui::Slider& BuildProgress(engine::Transform& container, view::GamePlayView& view) {
    GameObject& root = Child(container, "LevelProgress");
    Place(root, {0.5f, 1.0f}, {820.0f, 86.0f}, {0.0f, -196.0f});
    GameObject& bar = Child(root.Transform(), "LevelProgressSlider");
    auto& barRect = Stretch(bar);
    // Leaves a bar 680 units long and 38 high inside the 820 x 86 root. The end discs reach 43
    // units inwards, so a gap of 27 remains between each disc and the bar.
    barRect.SetOffsetMin({70.0f, 24.0f});
    barRect.SetOffsetMax({-70.0f, -24.0f});
    GameObject& rim = Child(bar.Transform(), "Rim");
    Stretch(rim, -4.0f);
    Pill(rim, 64.0f, WithAlpha(Accent, 0.45f));
    GameObject& track = Child(bar.Transform(), "Track");
    Stretch(track);
    Pill(track, 64.0f, TrackColour);
    GameObject& fillArea = Child(bar.Transform(), "FillArea");
    // The slider sizes Fill within this area, so the inset of 6 units keeps a border of track
    // visible even at full progress. This differs from the health bar, whose fill keeps its
    // rectangle.
    Stretch(fillArea, 6.0f);
    GameObject& fill = Child(fillArea.Transform(), "Fill");
    auto& fillRect = Stretch(fill);
    Pill(fill, 64.0f, Accent);
    auto& slider = bar.AddComponent<engine::ui::Slider>();
    slider.SetFillRect(&fillRect);
    // The slider only displays progress; the player must not be able to drag it.
    slider.SetInteractable(false);
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(1.0f);

    // Makes one end disc with its rim and returns the number label, which the view keeps. An x of
    // 0 or 1 centres the disc on the left or right end of the root, so half of it stands outside.
    // Being created after the bar, the discs are drawn over it.
    const auto disc = [&root](const char* name, float x, const Color& colour) -> engine::ui::Text& {
        GameObject& object = Child(root.Transform(), name);
        Place(object, {x, 0.5f}, {86.0f, 86.0f});
        Decoration(object, ProceduralSprites::Circle(128), colour);
        GameObject& ring = Child(object.Transform(), "Ring");
        Stretch(ring);
        Decoration(ring, ProceduralSprites::Ring(128, 8.0f), WithAlpha(Color::White(), 0.7f));
        GameObject& text = Child(object.Transform(), "Number");
        Stretch(text);
        auto& label = Label(text, "0", 40.0f, TextColour);
        label.SetWrap(engine::ui::TextWrap::Overflow);
        return label;
    };
    view.CurrLevelText = &disc("CurrLevelText", 0.0f, Color(0.10f, 0.16f, 0.36f));
    view.NextLevelText = &disc("NextLevelText", 1.0f, Color(0.12f, 0.42f, 0.72f));
    return slider;
}

// The floating health-change label: pops in at this scale, rises and fades, then reports the end
// of its animation.
constexpr float HealthLabelPop = 1.35f;

std::shared_ptr<const engine::render::AnimatorController> HealthLabelController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::render::AnimatorController>();
        c->AddParameter("Play", engine::render::AnimatorParameterType::Bool);
        const auto idle = c->AddState(
            "Idle", engine::render::AnimationClip::Create("Idle", 1.0f, true, [](GameObject& target, float) {
                if (auto* group = target.GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(0.0f);
            }));
        const auto show = c->AddState(
            view::HealthEffectView::ShowState,
            engine::render::AnimationClip::Create(
                "Show", 1.1f, false,
                [](GameObject& target, float t) {
                    const float k = std::clamp(t / 1.1f, 0.0f, 1.0f);
                    if (auto* group = target.GetComponent<engine::ui::CanvasGroup>())
                        group->SetAlpha(k < 0.7f ? 1.0f : 1.0f - (k - 0.7f) / 0.3f);
                    if (target.Transform().ChildCount() > 0) {
                        auto* label = dynamic_cast<engine::RectTransform*>(&target.Transform().GetChild(0));
                        if (label != nullptr) {
                            const float pop = 1.0f + (HealthLabelPop - 1.0f) * std::max(0.0f, 1.0f - k * 6.0f);
                            label->SetAnchoredPosition({0.0f, 60.0f + 170.0f * (1.0f - (1.0f - k) * (1.0f - k))});
                            label->SetLocalScale({pop, pop, 1.0f});
                        }
                    }
                },
                {{1.1f, "End"}}));
        c->AddTransition(idle, show).When("Play", engine::render::AnimatorConditionMode::If);
        c->AddTransition(show, idle).When("Play", engine::render::AnimatorConditionMode::IfNot);
        return c;
    }();
    return controller;
}

view::HealthEffectView& BuildHealthEffect(engine::Transform& container) {
    GameObject& base = Child(container, "HealthLabelBase");
    auto& baseRect = Place(base, {0.5f, 0.5f}, {400.0f, 120.0f});
    auto& group = base.AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.SetBlocksRaycasts(false);
    GameObject& labelObject = Child(base.Transform(), "HealthLabel");
    Place(labelObject, {0.5f, 0.5f}, {400.0f, 120.0f}, {0.0f, 60.0f});
    auto& label = Label(labelObject, "", 76.0f, Color(1.0f, 0.0f, 0.0f));
    label.SetWrap(engine::ui::TextWrap::Overflow);
    auto& animator = base.AddComponent<engine::render::Animator>(HealthLabelController());
    auto& view = base.AddComponent<view::HealthEffectView>();
    view.Animator = &animator;
    view.HealthLabelBase = &baseRect;
    view.HealthLabel = &label;
    view.LargestLabelScale = HealthLabelPop;
    return view;
}

// A dimmed full-screen layer with a centred card; returns the card.
GameObject& Card(GameObject& parent, const char* name, glm::vec2 size, float y = 0.5f) {
    GameObject& card = Child(parent.Transform(), name);
    Place(card, {0.5f, y}, size);
    // Rim and face are added before the card is returned, so everything a caller puts on it is
    // drawn over them. The y argument of Card is a fraction of the parent's height.
    GameObject& rim = Child(card.Transform(), "Rim");
    Stretch(rim, -4.0f);
    Pill(rim, 64.0f, WithAlpha(Accent, 0.4f));
    GameObject& face = Child(card.Transform(), "Face");
    Stretch(face);
    Pill(face, 64.0f, Color(0.06f, 0.07f, 0.19f, 0.96f));
    return card;
}

// The full-screen cover while a level is set up: the level's name, "Get ready" and the set-up bar.
void BuildWaitingPanel(engine::Transform& container, view::GamePlayView& view) {
    GameObject& panel = Child(container, "WaitingPanel");
    Stretch(panel);
    auto& cover = Decoration(panel, nullptr, Color(0.01f, 0.01f, 0.05f, 0.62f));
    // The cover swallows presses while the level is not ready.
    cover.SetRaycastTarget(true);
    GameObject& card = Card(panel, "Card", {760.0f, 360.0f}, 0.56f);
    GameObject& title = Child(card.Transform(), "Level");
    Place(title, {0.5f, 1.0f}, {700.0f, 130.0f}, {0.0f, -100.0f});
    view.WaitingLevelText = &Label(title, "Level", 96.0f, TextColour);
    GameObject& ready = Child(card.Transform(), "Ready");
    Place(ready, {0.5f, 0.5f}, {700.0f, 80.0f}, {0.0f, -20.0f});
    Label(ready, "Get ready", 52.0f, SoftText, TextAnchor::MiddleCenter, false);

    GameObject& progress = Child(card.Transform(), "LoadProgress");
    Place(progress, {0.5f, 0.0f}, {560.0f, 34.0f}, {0.0f, 70.0f});
    GameObject& track = Child(progress.Transform(), "Track");
    Stretch(track);
    Pill(track, 64.0f, TrackColour);
    GameObject& fill = Child(progress.Transform(), "Fill");
    Stretch(fill, 5.0f);
    Image& fillImage = Pill(fill, 64.0f, Accent);
    fillImage.SetType(ImageType::Filled);
    fillImage.SetFillMethod(engine::ui::FillMethod::Horizontal);
    fillImage.SetFillAmount(0.0f);
    GameObject& percent = Child(progress.Transform(), "Percent");
    // Anchored to the bar's right end and centred 80 units beyond it; at 140 units wide the text
    // box begins 10 units after the bar.
    Place(percent, {1.0f, 0.5f}, {140.0f, 60.0f}, {80.0f, 0.0f});
    view.LoadProgressLabel = &Label(percent, "0%", 36.0f, SoftText);
    view.LoadProgressRoot = &progress;
    view.LoadProgressFill = &fillImage;
    // Only the bar and its percentage start hidden. The panel around them stays active, so showing
    // set-up progress means activating LoadProgressRoot as well.
    progress.SetActive(false);
    view.WaitingPanel = &panel;
}

// The moment of a finish: a gold check and the words over the middle of the play area, where
// the level's allies have just gone.
void BuildFinishedPanel(engine::Transform& playArea, view::GamePlayView& view) {
    GameObject& panel = Child(playArea, "FinishedPanel");
    Place(panel, {0.5f, 0.5f}, {820.0f, 300.0f});
    GameObject& face = Child(panel.Transform(), "Face");
    Stretch(face);
    Pill(face, 64.0f, Color(0.06f, 0.07f, 0.19f, 0.9f));
    GameObject& rim = Child(panel.Transform(), "Rim");
    Stretch(rim, -4.0f);
    Pill(rim, 64.0f, WithAlpha(Gold, 0.5f));
    GameObject& check = Child(panel.Transform(), "Check");
    Place(check, {0.5f, 1.0f}, {120.0f, 120.0f}, {0.0f, -90.0f});
    Decoration(check, ProceduralSprites::Icon(engine::ui::IconKind::Check, 128), Gold);
    GameObject& text = Child(panel.Transform(), "Text");
    Place(text, {0.5f, 0.0f}, {780.0f, 110.0f}, {0.0f, 80.0f});
    view.FinishedText = &Label(text, "Level complete", 72.0f, Gold);
    panel.SetActive(false);
    view.FinishedPanel = &panel;
}

view::DeathScreenView& BuildDeathScreen(engine::Transform& container) {
    // The top of the death screen's cards, from the screen's middle.
    constexpr float CardTop = 620.0f;
    GameObject& screen = Child(container, "DeathScreen");
    Stretch(screen);
    auto& dim = Decoration(screen, nullptr, Color(0.02f, 0.0f, 0.06f, 0.72f));
    dim.SetRaycastTarget(true);
    auto& view = screen.AddComponent<view::DeathScreenView>();

    // Each panel stands on a card of its own height, from above the title down past its last
    // button, so the texts read over whatever the dim lets through (the darkness's bright edge,
    // an ally). The panels come first and the title after, so the cards lie under the title.
    const auto backdrop = [](GameObject& panel, float top, float bottom) {
        GameObject& card = Card(panel, "Backdrop", {1000.0f, top - bottom});
        card.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, (top + bottom) * 0.5f});
    };

    // The rewarded panel: the countdown inside a ring that empties, and the two choices.
    GameObject& rewarded = Child(screen.Transform(), "RewardedPanel");
    Stretch(rewarded);
    backdrop(rewarded, CardTop, -600.0f);
    GameObject& ring = Child(rewarded.Transform(), "Countdown");
    Place(ring, {0.5f, 0.5f}, {380.0f, 380.0f}, {0.0f, 60.0f});
    Decoration(ring, ProceduralSprites::Circle(256), Color(0.06f, 0.07f, 0.19f, 0.96f));
    GameObject& ringTrack = Child(ring.Transform(), "Track");
    Stretch(ringTrack);
    Decoration(ringTrack, ProceduralSprites::Ring(256, 22.0f), Color(0.16f, 0.2f, 0.4f));
    GameObject& ringFill = Child(ring.Transform(), "RewardedProgressImage");
    Stretch(ringFill);
    Image& progress = Decoration(ringFill, ProceduralSprites::Ring(256, 22.0f), Accent);
    progress.SetType(ImageType::Filled);
    progress.SetFillMethod(engine::ui::FillMethod::Radial360);
    progress.SetFillOrigin(engine::ui::RadialOrigin::Top);
    progress.SetFillClockwise(false);
    progress.SetFillAmount(1.0f);
    GameObject& count = Child(ring.Transform(), "RewardedCountText");
    Stretch(count);
    view.RewardedCountText = &Label(count, "10", 150.0f, TextColour);
    view.RewardedProgressImage = &progress;
    GameObject& offer = Child(rewarded.Transform(), "Offer");
    Place(offer, {0.5f, 0.5f}, {900.0f, 80.0f}, {0.0f, -200.0f});
    Label(offer, "Watch a video to continue from here", 44.0f, SoftText, TextAnchor::MiddleCenter, false);
    view.ShowRewardedButton = &PillButton(rewarded.Transform(), "ShowRewardedButton", "Continue", {0.5f, 0.5f},
                                          {620.0f, 150.0f}, {0.0f, -330.0f}, GoodColour, nullptr, 64.0f);
    view.NoThanksButton = &PillButton(rewarded.Transform(), "NoThanksButton", "No thanks", {0.5f, 0.5f},
                                      {420.0f, 110.0f}, {0.0f, -490.0f}, Color(0.22f, 0.25f, 0.42f), nullptr, 48.0f);
    view.RewardedPanel = &rewarded;

    // The restart panel.
    GameObject& restart = Child(screen.Transform(), "RestartPanel");
    Stretch(restart);
    backdrop(restart, CardTop, -300.0f);
    view.RestartLevel = &PillButton(restart.Transform(), "RestartLevel", "Restart", {0.5f, 0.5f}, {620.0f, 150.0f},
                                    {0.0f, 40.0f}, Accent, nullptr, 64.0f);
    view.ExitButton = &PillButton(restart.Transform(), "ExitButton", "Exit", {0.5f, 0.5f}, {620.0f, 150.0f},
                                  {0.0f, -160.0f}, Color(0.22f, 0.25f, 0.42f), nullptr, 64.0f);
    view.RestartPanel = &restart;

    // The cause and the level, at the top of either card (two lines for the longer causes).
    GameObject& title = Child(screen.Transform(), "Title");
    Place(title, {0.5f, 0.5f}, {920.0f, 170.0f}, {0.0f, CardTop - 125.0f});
    view.Title = &Label(title, "The darkness got you", 64.0f, TextColour);
    GameObject& level = Child(screen.Transform(), "LevelLabel");
    Place(level, {0.5f, 0.5f}, {920.0f, 80.0f}, {0.0f, CardTop - 265.0f});
    view.LevelLabel = &Label(level, "Level", 50.0f, SoftText, TextAnchor::MiddleCenter, false);
    screen.SetActive(false);
    return view;
}

// One tutorial panel: a card low on the screen with a picture row and a text; a Resume button
// on the panels that freeze time.
GameObject& TutorialPanel(GameObject& screen, view::TutorialScreenView& view, const char* name, const char* text,
                          bool resume) {
    GameObject& panel = Child(screen.Transform(), name);
    Stretch(panel);
    GameObject& card = Card(panel, "Card", {900.0f, resume ? 540.0f : 440.0f}, 0.62f);
    GameObject& caption = Child(card.Transform(), "Text");
    Place(caption, {0.5f, 1.0f}, {820.0f, 200.0f}, {0.0f, -140.0f});
    Label(caption, text, 50.0f, TextColour);
    if (resume) {
        auto& button = PillButton(card.Transform(), "Resume", "Resume", {0.5f, 0.0f}, {460.0f, 120.0f}, {0.0f, 100.0f},
                                  GoodColour, nullptr, 56.0f);
        button.OnClick().AddListener([&view] { view.Resume(); }).Detach();
    }
    panel.SetActive(false);
    return panel;
}

// A lesson card that stands in the input panel's free part (`spot`, beside the element buttons,
// where the drag hint was): it covers neither the bubble nor the ally to reach, and takes no
// pointer events, so the drag it asks for goes through it.
GameObject& LessonCard(engine::Transform& spot, const char* name, const char* text) {
    GameObject& panel = Child(spot, name);
    Stretch(panel);
    GameObject& rim = Child(panel.Transform(), "Rim");
    Stretch(rim, -4.0f);
    Pill(rim, 48.0f, WithAlpha(Accent, 0.45f));
    GameObject& face = Child(panel.Transform(), "Face");
    Stretch(face);
    Pill(face, 48.0f, Color(0.06f, 0.07f, 0.19f, 0.94f));
    GameObject& caption = Child(panel.Transform(), "Text");
    auto& captionRect = Stretch(caption, 24.0f);
    captionRect.SetAnchorMin({0.0f, 0.4f});
    Label(caption, text, 38.0f, TextColour);
    panel.SetActive(false);
    return panel;
}

view::TutorialScreenView& BuildTutorialScreen(engine::Transform& container, engine::Transform* lessonSpot) {
    GameObject& screen = Child(container, "TutorialScreen");
    Stretch(screen);
    auto& view = screen.AddComponent<view::TutorialScreenView>();
    engine::Transform& spot = lessonSpot != nullptr ? *lessonSpot : screen.Transform();
    GameObject& swipe = LessonCard(spot, "SwipePanel", "Drag here to push the bubble up to the next ally");
    GameObject& swipeIcon = Child(swipe.Transform(), "Arrow");
    Place(swipeIcon, {0.5f, 0.0f}, {100.0f, 100.0f}, {0.0f, 90.0f});
    Decoration(swipeIcon, ProceduralSprites::Arrow(128), Accent);
    view.SwipePanel = &swipe;
    view.DamagePanel =
        &TutorialPanel(screen, view, "DamagePanel",
                       "Hurdles and dark arrows hurt. Stay clear of them, and leave a hurdle quickly", true);
    // The element lesson shows the element to pick (the ally's, with its glyph) beside the
    // bubble's own, and points from one to the other.
    GameObject& element = LessonCard(spot, "ElementSelectionPanel", "This ally drains you. Tap its element:");
    GameObject& current = Child(element.Transform(), "CurrentElement");
    Place(current, {0.5f, 0.0f}, {120.0f, 120.0f}, {-120.0f, 110.0f});
    auto& currentImage = current.AddComponent<Image>();
    currentImage.SetRaycastTarget(false);
    view.CurrentElement.push_back(&currentImage);
    GameObject& arrow = Child(element.Transform(), "Arrow");
    auto& arrowRect = Place(arrow, {0.5f, 0.0f}, {70.0f, 70.0f}, {0.0f, 110.0f});
    arrowRect.SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    Decoration(arrow, ProceduralSprites::Arrow(128), SoftText);
    GameObject& targeted = Child(element.Transform(), "TargetedElement");
    Place(targeted, {0.5f, 0.0f}, {150.0f, 150.0f}, {120.0f, 110.0f});
    GameObject& ring = Child(targeted.Transform(), "Ring");
    Stretch(ring, -8.0f);
    Decoration(ring, ProceduralSprites::Ring(128, 8.0f), Accent);
    auto& targetedImage = targeted.AddComponent<Image>();
    targetedImage.SetRaycastTarget(false);
    view.TargetedElement = &targetedImage;
    view.ElementSelectionPanel = &element;
    // Shown while the death that follows the touch plays out (the tutorial respawns the bubble
    // 1.5 s later without the death screen): short enough to read in that time, and with nothing
    // to press, as the death has already let time run again.
    view.DeathPanel =
        &TutorialPanel(screen, view, "DeathPanel", "The darkness takes you at a touch. Keep climbing!", false);
    view.InAirJumpPanel = &TutorialPanel(
        screen, view, "InAirJumpPanel",
        "A push in mid-air costs health, and a bubble already rising fast cannot be pushed higher", true);
    screen.SetActive(false);
    return view;
}

} // namespace

float GamePlayHudLayout::AllyRadiusAtReference() {
    return 0.56f * GamePlayPhysics::AllyScale;
}

view::CameraController::Frame GamePlayHudLayout::ColumnFrame(float aspect, bool banner) {
    view::CameraController::Frame frame;
    frame.Aspect = std::min(aspect, view::CameraController::ColumnAspect);
    const float height = GamePlayInputLayout::ColumnWidth / frame.Aspect;
    frame.TopShare = TopBarHeight / height;
    frame.BottomShare = (GamePlayInputLayout::PanelHeight + (banner ? BannerHeight : 0.0f)) / height;
    frame.AllyRadius = AllyRadiusAtReference();
    return frame;
}

view::GamePlayView& GamePlayHudLayout::Build(GameObject& hudCanvas, engine::Transform* allyAnchor,
                                             engine::render::Camera* worldCamera, engine::Transform* lessonSpot) {
    GameObject& root = Child(hudCanvas.Transform(), "GamePlayView");
    auto& containerRect = Stretch(root);
    // The portrait column (the canvas is as wide on a phone; a wider window shows it centred).
    containerRect.SetAnchorMin({0.5f, 0.0f});
    containerRect.SetAnchorMax({0.5f, 1.0f});
    containerRect.SetOffsetMin({-GamePlayInputLayout::ColumnWidth * 0.5f, 0.0f});
    containerRect.SetOffsetMax({GamePlayInputLayout::ColumnWidth * 0.5f, 0.0f});
    auto& view = root.AddComponent<view::GamePlayView>();
    view.Container = &containerRect;
    engine::Transform& container = root.Transform();

    // What no control covers: between the top bar and the input panel (the container's bottom
    // follows the banner, so the area does too). The camera fits the level into it.
    GameObject& playArea = Child(container, "PlayArea");
    auto& playAreaRect = Stretch(playArea);
    playAreaRect.SetOffsetMin({0.0f, GamePlayInputLayout::PanelHeight});
    playAreaRect.SetOffsetMax({0.0f, -TopBarHeight});
    view.PlayArea = &playAreaRect;

    // A soft shade behind the top bar so it reads over bright allies.
    GameObject& shade = Child(container, "TopShade");
    auto& shadeRect = Stretch(shade);
    shadeRect.SetAnchorMin({0.0f, 1.0f});
    shadeRect.SetOffsetMin({0.0f, -TopBarHeight});
    Decoration(shade, nullptr, Color(0.0f, 0.0f, 0.04f, 0.35f));
    view.TopBar = &shadeRect;

    view.PlayerHealthWidget = &BuildPlayerHealth(container);
    view.LevelProgressSlider = &BuildProgress(container, view);

    engine::ui::Text* backLabel = nullptr;
    view.BackButton = &PillButton(container, "BackButton", "Exit", {1.0f, 1.0f}, {250.0f, 104.0f}, {-165.0f, -94.0f},
                                  Color(0.22f, 0.26f, 0.48f), &backLabel, 50.0f);
    view.BackButtonLabel = backLabel;

    // The ally widget: small, beside the ally the bubble sits in, kept inside the play area.
    GameObject& ally = Child(container, "AllyHealthWidget");
    auto& allyRect = Place(ally, {0.5f, 0.5f}, {AllyWidgetWidth, AllyWidgetHeight});
    view.AllyHealthWidget = &BuildAllyWidget(ally);
    view.AllyHealthWidget->SetVisible(false);
    view.AllyHelthRect = &allyRect;
    if (allyAnchor != nullptr && worldCamera != nullptr) {
        auto& follower = ally.AddComponent<WorldPointFollower>();
        follower.Target = allyAnchor;
        follower.Camera = worldCamera;
        follower.Bounds = &playAreaRect;
    }

    view.HealthEffect = &BuildHealthEffect(container);
    BuildFinishedPanel(playArea.Transform(), view);
    view.TutorialScreen = &BuildTutorialScreen(container, lessonSpot);
    BuildWaitingPanel(container, view);
    view.DeathScreen = &BuildDeathScreen(container);
    view.EnvironmentCamera = worldCamera;
    return view;
}

} // namespace zem::quellar::content
