/*
 * Gives objects their ids and life tokens and filters destruction requests. Destroy frees nothing
 * itself: it marks the object and queues it with its runtime, so a request passes through here at
 * most once. Requests for objects already being torn down are dropped.
 */
#include "engine/runtime/Object.hpp"

#include "engine/base/Log.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"

namespace engine {

namespace {
// Starts at 1, so no object has id 0. The counter is not atomic.
std::uint64_t nextInstanceId = 1;
} // namespace

Object::Object() : _instanceId(nextInstanceId++) {}

Object::~Object() {
    // No token exists unless LifeToken was called, so there may be nothing to clear.
    if (_life) _life->Alive = false;
}

const std::shared_ptr<detail::LifeToken>& Object::LifeToken() const {
    if (!_life) _life = std::make_shared<detail::LifeToken>();
    return _life;
}

void Object::Destroy(Object* object) {
    if (object != nullptr) Destroy(*object);
}

void Object::Destroy(Object& object) {
    if (object._destroyRequested) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        if (gameObject->_destroying) return;
        object._destroyRequested = true;
        gameObject->Runtime().QueueDestroy(object);
        return;
    }
    auto* component = dynamic_cast<Component*>(&object);
    if (component == nullptr) return;
    // Refused before the flag is set, so the Transform is not left marked as destroyed.
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Log::Error("Object.Destroy: the Transform of '{0}' cannot be destroyed on its own; destroy the object",
                   component->Name());
        return;
    }
    if (component->GameObject()._destroying || component->_removing) return;
    object._destroyRequested = true;
    component->GameObject().Runtime().QueueDestroy(object);
}

void Object::DontDestroyOnLoad(GameObject& object) {
    // Moving the root takes the whole hierarchy along, not just the given object.
    GameObject& root = object.Transform().Root().GameObject();
    Runtime& runtime = root.Runtime();
    runtime.Scenes().MoveGameObjectToScene(root, runtime.Scenes().ProjectScene());
}

} // namespace engine
