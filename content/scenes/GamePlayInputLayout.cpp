#include "content/scenes/GamePlayInputLayout.hpp"

#include "engine/di/Context.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Scene.hpp"
#include "game/view/ElementHandler.hpp"
#include "game/view/GamePlayRenderers.hpp"
#include "game/view/InputFacade.hpp"
#include "game/view/InputInstaller.hpp"
#include "game/view/PusherHandler.hpp"
#include "game/view/TapperHandler.hpp"

namespace zem::quellar::content {

namespace {

engine::RectTransform& Stretch(engine::GameObject& object) {
    auto& rect = *object.GetComponent<engine::RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    return rect;
}

} // namespace

view::InputFacade& GamePlayInputLayout::Build(engine::GameObject& hudCanvas) {
    engine::GameObject& root = engine::GameObject::CreateUI("InputFacade", &hudCanvas.Transform());
    Stretch(root);
    root.SetActive(false);
    auto& facade = root.AddComponent<view::InputFacade>();
    engine::GameObject& pusher = engine::GameObject::CreateUI("PusherHandler", &root.Transform());
    Stretch(pusher);
    engine::GameObject& tapper = engine::GameObject::CreateUI("TapperHandler", &root.Transform());
    Stretch(tapper);
    engine::GameObject& elements = engine::GameObject::CreateUI("ElementHandler", &root.Transform());
    Stretch(elements);
    auto& installer = root.AddComponent<view::InputInstaller>();
    installer.Facade = &facade;
    installer.Pusher = &pusher.AddComponent<view::PusherHandler>();
    installer.Tapper = &tapper.AddComponent<view::TapperHandler>();
    installer.Elements = &elements.AddComponent<view::ElementHandler>();
    root.AddComponent<view::GamePlayRenderers>();
    hudCanvas.Scene().Context().AddInstaller(installer);
    return facade;
}

view::GamePlayRenderers& GamePlayInputLayout::Renderers(const view::InputFacade& facade) {
    return *facade.GameObject().GetComponent<view::GamePlayRenderers>();
}

} // namespace zem::quellar::content
