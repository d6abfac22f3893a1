/*
 * Builds the rating dialog as one tree under the given parent and ties its controls to a single
 * RateMeDialogView. Build adds the view first, because the listeners of the stars and buttons
 * capture it by reference. The rating controls come next, then the feedback panel over them, and
 * the whole dialog is switched off at the end. What a press leads to is decided in the view; this
 * code only forwards it and hands over pointers to the parts the view works with.
 */
#include "content/scenes/RateMeDialogLayout.hpp"

#include "content/scenes/MenuStyle.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ProceduralSprites.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/view/popup/RateMeDialogView.hpp"

#include <string>

namespace zem::quellar::content {

namespace {

using engine::render::Color;
using engine::ui::TextAnchor;

constexpr glm::vec2 PanelSize{920.0f, 1080.0f};
constexpr Color StarOff{0.22f, 0.26f, 0.45f};
constexpr Color StarOn{1.0f, 0.82f, 0.22f};

// Makes, places and styles a pill but binds no action; the caller adds the click listener to the
// button it gets back.
engine::ui::Button& AddButton(engine::Transform& parent, const char* name, const std::string& caption, glm::vec2 anchor,
                              glm::vec2 size, glm::vec2 offset, const Color& colour) {
    engine::GameObject& object = MenuStyle::Child(name, parent);
    MenuStyle::Place(object, anchor, size, offset);
    return MenuStyle::PillButton(object, caption, 52.0f, colour);
}

// Lays the feedback form over the whole rating panel. Its background takes pointer events, so a
// press between the form's controls does not reach the stars or buttons underneath.
void BuildFeedback(engine::GameObject& feedback, view::popup::RateMeDialogView& view) {
    MenuStyle::Stretch(feedback);
    // Opaque: it covers the rating panel, whose Submit button showed through the panel colour.
    MenuStyle::Rounded(feedback, 44.0f, MenuStyle::WithAlpha(MenuStyle::PanelColour, 1.0f), true);
    engine::Transform& body = feedback.Transform();

    engine::GameObject& title = MenuStyle::Child("Title", body);
    MenuStyle::Place(title, {0.5f, 1.0f}, {PanelSize.x - 80.0f, 100.0f}, {0.0f, -100.0f});
    MenuStyle::Caption(title, "Tell us what to improve", 62.0f, TextAnchor::MiddleCenter, true);
    engine::GameObject& hint = MenuStyle::Child("Hint", body);
    MenuStyle::Place(hint, {0.5f, 1.0f}, {PanelSize.x - 120.0f, 120.0f}, {0.0f, -205.0f});
    MenuStyle::Caption(hint, "Your words go to our support mail, with your device's model and language.", 38.0f,
                       TextAnchor::MiddleCenter, false, MenuStyle::SoftTextColour)
        .SetWrap(engine::ui::TextWrap::Wrap);

    engine::GameObject& field = MenuStyle::Child("InputField", body);
    MenuStyle::Place(field, {0.5f, 0.5f}, {PanelSize.x - 120.0f, 420.0f}, {0.0f, 10.0f});
    MenuStyle::Rounded(field, 24.0f, Color(0.93f, 0.95f, 1.0f), true);
    auto& input = field.AddComponent<engine::ui::InputField>();
    // Enter adds a line break here instead of ending the input, so sending goes through the Send
    // button.
    input.SetLineType(engine::ui::LineType::MultiLineNewline);
    input.SetCharacterLimit(600);
    engine::GameObject& text = MenuStyle::Child("Text", field.Transform());
    MenuStyle::Stretch(text, 28.0f);
    auto& shown = MenuStyle::Caption(text, "", 40.0f, TextAnchor::UpperLeft, false, Color(0.08f, 0.1f, 0.2f));
    shown.SetWrap(engine::ui::TextWrap::Wrap);
    engine::GameObject& placeholder = MenuStyle::Child("Placeholder", field.Transform());
    // The same inset, font size and alignment as the typed text, so the first typed letter appears
    // where the placeholder began.
    MenuStyle::Stretch(placeholder, 28.0f);
    auto& placeholderText = MenuStyle::Caption(placeholder, "What did you miss? What went wrong?", 40.0f,
                                               TextAnchor::UpperLeft, false, Color(0.42f, 0.45f, 0.58f));
    input.SetTextComponent(&shown);
    input.SetPlaceholder(&placeholderText);
    view.InputField = &input;

    // Send and Cancel are 340 wide with centres at +190 and -190, which leaves a gap of 380 - 340
    // = 40 units between them.
    auto& send = AddButton(body, "SendButton", "Send", {0.5f, 0.0f}, {340.0f, 124.0f}, {190.0f, 120.0f},
                           MenuStyle::ButtonColour);
    // No handle is kept for removing the listener, so it stays with the button. It holds a
    // reference to the view, which must live as long as the button; both belong to the same dialog
    // tree.
    send.OnClick().AddListener([&view] { view.SendMail(); }).Detach();
    auto& cancel = AddButton(body, "CancelButton", "Cancel", {0.5f, 0.0f}, {340.0f, 124.0f}, {-190.0f, 120.0f},
                             MenuStyle::QuietButtonColour);
    cancel.OnClick().AddListener([&view] { view.OnCancel(); }).Detach();
}

} // namespace

view::popup::RateMeDialogView& RateMeDialogLayout::Build(engine::GameObject& parent) {
    engine::GameObject& dialog = MenuStyle::Child("RateMeDialog", parent.Transform());
    MenuStyle::Stretch(dialog);
    auto& view = dialog.AddComponent<view::popup::RateMeDialogView>();
    engine::Transform& root = dialog.Transform();

    // The shade takes the presses meant for the screen below.
    engine::GameObject& shade = MenuStyle::Child("Shade", root);
    // The negative inset carries the shade 4000 units beyond the dialog on each side, so it also
    // covers the screen outside the parent's area.
    MenuStyle::Stretch(shade, -4000.0f);
    shade.AddComponent<engine::ui::Image>().SetColor(Color(0.0f, 0.0f, 0.03f, 0.66f));

    engine::GameObject& panel = MenuStyle::Child("Panel", root);
    MenuStyle::Place(panel, {0.5f, 0.5f}, PanelSize, {0.0f, 40.0f});
    MenuStyle::GlowPanel(panel, 44.0f, MenuStyle::BubbleBlue);
    engine::Transform& body = panel.Transform();

    engine::GameObject& title = MenuStyle::Child("Title", body);
    MenuStyle::Place(title, {0.5f, 1.0f}, {PanelSize.x - 80.0f, 110.0f}, {0.0f, -110.0f});
    MenuStyle::Caption(title, "Enjoying Quellar 3D?", 70.0f, TextAnchor::MiddleCenter, true);
    engine::GameObject& question = MenuStyle::Child("Question", body);
    MenuStyle::Place(question, {0.5f, 1.0f}, {PanelSize.x - 120.0f, 150.0f}, {0.0f, -250.0f});
    MenuStyle::Caption(question, "Tap the stars to rate the game. Your rating helps other players find it.", 44.0f,
                       TextAnchor::MiddleCenter, false, MenuStyle::SoftTextColour)
        .SetWrap(engine::ui::TextWrap::Wrap);

    // The stars: toggle n (from 1) lights the first n.
    constexpr float StarSize = 140.0f, StarGap = 22.0f;
    // With five stars the row is 5 * 140 + 4 * 22 = 788 units wide. The first centre is at -394 +
    // 70 = -324 and each next one 162 further right: -162, 0, 162, 324. That leaves 66 units free
    // on either side of the 920 wide panel, so a sixth star would not fit at this size.
    const float rowWidth = StarCount * StarSize + (StarCount - 1) * StarGap;
    for (int i = 0; i < StarCount; ++i) {
        engine::GameObject& star = MenuStyle::Child("Star " + std::to_string(i + 1), body);
        MenuStyle::Place(star, {0.5f, 0.5f}, {StarSize, StarSize},
                         {-rowWidth * 0.5f + StarSize * 0.5f + static_cast<float>(i) * (StarSize + StarGap), 60.0f});
        auto& back = star.AddComponent<engine::ui::Image>();
        back.SetSprite(engine::ui::ProceduralSprites::Icon(engine::ui::IconKind::Star, 128));
        back.SetColor(StarOff);
        engine::GameObject& lit = MenuStyle::Child("Lit", star.Transform());
        MenuStyle::Stretch(lit);
        // The lit star lies over the dim one and is the toggle's check graphic, so it shows only
        // while the toggle is on. As a decoration it lets presses through to the dim star behind
        // it.
        auto& litImage =
            MenuStyle::Decoration(lit, engine::ui::ProceduralSprites::Icon(engine::ui::IconKind::Star, 128), StarOn);
        auto& toggle = star.AddComponent<engine::ui::Toggle>();
        toggle.SetTargetGraphic(&back);
        toggle.SetCheckGraphic(&litImage);
        toggle.SetIsOnWithoutNotify(false);
        const int starNo = i + 1;
        // The new value is ignored: turning star 3 off reports 3 just as turning it on does. Code
        // that sets these toggles with notification would call OnStarClicked again. The number is
        // captured by value, so each listener keeps its own.
        toggle.OnValueChanged().AddListener([&view, starNo](bool) { view.OnStarClicked(starNo); }).Detach();
        // Pushed in row order, so star n is Toggles[n - 1].
        view.Toggles.push_back(&toggle);
    }

    // Submit spans 225 to 355 units above the panel's bottom, clear of Later and Never, which end
    // at 178.
    auto& submit = AddButton(body, "SubmitButton", "Submit", {0.5f, 0.0f}, {560.0f, 130.0f}, {0.0f, 290.0f},
                             MenuStyle::ButtonColour);
    submit.OnClick().AddListener([&view] { view.OnSubmitClicked(); }).Detach();
    view.SubmitButton = &submit;
    auto& later = AddButton(body, "LaterButton", "Later", {0.5f, 0.0f}, {340.0f, 116.0f}, {-190.0f, 120.0f},
                            MenuStyle::QuietButtonColour);
    later.OnClick().AddListener([&view] { view.OnLaterClicked(); }).Detach();
    auto& never = AddButton(body, "NeverButton", "Never", {0.5f, 0.0f}, {340.0f, 116.0f}, {190.0f, 120.0f},
                            MenuStyle::QuietButtonColour);
    never.OnClick().AddListener([&view] { view.OnNeverClicked(); }).Detach();

    // Made after the other children of the panel so that it lies on top of them; a control added
    // to the panel below this point would show over the form.
    engine::GameObject& feedback = MenuStyle::Child("FeedBack", body);
    BuildFeedback(feedback, view);
    view.FeedBack = &feedback;

    // Hides the shade, the panel and the form together. The returned view sits on this inactive
    // object, so the dialog must be activated to be seen.
    dialog.SetActive(false);
    return view;
}

} // namespace zem::quellar::content
