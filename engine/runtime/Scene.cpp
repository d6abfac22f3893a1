/*
 * Builds a scene around a context it owns or borrows and lists its root objects as raw pointers,
 * keeping ownership.
 */
#include "engine/runtime/Scene.hpp"

#include "engine/di/Context.hpp"
#include "engine/runtime/GameObject.hpp"

namespace engine {

Scene::Scene(engine::Runtime& runtime, std::string name, SceneHandle handle, di::Context* context,
             std::unique_ptr<di::Context> ownedContext, bool isProjectScene)
    : _runtime(&runtime),
      _name(std::move(name)),
      _handle(handle),
      _context(ownedContext ? ownedContext.get() : context),
      _ownedContext(std::move(ownedContext)),
      _isProjectScene(isProjectScene),
      _activated(isProjectScene) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) roots.push_back(root.get());
    return roots;
}

} // namespace engine
