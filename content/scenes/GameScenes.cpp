#include "content/scenes/GameScenes.hpp"

#include "content/scenes/BootstrapViewLayout.hpp"
#include "content/scenes/GamePlaySceneLayout.hpp"
#include "content/scenes/MainHubViewLayout.hpp"
#include "content/scenes/PopupSceneLayout.hpp"
#include "content/scenes/SaveNoticeLayout.hpp"
#include "core/installer/CoreSceneInstaller.hpp"
#include "engine/di/Context.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/view/boot/BootstrapInstaller.hpp"
#include "game/view/boot/PromiseHandler.hpp"
#include "game/view/mainhub/MainHubInstaller.hpp"
#include "game/view/popup/PopupInstaller.hpp"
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

// A screen-space canvas at the root of the scene, drawn in `sortingOrder`.
// (While a scene is being built, new root objects go to that scene.)
// The menus, dialogs and the loading view are laid out on the whole 1080 x 1920 reference: the
// canvas keeps all of it on screen (Expand), so a window wider than 9:16 (a tablet, a landscape
// window) shows the layout whole, centred, instead of cutting off its top and bottom; on a
// narrower screen it fits the width, as before. The banner's canvas fits the same way, so the
// banner height the menus keep clear of is the one drawn.
engine::GameObject& AddCanvas(const char* name, int sortingOrder) {
    engine::GameObject& canvasObject = engine::GameObject::CreateUI(name);
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    canvas.SetScreenMatchMode(engine::ui::CanvasScreenMatchMode::Expand);
    return canvasObject;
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
    view::BootstrapView& loadingView = BootstrapViewLayout::Build(canvas);
    // The save notice stays up when the loading view hides, above every screen.
    engine::GameObject& noticeCanvas = AddCanvas("SaveNoticeCanvas", 110);
    SaveNoticeLayout::Build(noticeCanvas);
    auto& installer = sceneInstaller.GameObject().AddComponent<view::BootstrapInstaller>();
    installer.SetView(loadingView);
    scene.Context().AddInstaller(installer);
    // The catch-all for promise failures nobody handled lives as long as the run: the bootstrap
    // scene is the one game scene that is never unloaded (a reload keeps it, the main hub and
    // gameplay come and go). From its first frame on, such a failure is logged as an exception
    // by the game instead of by the promise library's fallback line.
    engine::GameObject::Create("PromiseHandler", scene).AddComponent<view::PromiseHandler>();
}

void GameScenes::BuildPopup(engine::Scene& scene) {
    auto& sceneInstaller = AddSceneContext(scene);
    // Dialogs draw above the menu and gameplay screens, below the loading view.
    engine::GameObject& canvas = AddCanvas("PopupCanvas", 50);
    view::popup::PopupView& popupView = PopupSceneLayout::Build(canvas);
    auto& installer = sceneInstaller.GameObject().AddComponent<view::popup::PopupInstaller>();
    installer.SetView(popupView);
    scene.Context().AddInstaller(installer);
}

void GameScenes::BuildMainHub(engine::Scene& scene) {
    auto& sceneInstaller = AddSceneContext(scene);
    engine::GameObject& canvas = AddCanvas("MainHubCanvas", 10);
    auto& installer = sceneInstaller.GameObject().AddComponent<view::MainHubInstaller>();
    installer.MainHubView = &MainHubViewLayout::Build(canvas);
    scene.Context().AddInstaller(installer);
}

void GameScenes::BuildGamePlay(engine::Scene& scene) {
    GamePlaySceneLayout::Build(scene, AddSceneContext(scene));
}

} // namespace zem::quellar::content
