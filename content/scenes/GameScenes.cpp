#include "content/scenes/GameScenes.hpp"

#include "core/installer/CoreSceneInstaller.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ProceduralSprites.hpp"
#include "engine/ui/Slider.hpp"
#include "game/view/BootstrapInstaller.hpp"
#include "game/view/BootstrapView.hpp"
#include "game/view/scene/Scenes.hpp"

namespace zem::quellar::content {

namespace {

using Scenes = view::scene::Scenes;

// The scene's context object with its CoreSceneInstaller, listed first among the installers.
zem::core::installer::CoreSceneInstaller& AddSceneContext(engine::Scene& scene) {
    engine::GameObject& holder = engine::GameObject::Create("SceneContext", scene);
    auto& installer = holder.AddComponent<zem::core::installer::CoreSceneInstaller>();
    scene.Context().AddInstaller(installer);
    return installer;
}

engine::RectTransform& Stretch(engine::GameObject& object) {
    auto& rect = *object.GetComponent<engine::RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    return rect;
}

engine::RectTransform& Place(engine::GameObject& object, glm::vec2 anchor, glm::vec2 size) {
    auto& rect = *object.GetComponent<engine::RectTransform>();
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

// A screen-space canvas at the root of the scene, drawn in `sortingOrder`.
// (While a scene is being built, new root objects go to that scene.)
engine::GameObject& AddCanvas(const char* name, int sortingOrder) {
    engine::GameObject& canvasObject = engine::GameObject::CreateUI(name);
    canvasObject.AddComponent<engine::ui::Canvas>().SetSortingOrder(sortingOrder);
    return canvasObject;
}

// The loading view: a dark backdrop, a glowing logo bubble and a progress bar near the bottom.
view::BootstrapView& BuildLoadingView(engine::GameObject& canvas) {
    engine::GameObject& root = engine::GameObject::CreateUI("BootstrapView", &canvas.Transform());
    Stretch(root);
    auto& view = root.AddComponent<view::BootstrapView>();

    engine::GameObject& environment = engine::GameObject::CreateUI("Environment", &root.Transform());
    Stretch(environment);
    auto& backdrop = environment.AddComponent<engine::ui::Image>();
    backdrop.SetSprite(engine::ui::ProceduralSprites::White());
    backdrop.SetColor({0.03f, 0.02f, 0.08f, 1.0f});
    view.Environment = &environment;

    engine::GameObject& logo = engine::GameObject::CreateUI("LogoImage", &root.Transform());
    Place(logo, {0.5f, 0.6f}, {420.0f, 420.0f});
    auto& logoImage = logo.AddComponent<engine::ui::Image>();
    logoImage.SetSprite(engine::ui::ProceduralSprites::Circle(256));
    logoImage.SetColor({0.35f, 0.8f, 1.0f, 1.0f});
    view.LogoImage = &logo;

    engine::GameObject& bar = engine::GameObject::CreateUI("ProgressBar", &root.Transform());
    Place(bar, {0.5f, 0.15f}, {800.0f, 36.0f});
    auto& track = bar.AddComponent<engine::ui::Image>();
    track.SetSprite(engine::ui::ProceduralSprites::RoundedRect(64, 16, 8.0f));
    track.SetColor({0.15f, 0.15f, 0.25f, 1.0f});
    engine::GameObject& fillArea = engine::GameObject::CreateUI("Fill Area", &bar.Transform());
    Stretch(fillArea);
    engine::GameObject& fill = engine::GameObject::CreateUI("Fill", &fillArea.Transform());
    auto& fillRect = Stretch(fill);
    auto& fillImage = fill.AddComponent<engine::ui::Image>();
    fillImage.SetSprite(engine::ui::ProceduralSprites::RoundedRect(64, 16, 8.0f));
    fillImage.SetColor({0.35f, 0.8f, 1.0f, 1.0f});
    auto& slider = bar.AddComponent<engine::ui::Slider>();
    slider.SetFillRect(&fillRect);
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(1.0f);
    slider.SetInteractable(false);
    view.ProgressBar = &slider;
    return view;
}

// A scene whose installers and views come from the part of the game that owns it: its context
// object and a root canvas for its screens.
void BuildSceneFrame(engine::Scene& scene, const char* canvasName, int sortingOrder) {
    AddSceneContext(scene);
    AddCanvas(canvasName, sortingOrder);
}

} // namespace

void GameScenes::Register(engine::SceneManager& scenes) {
    scenes.RegisterScene(Scenes::Bootstrap, &GameScenes::BuildBootstrap);
    scenes.RegisterScene(Scenes::Popup, &GameScenes::BuildPopup);
    scenes.RegisterScene(Scenes::MainHub, &GameScenes::BuildMainHub);
    scenes.RegisterScene(Scenes::GamePlay, &GameScenes::BuildGamePlay);
}

void GameScenes::BuildBootstrap(engine::Scene& scene) {
    auto& sceneInstaller = AddSceneContext(scene);
    // The loading view draws above every other scene's screens.
    engine::GameObject& canvas = AddCanvas("BootstrapCanvas", 100);
    view::BootstrapView& loadingView = BuildLoadingView(canvas);
    auto& installer = sceneInstaller.GameObject().AddComponent<view::BootstrapInstaller>();
    installer.SetView(loadingView);
    scene.Context().AddInstaller(installer);
}

void GameScenes::BuildPopup(engine::Scene& scene) { BuildSceneFrame(scene, "PopupCanvas", 50); }

void GameScenes::BuildMainHub(engine::Scene& scene) { BuildSceneFrame(scene, "MainHubCanvas", 10); }

void GameScenes::BuildGamePlay(engine::Scene& scene) { BuildSceneFrame(scene, "GamePlayCanvas", 10); }

} // namespace zem::quellar::content
