/*
 * Places the level's walls, darkness and end line in the world and writes the states' values into
 * the HUD's widgets. RefreshView runs once for each level set-up and puts back what the last run
 * changed; after that the states call the small setters as values change. Nearly every reference
 * is tested before use, so a scene that lacks a widget simply goes without it. The waiting flag
 * and the load progress are stored even when their widgets are absent, so they can still be read
 * back.
 */
#include "game/view/gameplay/hud/GamePlayView.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/view/gameplay/hud/HPWidget.hpp"
#include "game/view/gameplay/hud/TutorialScreenView.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace zem::quellar::view {

void GamePlayView::Show() {
    GameObject().SetActive(true);
}

void GamePlayView::Hide() {
    GameObject().SetActive(false);
}

void GamePlayView::RefreshView(const model::data::LevelData& levelData, bool isTutorial) {
    const float range = static_cast<float>(levelData.VerticalRangeMax);
    // The camera's size is the camera controller's (CameraController::FitLevel, right after).
    if (LeftWall != nullptr) {
        // The walls stand at equal distances either side of x = 0. A stage of 200 gives y = -50
        // and a height scale of 300, which leaves a margin of 100 over the stage's own length.
        LeftWall->SetPosition({-levelData.WallDistance, -50.0f, 0.0f});
        LeftWall->SetLocalScale({1.0f, levelData.StageLength + 100.0f, 1.0f});
    }
    if (RightWall != nullptr) {
        RightWall->SetPosition({levelData.WallDistance, -50.0f, 0.0f});
        RightWall->SetLocalScale({1.0f, levelData.StageLength + 100.0f, 1.0f});
    }
    if (Dark != nullptr) {
        // With a range of 10 the darkness starts at y = -10 with a height scale of 10. Its width
        // scale is three wall distances, against the two that separate the walls.
        Dark->SetPosition({0.0f, -range, 0.0f});
        Dark->SetLocalScale({levelData.WallDistance * 3.0f, range, 1.0f});
    }
    if (Endline != nullptr) {
        // The line lies half a range beyond the stage: a length of 200 and a range of 10 put it at
        // 205, a little past the height at which the progress bar is full.
        Endline->SetPosition({0.0f, levelData.StageLength + range * 0.5f, 0.0f});
        Endline->SetLocalScale({levelData.WallDistance * 3.0f, 1.0f, 1.0f});
    }
    if (AllyHealthWidget != nullptr) AllyHealthWidget->SetVisible(false);
    // Both branches set the same widgets, because the view is reused and a tutorial's Skip label
    // or screen would otherwise remain in the next regular level.
    if (isTutorial) {
        if (BackButtonLabel != nullptr) BackButtonLabel->SetText("Skip");
        if (BackButton != nullptr) BackButton->GameObject().SetActive(true);
        if (TutorialScreen != nullptr) TutorialScreen->Show();
        if (CurrLevelText != nullptr) CurrLevelText->SetText("0");
        if (NextLevelText != nullptr) NextLevelText->SetText("0");
    } else {
        if (BackButtonLabel != nullptr) BackButtonLabel->SetText("Exit");
        if (BackButton != nullptr) BackButton->GameObject().SetActive(false);
        if (TutorialScreen != nullptr) TutorialScreen->Hide();
        // The first label is one less than the level's number and the second is its own id, so
        // level number 5 shows 4 in the first.
        if (CurrLevelText != nullptr) CurrLevelText->SetText(std::to_string(levelData.Number() - 1));
        if (NextLevelText != nullptr) NextLevelText->SetText(levelData.Id);
    }
    SetWaitingLevel(levelData, isTutorial);
    if (FinishedPanel != nullptr) FinishedPanel->SetActive(false);
    if (LevelProgressSlider != nullptr) {
        LevelProgressSlider->SetMaxValue(levelData.StageLength);
        // The playing state only ever raises this slider, so without the reset the bar would keep
        // the last run's height until the bubble passed it.
        LevelProgressSlider->SetValue(0.0f);
    }
}

void GamePlayView::SetWaitingLevel(const model::data::LevelData& levelData, bool isTutorial) {
    if (WaitingLevelText != nullptr)
        WaitingLevelText->SetText(isTutorial ? std::string("Tutorial") : "Level " + levelData.Id);
}

void GamePlayView::ShowFinished(bool isTutorial) {
    // Nothing is left to skip or exit: the finish clears the tutorial flag, after which a tap on
    // Skip would read as a regular level's Exit and send a new player to the menu.
    if (BackButton != nullptr) BackButton->GameObject().SetActive(false);
    if (FinishedText != nullptr) FinishedText->SetText(isTutorial ? "Tutorial complete" : "Level complete");
    if (FinishedPanel != nullptr) FinishedPanel->SetActive(true);
}

void GamePlayView::SetIsWaiting(bool waiting) {
    _isWaiting = waiting;
    // Only the start of waiting clears the finish message; the end of waiting leaves that panel as
    // it is.
    if (waiting && FinishedPanel != nullptr) FinishedPanel->SetActive(false);
    if (WaitingPanel != nullptr) WaitingPanel->SetActive(waiting);
}

void GamePlayView::SetBottom(float distance) {
    if (Container == nullptr) return;
    // The x offset is read back and written unchanged, so only the bottom edge moves.
    Container->SetOffsetMin({Container->OffsetMin().x, distance});
}

void GamePlayView::SetHealth(float health, float total) {
    if (PlayerHealthWidget != nullptr) PlayerHealthWidget->SetHealth(health, total);
}

void GamePlayView::SetAllyHealth(float health, float total) {
    if (AllyHealthWidget != nullptr) AllyHealthWidget->SetHealth(health, total);
}

void GamePlayView::SetLoadProgress(float progress) {
    // The label, the fill and the visibility test below all use the clamped value, so a progress
    // of 1.2 reads as 100% and hides the bar.
    _loadProgress = std::clamp(progress, 0.0f, 1.0f);
    if (LoadProgressFill != nullptr) LoadProgressFill->SetFillAmount(_loadProgress);
    if (LoadProgressLabel != nullptr) {
        // Rounded to the nearest whole number: 0.8 reads 80%, and 0.996 already reads 100% while
        // the bar is still shown.
        LoadProgressLabel->SetText(std::to_string(static_cast<int>(std::round(_loadProgress * 100.0f))) + "%");
    }
    if (LoadProgressRoot != nullptr) LoadProgressRoot->SetActive(_loadProgress < 1.0f);
}

// Maps the point in two steps, from world to screen with the world camera and then into
// Container's own coordinates. All three references are needed, so the widget stays where it is if
// one is missing.
void GamePlayView::SetAllyWidgetPosition(const glm::vec3& pos) {
    if (EnvironmentCamera == nullptr || Container == nullptr || AllyHelthRect == nullptr) return;
    const glm::vec3 screen = EnvironmentCamera->WorldToScreenPoint(pos);
    // The depth is dropped, as placing a widget on the overlay takes only x and y.
    _allyHealthScreenPosition = {screen.x, screen.y};
    engine::Log::Error("ScreenPosition: {0}", fmt::format("({0:.2f}, {1:.2f})", screen.x, screen.y));
    // Screen-space canvases need no camera to map a screen point into a rectangle.
    _allyHealthLacalPosition =
        engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*Container, _allyHealthScreenPosition);
    AllyHelthRect->SetAnchoredPosition(_allyHealthLacalPosition);
}

} // namespace zem::quellar::view
