#include "content/scenes/GamePlayInputLayout.hpp"

#include "content/scenes/ElementPicturesLayout.hpp"
#include "engine/di/Context.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Color.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Placement.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/ProceduralSprites.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/hud/GamePlayRenderers.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"
#include "game/view/gameplay/input/InputInstaller.hpp"
#include "game/view/gameplay/input/PusherHandler.hpp"
#include "game/view/gameplay/input/TapperHandler.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"

#include <algorithm>
#include <string>

namespace zem::quellar::content {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::render::Color;
using engine::ui::Image;
using engine::ui::ProceduralSprites;

// Canvas units (1080 x 1920 reference; 540 x 960 shows them at half size).
constexpr float PanelHeight = GamePlayInputLayout::PanelHeight;
constexpr float SelectedSize = 250.0f; // the current element's button
constexpr float ElementSize = 164.0f; // the three other elements' buttons
constexpr float ArcRadius = 272.0f; // the three buttons stand on an arc around the current one
constexpr float EdgeMargin = 36.0f; // between the buttons and the screen's edge
constexpr float BottomMargin = 44.0f;
constexpr float SideButtonSize = 112.0f; // the two buttons that move the strip
constexpr float MeterLength = 520.0f;
constexpr float MeterWidth = 34.0f;

constexpr Color Glass{0.04f, 0.06f, 0.16f, 0.62f};
constexpr Color GlassEdge{0.45f, 0.80f, 1.0f, 0.55f};
constexpr Color HintText{0.80f, 0.90f, 1.0f, 0.42f};
constexpr Color Accent{0.45f, 0.92f, 1.0f, 1.0f};
constexpr Color ButtonBody{0.06f, 0.08f, 0.20f, 0.88f};
constexpr Color ButtonRim{0.70f, 0.88f, 1.0f, 0.85f};
constexpr Color BadgeBody{0.03f, 0.04f, 0.12f, 0.92f};

Color WithAlpha(Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}

GameObject& Child(engine::Transform& parent, const std::string& name) {
    return GameObject::CreateUI(name, &parent);
}

using engine::ui::Place;
using engine::ui::Stretch;

// A picture that never takes pointer events.
Image& Decoration(GameObject& object, engine::ui::SpritePtr sprite, const Color& colour) {
    auto& image = object.AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(colour);
    image.SetRaycastTarget(false);
    return image;
}

Image& Disc(engine::Transform& parent, const std::string& name, float diameter, const Color& colour,
            glm::vec2 offset = {0.0f, 0.0f}) {
    GameObject& object = Child(parent, name);
    Place(object, {0.5f, 0.5f}, {diameter, diameter}, offset);
    return Decoration(object, ProceduralSprites::Circle(256), colour);
}

Image& Ring(engine::Transform& parent, const std::string& name, float diameter, float thickness, const Color& colour) {
    GameObject& object = Child(parent, name);
    Place(object, {0.5f, 0.5f}, {diameter, diameter});
    return Decoration(object, ProceduralSprites::Ring(256, thickness * 256.0f / diameter), colour);
}

engine::ui::Text& Label(GameObject& object, const std::string& text, float size, const Color& colour, bool bold) {
    auto& label = object.AddComponent<engine::ui::Text>();
    label.SetFont(bold ? engine::ui::Font::DefaultBold() : engine::ui::Font::Default());
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    label.SetColor(colour);
    label.SetRaycastTarget(false);
    return label;
}

engine::ui::CanvasGroup& Group(GameObject& object, float alpha) {
    auto& group = object.AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(alpha);
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    return group;
}

// The drag area of one controller: invisible but hit by pointers, its drag events handed to the
// controller through an event trigger. A drag begins at the first move (no threshold), so the
// start marker lands where the finger went down.
RectTransform& BuildDragArea(engine::Transform& parent, view::SwipeHandler& handler) {
    GameObject& panel = Child(parent, "PusherPanel");
    RectTransform& rect = Place(panel, {0.5f, 0.0f}, {0.0f, PanelHeight}, {0.0f, PanelHeight * 0.5f});
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 0.0f});
    rect.SetSizeDelta({0.0f, PanelHeight});
    auto& hit = panel.AddComponent<Image>();
    hit.SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    auto& trigger = panel.AddComponent<engine::ui::EventTrigger>();
    using engine::ui::EventTriggerType;
    using engine::ui::PointerEventData;
    trigger
        .AddListener(EventTriggerType::InitializePotentialDrag, [](PointerEventData& e) { e.UseDragThreshold = false; })
        .Detach();
    trigger.AddListener(EventTriggerType::BeginDrag, [&handler](PointerEventData& e) { handler.OnPusherBeginDrag(e); })
        .Detach();
    trigger.AddListener(EventTriggerType::Drag, [&handler](PointerEventData& e) { handler.OnPusherDrag(e); }).Detach();
    trigger.AddListener(EventTriggerType::EndDrag, [&handler](PointerEventData& e) { handler.OnPusherEndDrag(e); })
        .Detach();
    handler.PusherPanel = &rect;
    return rect;
}

// A faint line telling what a drag does, in the middle of the part of the panel the buttons
// leave free (the facade keeps it there when the buttons change sides).
RectTransform& BuildHint(engine::Transform& parent, const std::string& text) {
    GameObject& hint = Child(parent, "Hint");
    // Narrow enough to wrap inside the free part of the panel, clear of the wall, on a narrow phone.
    RectTransform& rect = Place(hint, {0.31f, 0.0f}, {420.0f, 130.0f}, {0.0f, PanelHeight * 0.5f});
    engine::ui::Text& label = Label(hint, text, 46.0f, HintText, false);
    label.SetWrap(engine::ui::TextWrap::Wrap);
    return rect;
}

// The force meter: a slim vertical bar at the middle of the screen's right edge (the facade moves
// it to the side of the element buttons), its fill rising with the drag.
engine::ui::Slider& BuildForceMeter(engine::Transform& parent) {
    GameObject& meter = Child(parent, "ForceSlider");
    Place(meter, {1.0f, 0.5f}, {MeterWidth, MeterLength}, {-EdgeMargin, 0.0f}, {1.0f, 0.5f});
    Image& track = Decoration(meter, ProceduralSprites::RoundedRect(64, 64, 16.0f), Color(0.02f, 0.03f, 0.10f, 0.55f));
    track.SetType(engine::ui::ImageType::Sliced);
    GameObject& area = Child(meter.Transform(), "FillArea");
    RectTransform& areaRect = Stretch(area);
    areaRect.SetOffsetMin({5.0f, 5.0f});
    areaRect.SetOffsetMax({-5.0f, -5.0f});
    GameObject& fill = Child(area.Transform(), "Fill");
    RectTransform& fillRect = Stretch(fill);
    Image& fillImage = Decoration(fill, ProceduralSprites::RoundedRect(64, 64, 12.0f), Accent);
    fillImage.SetType(engine::ui::ImageType::Sliced);
    GameObject& icon = Child(meter.Transform(), "Icon");
    Place(icon, {0.5f, 0.0f}, {52.0f, 52.0f}, {0.0f, -36.0f});
    Decoration(icon, ProceduralSprites::Arrow(64), WithAlpha(Accent, 0.8f));

    auto& slider = meter.AddComponent<engine::ui::Slider>();
    slider.SetDirection(engine::ui::SliderDirection::BottomToTop);
    slider.SetFillRect(&fillRect);
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(1.0f);
    slider.SetValueWithoutNotify(0.0f);
    // Only the controller moves it; a finger on the bar does nothing.
    slider.SetInteractable(false);
    return slider;
}

void BuildPusher(engine::Transform& root, view::PusherHandler& pusher) {
    GameObject& object = pusher.GameObject();
    Stretch(object);
    RectTransform& panel = BuildDragArea(object.Transform(), pusher);
    pusher.HintLabel = &BuildHint(panel, "Drag to push the bubble");

    // The start marker is a stick from where the drag began to the knob: its pivot sits at the
    // start, it turns with the drag and stretches to the knob's distance.
    GameObject& startGroup = Child(panel, "PusherStartImage");
    Stretch(startGroup);
    pusher.PusherStartImage = &Group(startGroup, 0.0f);
    GameObject& start = Child(startGroup.Transform(), "PusherStart");
    pusher.PusherStart = &Place(start, {0.5f, 0.5f}, {30.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f});
    Image& stick = Decoration(start, ProceduralSprites::RoundedRect(64, 64, 15.0f), WithAlpha(Accent, 0.45f));
    stick.SetType(engine::ui::ImageType::Sliced);
    GameObject& origin = Child(start.Transform(), "Origin");
    Place(origin, {0.5f, 0.0f}, {96.0f, 96.0f});
    Decoration(origin, ProceduralSprites::Ring(256, 24.0f), WithAlpha(Accent, 0.85f));

    GameObject& knobGroup = Child(panel, "PusherKnobImage");
    Stretch(knobGroup);
    pusher.PusherKnobImage = &Group(knobGroup, 0.0f);
    GameObject& knob = Child(knobGroup.Transform(), "PusherKnob");
    pusher.PusherKnob = &Place(knob, {0.5f, 0.5f}, {150.0f, 150.0f});
    Disc(knob.Transform(), "Glow", 210.0f, WithAlpha(Accent, 0.14f));
    Disc(knob.Transform(), "Body", 150.0f, Color(0.10f, 0.22f, 0.42f, 0.85f));
    Ring(knob.Transform(), "Rim", 150.0f, 10.0f, Accent);
    // The knob's arrow shows where the push goes (the knob turns with the drag).
    GameObject& head = Child(knob.Transform(), "Arrow");
    Place(head, {0.5f, 0.5f}, {84.0f, 84.0f}, {0.0f, 8.0f});
    Decoration(head, ProceduralSprites::Arrow(128), Color::White());

    pusher.ForceSlider = &BuildForceMeter(root);
}

void BuildTapper(engine::Transform& root, view::TapperHandler& tapper, view::GamePlayRenderers& renderers) {
    GameObject& object = tapper.GameObject();
    Stretch(object);
    RectTransform& panel = BuildDragArea(object.Transform(), tapper);
    tapper.HintLabel = &BuildHint(panel, "Pull back and let go");

    // Where the drag began: a ring, the bubble about to fly (turned to its flight) and the arrow
    // pointing where it will go.
    GameObject& startGroup = Child(panel, "PusherStartImage");
    Stretch(startGroup);
    tapper.PusherStartImage = &Group(startGroup, 0.0f);
    GameObject& start = Child(startGroup.Transform(), "PusherStart");
    tapper.PusherStart = &Place(start, {0.5f, 0.5f}, {170.0f, 170.0f});
    Disc(start.Transform(), "Glow", 240.0f, WithAlpha(Accent, 0.12f));
    Ring(start.Transform(), "Rim", 170.0f, 8.0f, WithAlpha(Accent, 0.8f));
    GameObject& direction = Child(start.Transform(), "DirectionImage");
    tapper.DirectionImage = &Place(direction, {0.5f, 0.5f}, {0.0f, 0.0f});
    GameObject& arrow = Child(direction.Transform(), "Arrow");
    Place(arrow, {0.5f, 0.5f}, {110.0f, 110.0f}, {0.0f, 150.0f});
    Decoration(arrow, ProceduralSprites::Arrow(128), Color::White());

    GameObject& picture = Child(startGroup.Transform(), "RenderTexture");
    tapper.RenderTexture = &Place(picture, {0.5f, 0.5f}, {140.0f, 140.0f});
    Decoration(picture, renderers.ElementSprite(model::data::EElementalType::Combined), Color::White());

    // The knob under the finger, with the band back to the start (the knob turns to face it).
    GameObject& knobGroup = Child(panel, "PusherKnobImage");
    Stretch(knobGroup);
    tapper.PusherKnobImage = &Group(knobGroup, 0.0f);
    GameObject& knob = Child(knobGroup.Transform(), "PusherKnob");
    tapper.PusherKnob = &Place(knob, {0.5f, 0.5f}, {120.0f, 120.0f});
    GameObject& band = Child(knob.Transform(), "Band");
    tapper.Band = &Place(band, {0.5f, 0.5f}, {16.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f});
    Image& bandImage = Decoration(band, ProceduralSprites::RoundedRect(32, 32, 8.0f), WithAlpha(Accent, 0.5f));
    bandImage.SetType(engine::ui::ImageType::Sliced);
    Disc(knob.Transform(), "Body", 120.0f, Color(0.10f, 0.22f, 0.42f, 0.85f));
    Ring(knob.Transform(), "Rim", 120.0f, 9.0f, Accent);

    tapper.ForceSlider = &BuildForceMeter(root);
}

// One element button: a dark disc with a bright rim, the element's live picture and, in a badge
// at its lower right, the element's glyph.
engine::ui::Button& BuildElementButton(GameObject& object, float size, Image*& picture, Image*& glyph) {
    Image& body = object.AddComponent<Image>();
    body.SetSprite(ProceduralSprites::Circle(256));
    body.SetColor(ButtonBody);
    auto& button = object.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&body);
    Ring(object.Transform(), "Rim", size, size * 0.035f, ButtonRim);
    picture = &Disc(object.Transform(), "Element", size * 0.86f, Color::White());
    picture->SetSprite(nullptr);
    const float badge = size * 0.40f;
    GameObject& badgeObject = Child(object.Transform(), "GlyphBadge");
    Place(badgeObject, {0.5f, 0.5f}, {badge, badge}, {size * 0.33f, -size * 0.33f});
    Decoration(badgeObject, ProceduralSprites::Circle(128), BadgeBody);
    Ring(badgeObject.Transform(), "Rim", badge, 4.0f, WithAlpha(ButtonRim, 0.7f));
    GameObject& glyphObject = Child(badgeObject.Transform(), "Glyph");
    Place(glyphObject, {0.5f, 0.5f}, {badge * 0.62f, badge * 0.62f});
    glyph = &Decoration(glyphObject, nullptr, Color::White());
    return button;
}

engine::ui::Button& BuildSideButton(engine::Transform& parent, const std::string& name, bool pointsRight,
                                    glm::vec2 fromCorner) {
    GameObject& object = Child(parent, name);
    Place(object, {1.0f, 0.0f}, {SideButtonSize, SideButtonSize}, fromCorner, {1.0f, 0.0f});
    Image& body = object.AddComponent<Image>();
    body.SetSprite(ProceduralSprites::RoundedRect(96, 96, 30.0f));
    body.SetType(engine::ui::ImageType::Sliced);
    body.SetColor(ButtonBody);
    auto& button = object.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&body);
    GameObject& icon = Child(object.Transform(), "Icon");
    RectTransform& iconRect = Place(icon, {0.5f, 0.5f}, {SideButtonSize * 0.6f, SideButtonSize * 0.6f});
    if (pointsRight) iconRect.SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    Decoration(icon, ProceduralSprites::Icon(engine::ui::IconKind::Back, 96), ButtonRim);
    return button;
}

void BuildElements(engine::Transform& root, view::ElementHandler& elements) {
    GameObject& strip = elements.GameObject();
    elements.ElementsPanel = &Stretch(strip);

    // The current element: the largest button, nearest the corner under the thumb.
    GameObject& selectedPanel = Child(strip.Transform(), "SelectedPanel");
    elements.SelectedPanel =
        &Place(selectedPanel, {1.0f, 0.0f}, {SelectedSize, SelectedSize}, {-EdgeMargin, BottomMargin}, {1.0f, 0.0f});
    Disc(selectedPanel.Transform(), "Glow", SelectedSize * 1.22f, WithAlpha(Accent, 0.10f));
    GameObject& selected = Child(selectedPanel.Transform(), "SelectedButton");
    Stretch(selected);
    elements.SelectedButton =
        &BuildElementButton(selected, SelectedSize, elements.SelectedElement, elements.SelectedGlyph);

    // The three others on a quarter arc around it: straight above, diagonally, and beside it
    // towards the middle of the screen.
    const glm::vec2 centre{-(EdgeMargin + SelectedSize * 0.5f), BottomMargin + SelectedSize * 0.5f};
    const glm::vec2 directions[3] = {{0.0f, 1.0f}, {-0.7071f, 0.7071f}, {-1.0f, 0.0f}};
    engine::ui::Button** buttons[3] = {&elements.FirstButton, &elements.SecondButton, &elements.ThirdButton};
    Image** pictures[3] = {&elements.FirstButtonElement, &elements.SecondButtonElement, &elements.ThirdButtonElement};
    Image** glyphs[3] = {&elements.FirstButtonGlyph, &elements.SecondButtonGlyph, &elements.ThirdButtonGlyph};
    static const char* const Names[3] = {"FirstButton", "SecondButton", "ThirdButton"};
    for (int i = 0; i < 3; ++i) {
        GameObject& object = Child(strip.Transform(), Names[i]);
        const glm::vec2 at = centre + directions[i] * ArcRadius;
        Place(object, {1.0f, 0.0f}, {ElementSize, ElementSize}, {at.x + ElementSize * 0.5f, at.y - ElementSize * 0.5f},
              {1.0f, 0.0f});
        *buttons[i] = &BuildElementButton(object, ElementSize, *pictures[i], *glyphs[i]);
    }

    // The two buttons that move the strip: inside the panel, in the corner the arc leaves free
    // between the button above the current one and the diagonal one, so nothing of the controls
    // reaches above the panel into the row where the bubble rests.
    const float aboveArc = centre.y + ArcRadius * 0.7071f + ElementSize * 0.5f + 16.0f;
    const float sideY = std::min(aboveArc, PanelHeight - SideButtonSize - 24.0f);
    const float besideFirst = EdgeMargin + SelectedSize * 0.5f + ElementSize * 0.5f + 12.0f;
    elements.RightAlignButton = &BuildSideButton(strip.Transform(), "RightAlignButton", true, {-besideFirst, sideY});
    elements.LeftAlignButton =
        &BuildSideButton(strip.Transform(), "LeftAlignButton", false, {-(besideFirst + SideButtonSize + 12.0f), sideY});

    // The direction display of the push controller: a dial in the upper part of the drag area,
    // above the hint, shown while a push is dragged, its arrow turned to the push.
    GameObject& directionCanvas = Child(root, "DirectionCanvas");
    Place(directionCanvas, {0.5f, 0.0f}, {190.0f, 190.0f}, {0.0f, PanelHeight - 125.0f});
    elements.DirectionCanvas = &Group(directionCanvas, 0.0f);
    Disc(directionCanvas.Transform(), "Body", 190.0f, WithAlpha(Glass, 0.8f));
    Ring(directionCanvas.Transform(), "Rim", 190.0f, 6.0f, WithAlpha(Accent, 0.7f));
}

// A press on a button of the element cluster stays a tap (it switches the element), but once the
// finger moves past the event system's drag threshold it is a drag like one on the free part of
// the panel: handed to the swipe controller of the game mode, and no longer a click.
void ForwardDrags(engine::ui::Button* button, view::SwipeHandler& pusher, view::SwipeHandler& tapper) {
    if (button == nullptr) return;
    auto& trigger = button->GameObject().AddComponent<engine::ui::EventTrigger>();
    using engine::ui::EventTriggerType;
    using engine::ui::PointerEventData;
    const auto active = [&pusher, &tapper]() -> view::SwipeHandler& {
        return pusher.GameObject().ActiveInHierarchy() ? pusher : tapper;
    };
    trigger
        .AddListener(EventTriggerType::BeginDrag,
                     [active](PointerEventData& e) {
                         e.EligibleForClick = false;
                         active().OnPusherBeginDrag(e);
                     })
        .Detach();
    trigger.AddListener(EventTriggerType::Drag, [active](PointerEventData& e) { active().OnPusherDrag(e); }).Detach();
    trigger.AddListener(EventTriggerType::EndDrag, [active](PointerEventData& e) { active().OnPusherEndDrag(e); })
        .Detach();
}

} // namespace

view::InputFacade& GamePlayInputLayout::Build(GameObject& hudCanvas) {
    view::GamePlayRenderers& renderers = ElementPicturesLayout::Build();

    GameObject& root = Child(hudCanvas.Transform(), "InputFacade");
    RectTransform& column = Stretch(root);
    column.SetAnchorMin({0.5f, 0.0f});
    column.SetAnchorMax({0.5f, 1.0f});
    column.SetOffsetMin({-ColumnWidth * 0.5f, 0.0f});
    column.SetOffsetMax({ColumnWidth * 0.5f, 0.0f});
    auto& facade = root.AddComponent<view::InputFacade>();
    facade.Renderers = &renderers;

    // The glass strip under the drag area, with a bright top edge.
    GameObject& base = Child(root.Transform(), "InputPanel");
    RectTransform& baseRect = Stretch(base);
    baseRect.SetAnchorMax({1.0f, 0.0f});
    baseRect.SetOffsetMax({0.0f, PanelHeight});
    Image& glass = Decoration(base, ProceduralSprites::RoundedRect(128, 128, 48.0f), Glass);
    glass.SetType(engine::ui::ImageType::Sliced);
    GameObject& edge = Child(base.Transform(), "Edge");
    RectTransform& edgeRect = Stretch(edge);
    edgeRect.SetAnchorMin({0.0f, 1.0f});
    edgeRect.SetOffsetMin({48.0f, -5.0f});
    edgeRect.SetOffsetMax({-48.0f, 0.0f});
    Decoration(edge, nullptr, GlassEdge);
    facade.InputPanel = &baseRect;

    GameObject& pusherObject = Child(root.Transform(), "PusherHandler");
    auto& pusher = pusherObject.AddComponent<view::PusherHandler>();
    BuildPusher(root.Transform(), pusher);
    GameObject& tapperObject = Child(root.Transform(), "TapperHandler");
    auto& tapper = tapperObject.AddComponent<view::TapperHandler>();
    BuildTapper(root.Transform(), tapper, renderers);

    // The element buttons lie over the drag area: a press on a button is a press, not a drag.
    GameObject& strip = Child(root.Transform(), "ElementsPanel");
    auto& elements = strip.AddComponent<view::ElementHandler>();
    elements.SetRenderers(renderers);
    BuildElements(root.Transform(), elements);
    for (engine::ui::Button* button : {elements.SelectedButton, elements.FirstButton, elements.SecondButton,
                                       elements.ThirdButton, elements.LeftAlignButton, elements.RightAlignButton})
        ForwardDrags(button, pusher, tapper);
    // The push controller's direction arrow is the dial's.
    GameObject& dialArrow = Child(elements.DirectionCanvas->GameObject().Transform(), "DirectionImage");
    pusher.DirectionImage = &Place(dialArrow, {0.5f, 0.5f}, {120.0f, 120.0f});
    Decoration(dialArrow, ProceduralSprites::Arrow(128), Color::White());

    // Last, so the lessons standing there are drawn over the hint and the drag marks.
    GameObject& lessonSpot = Child(root.Transform(), "LessonSpot");
    facade.LessonSpot = &Place(lessonSpot, {0.31f, 0.0f}, {450.0f, 440.0f}, {0.0f, PanelHeight * 0.5f});

    auto& installer = root.AddComponent<view::InputInstaller>();
    installer.Facade = &facade;
    installer.Pusher = &pusher;
    installer.Tapper = &tapper;
    installer.Elements = &elements;
    hudCanvas.Scene().Context().AddInstaller(installer);

    // Shown by gameplay when play starts.
    root.SetActive(false);
    return facade;
}

view::GamePlayRenderers& GamePlayInputLayout::Renderers(const view::InputFacade& facade) {
    return *facade.Renderers;
}

} // namespace zem::quellar::content
