/*
 * Fills in the two popup templates that the settings lack and holds the builders that lay them
 * out. BuildDialog makes the shade, the panel, its texts and an empty button row, then adds the
 * view, facade and installer, with the view pointing at the parts just built. BuildButton makes
 * one pill. Title, message and button captions are left blank here, so each dialog needs its own
 * text set.
 */
#include "content/scenes/PopupTemplates.hpp"

#include "content/scenes/MenuStyle.hpp"
#include "engine/di/SignalBus.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/ProceduralSprites.hpp"
#include "engine/ui/Text.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/view/popup/PopupButtonFacade.hpp"
#include "game/view/popup/PopupButtonRegistry.hpp"
#include "game/view/popup/PopupDialogFacade.hpp"
#include "game/view/popup/PopupDialogInstaller.hpp"
#include "game/view/popup/PopupDialogRegistry.hpp"
#include "game/view/popup/PopupDialogView.hpp"
#include "game/view/ui/common/UIButton.hpp"

namespace zem::quellar::content {

namespace {

using engine::render::Color;
using engine::ui::TextAnchor;

constexpr glm::vec2 PanelSize{900.0f, 680.0f};

} // namespace

// A pointer that is already set is kept, so a caller's own template wins and a second call creates
// nothing.
void PopupTemplates::Author(installer::ProjectContextInstaller::Settings& settings) {
    if (settings.PopupDialogTemplate == nullptr)
        settings.PopupDialogTemplate = &engine::GameObject::CreateTemplate("PopupDialogTemplate", &BuildDialog);
    if (settings.PopupButtonTemplate == nullptr)
        settings.PopupButtonTemplate = &engine::GameObject::CreateTemplate("PopupButtonTemplate", &BuildButton);
}

void PopupTemplates::BuildDialog(engine::GameObject& dialog) {
    MenuStyle::Stretch(dialog);
    engine::Transform& root = dialog.Transform();

    // The shade takes the presses meant for the screen below.
    engine::GameObject& shade = MenuStyle::Child("Shade", root);
    // A negative inset grows the rectangle: the shade reaches 4000 units past each edge of the
    // dialog, so it also darkens what lies outside the dialog's own area.
    MenuStyle::Stretch(shade, -4000.0f);
    auto& shadeImage = shade.AddComponent<engine::ui::Image>();
    shadeImage.SetColor(Color(0.0f, 0.0f, 0.03f, 0.66f));

    engine::GameObject& panel = MenuStyle::Child("Panel", root);
    MenuStyle::Place(panel, {0.5f, 0.5f}, PanelSize, {0.0f, 60.0f});
    MenuStyle::GlowPanel(panel, 44.0f, MenuStyle::BubbleBlue);
    engine::Transform& body = panel.Transform();

    engine::GameObject& title = MenuStyle::Child("Title", body);
    MenuStyle::Place(title, {0.5f, 1.0f}, {PanelSize.x - 80.0f, 110.0f}, {0.0f, -100.0f});
    auto& titleText = MenuStyle::Caption(title, "", 70.0f, TextAnchor::MiddleCenter, true);

    engine::GameObject& line = MenuStyle::Child("Line", body);
    MenuStyle::Place(line, {0.5f, 1.0f}, {PanelSize.x * 0.55f, 4.0f}, {0.0f, -172.0f});
    MenuStyle::Rounded(line, 2.0f, MenuStyle::WithAlpha(MenuStyle::BubbleBlue, 0.45f));

    engine::GameObject& message = MenuStyle::Child("Message", body);
    // The box starts 340 - 40 - 120 = 180 units below the panel's top; the line above it ends at
    // 174.
    MenuStyle::Place(message, {0.5f, 0.5f}, {PanelSize.x - 120.0f, 240.0f}, {0.0f, 40.0f});
    auto& messageText =
        MenuStyle::Caption(message, "", 50.0f, TextAnchor::MiddleCenter, false, MenuStyle::SoftTextColour);
    messageText.SetWrap(engine::ui::TextWrap::Wrap);

    engine::GameObject& buttons = MenuStyle::Child("ButtonsPanel", body);
    auto& buttonsRect = MenuStyle::Place(buttons, {0.5f, 0.0f}, {PanelSize.x - 100.0f, 130.0f}, {0.0f, 120.0f});
    auto& row = buttons.AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.SetSpacing(36.0f);
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    // The row sets its buttons' sizes: two with equal preferences get (800 - 36) / 2 = 382 units
    // each, whatever size BuildButton gave them.
    row.SetChildControlWidth(true);
    row.SetChildControlHeight(true);
    row.SetChildForceExpandWidth(true);
    row.SetChildForceExpandHeight(true);

    auto& view = dialog.AddComponent<view::popup::PopupDialogView>();
    view.Title = &titleText;
    view.Message = &messageText;
    view.ButtonsPanel = &buttonsRect;
    dialog.AddComponent<view::popup::PopupDialogFacade>();
    dialog.AddComponent<view::popup::PopupDialogInstaller>().SetView(view);
}

void PopupTemplates::BuildButton(engine::GameObject& button) {
    auto& rect = button.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({300.0f, 124.0f});
    engine::ui::Button& pill = MenuStyle::PillButton(button, "", 54.0f, MenuStyle::ButtonColour);
    auto& uiButton = button.AddComponent<view::ui::common::UIButton>();
    uiButton.Button = &pill;
    // PillButton creates the "Label" child, so this lookup has to come after it and use the same
    // name.
    uiButton.Label = button.Transform().Find("Label")->GameObject().GetComponent<engine::ui::Text>();
    button.AddComponent<view::popup::PopupButtonFacade>();
}

} // namespace zem::quellar::content
