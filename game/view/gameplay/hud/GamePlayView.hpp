#pragma once
// GamePlayView: the gameplay scene's HUD and the world anchors that a level's set-up places and
// sizes. It only displays; the gameplay states decide what it shows. The scene builder sets every
// reference (content/scenes/GamePlaySceneLayout.cpp).
#include "engine/render/Fwd.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"
#include "engine/ui/Fwd.hpp"
#include "game/model/data/LevelData.hpp"
#include "game/view/Fwd.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace zem::quellar::view {

class GamePlayView final : public engine::Component {
public:
    // Overlay. Container's bottom edge is raised by the banner height (SetBottom).
    engine::RectTransform* Container = nullptr;
    // The part of the container no control covers (below the top bar, above the input panel),
    // and the top bar's own rectangle.
    engine::RectTransform* PlayArea = nullptr;
    engine::RectTransform* TopBar = nullptr;
    engine::render::Camera* UICamera = nullptr;
    // The orthographic world camera; its size is the level's CameraSize or more (CameraController::Fit).
    engine::render::Camera* EnvironmentCamera = nullptr;
    // Parent of every spawned ally, hurdle and effect.
    engine::Transform* EnvironmentRoot = nullptr;
    engine::Transform* LeftWall = nullptr;
    engine::Transform* RightWall = nullptr;
    // The darkness: a solid collider tagged "Dark"; the playing state moves it up.
    engine::Transform* Dark = nullptr;
    // The end line: a solid collider tagged "End".
    engine::Transform* Endline = nullptr;
    engine::GameObject* WaitingPanel = nullptr;
    engine::GameObject* FinishedPanel = nullptr;
    engine::ui::Text* FinishedText = nullptr;
    // The waiting panel's caption: the level about to start.
    engine::ui::Text* WaitingLevelText = nullptr;
    engine::ui::Button* BackButton = nullptr;
    engine::ui::Text* BackButtonLabel = nullptr;
    HPWidget* PlayerHealthWidget = nullptr;
    HPWidget* AllyHealthWidget = nullptr;
    engine::RectTransform* AllyHelthRect = nullptr;
    engine::ui::Text* CurrLevelText = nullptr;
    engine::ui::Text* NextLevelText = nullptr;
    // Level progress, 0 to StageLength; only the playing state moves it.
    engine::ui::Slider* LevelProgressSlider = nullptr;
    HealthEffectView* HealthEffect = nullptr;
    DeathScreenView* DeathScreen = nullptr;
    TutorialScreenView* TutorialScreen = nullptr;
    // The load state's progress while a long level set-up is spread over frames.
    engine::GameObject* LoadProgressRoot = nullptr;
    engine::ui::Image* LoadProgressFill = nullptr;
    engine::ui::Text* LoadProgressLabel = nullptr;

    void Show();
    void Hide();
    // Lays the level out: camera size, walls, darkness, end line, labels, progress bar.
    void RefreshView(const model::data::LevelData& levelData, bool isTutorial);
    // The waiting panel's name of the level (RefreshView sets it too): "Level N" or "Tutorial".
    void SetWaitingLevel(const model::data::LevelData& levelData, bool isTutorial);
    // The short moment of a finish: "Level complete" or "Tutorial complete" over the play area
    // until the waiting panel covers it or the next level is laid out. The back button (Skip, Exit)
    // goes with it.
    void ShowFinished(bool isTutorial);
    void SetIsWaiting(bool waiting);
    bool IsWaiting() const noexcept { return _isWaiting; }
    // The HUD ends `distance` points above the bottom (a bottom banner's height).
    void SetBottom(float distance);
    void SetHealth(float health, float total);
    void SetAllyHealth(float health, float total);
    // 0..1 of the level's set-up; shown on the waiting panel (hidden at 1).
    void SetLoadProgress(float progress);
    float LoadProgress() const noexcept { return _loadProgress; }
    // Places the ally health widget next to a world position (the game flow does not call it).
    void SetAllyWidgetPosition(const glm::vec3& pos);

private:
    glm::vec2 _allyHealthScreenPosition{0.0f};
    glm::vec2 _allyHealthLacalPosition{0.0f};
    float _loadProgress = 1.0f;
    bool _isWaiting = false;
};

} // namespace zem::quellar::view
