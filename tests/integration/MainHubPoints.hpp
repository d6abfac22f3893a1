#pragma once
// For the tests that run the whole game in a window and tap the main hub's controls: the main hub's
// view once its scene is loaded, and the screen point at the centre of a control.
#include "engine/di/Context.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "game/view/mainhub/MainHubView.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace zem::quellar::hubtest {

// The screen point at the centre of a UI rectangle (canvas children stand in screen pixels).
inline glm::vec2 Centre(const engine::Transform& transform) {
    glm::vec3 corners[4];
    static_cast<const engine::RectTransform&>(transform).GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// The main hub's view, or nullptr while its scene is not loaded.
inline view::MainHubView* Hub(engine::Runtime& runtime) {
    engine::Scene* scene = runtime.Scenes().GetSceneByName("mainhub");
    if (scene == nullptr || !scene->IsLoaded()) return nullptr;
    return &scene->Context().Container().Resolve<view::MainHubView>();
}

} // namespace zem::quellar::hubtest
