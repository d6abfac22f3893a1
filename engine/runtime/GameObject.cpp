#include "engine/runtime/GameObject.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/detail/SafeCall.hpp"

#include <algorithm>

namespace engine {

GameObject::GameObject(engine::Runtime& runtime, std::string name) : _runtime(&runtime), _name(std::move(name)) {}

GameObject::~GameObject() {
    // An object with a pending destroy request can also be freed earlier along with its parent, so
    // the request is withdrawn here.
    if (_destroyRequested) _runtime->ForgetDestroyRequest(*this);
    // Children go first, then the components (the Transform last, as it is the first).
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

GameObject& GameObject::CreateAt(std::string name, engine::Scene* scene, engine::Transform* parent, bool rectTransform,
                                 bool active) {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) throw Error("GameObject.Create: no engine::Runtime is running");
    std::unique_ptr<GameObject> owned(new GameObject(*runtime, std::move(name)));
    GameObject& object = *owned;
    std::unique_ptr<engine::Transform> transform;
    if (rectTransform)
        transform = std::make_unique<RectTransform>();
    else
        transform = std::make_unique<engine::Transform>();
    transform->_gameObject = &object;
    transform->_awoken = true;
    transform->_started = true;
    object._transform = transform.get();
    object._components.push_back(std::move(transform));
    object._activeSelf = active;

    if (parent != nullptr && !parent->_gameObject->_destroying) {
        GameObject& parentObject = *parent->_gameObject;
        object._parent = &parentObject;
        object._scene = parentObject._scene;
        parentObject._children.push_back(std::move(owned));
        object._transform->OnParentChanged(false);
    } else {
        engine::Scene& target = scene != nullptr ? *scene : runtime->Scenes().TargetScene();
        object._scene = &target;
        target._roots.push_back(std::move(owned));
    }
    object.RefreshActive();
    return object;
}

GameObject& GameObject::Create(std::string name) {
    return CreateAt(std::move(name), nullptr, nullptr, false, true);
}

GameObject& GameObject::Create(std::string name, engine::Transform& parent) {
    return CreateAt(std::move(name), nullptr, &parent, false, true);
}

GameObject& GameObject::Create(std::string name, engine::Scene& scene) {
    return CreateAt(std::move(name), &scene, nullptr, false, true);
}

GameObject& GameObject::CreateUI(std::string name, engine::Transform* parent) {
    return CreateAt(std::move(name), nullptr, parent, true, true);
}

GameObject& GameObject::CreateTemplate(std::string name, Builder builder, engine::Transform* parent) {
    if (!builder) throw Error(fmt::format("GameObject.CreateTemplate: '{0}' needs a builder", name));
    GameObject& object = CreateAt(std::move(name), nullptr, parent, false, false);
    object._builder = std::move(builder);
    object._activeSelf = true; // what the builder leaves becomes the copies' flag
    object._builder(object);
    object._templateActive = object._activeSelf;
    object._activeSelf = false;
    return object;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    const bool parentActive =
        _parent != nullptr ? _parent->_activeInHierarchy : (_scene != nullptr && _scene->_activated);
    const bool active = _activeSelf && parentActive && !_destroying && !_held && !IsTemplate();
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    if (active) {
        // Component by component: Awake, then OnEnable; then the children. A hook that
        // deactivates the object ends this pass (its own pass did the rest).
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component& component = *_components[i];
            if (!component._awoken) {
                component._awoken = true;
                detail::SafeCall("Awake", component, _name, [&component] { component.Awake(); });
                if (!_activeInHierarchy) return;
            }
            component.RefreshEnabled();
            if (!_activeInHierarchy) return;
        }
        for (std::size_t i = 0; i < _children.size(); ++i) {
            _children[i]->RefreshActive();
            if (!_activeInHierarchy) return;
        }
    } else {
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component& component = *_components[i];
            component.RefreshEnabled();
            _runtime->Routines().StopAll(component);
            if (_activeInHierarchy) return; // re-activated from inside OnDisable
        }
        for (std::size_t i = 0; i < _children.size(); ++i) {
            _children[i]->RefreshActive();
            if (_activeInHierarchy) return;
        }
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t flags,
                              Component::InjectFunction inject) {
    Component& added = *component;
    added._gameObject = this;
    added._flags = flags;
    added._inject = inject;
    _components.push_back(std::move(component));
    // On an inactive object nothing runs yet; RefreshActive calls Awake when the object first
    // becomes active. If Awake deactivates the object, the RefreshEnabled below finds the
    // component not due and skips OnEnable.
    if (_activeInHierarchy) {
        added._awoken = true;
        detail::SafeCall("Awake", added, _name, [&added] { added.Awake(); });
        added.RefreshEnabled();
    }
    return added;
}

RectTransform* GameObject::ExistingRectTransform() const noexcept {
    return dynamic_cast<RectTransform*>(_transform);
}

RectTransform& GameObject::ReplaceTransformWithRect(std::unique_ptr<RectTransform> rect) {
    RectTransform& added = *rect;
    engine::Transform& old = *_transform;
    _runtime->Routines().StopAll(old);
    added._gameObject = this;
    added._awoken = old._awoken;
    added._started = true;
    added._lifecycleEnabled = old._lifecycleEnabled;
    added._localRotation = old._localRotation;
    added._localScale = old._localScale;
    added.SetLocalPositionRaw(old._localPosition);
    const auto* oldRect = dynamic_cast<const RectTransform*>(&old);
    if (oldRect != nullptr) {
        added._anchorMin = oldRect->_anchorMin;
        added._anchorMax = oldRect->_anchorMax;
        added._pivot = oldRect->_pivot;
        added._sizeDelta = oldRect->_sizeDelta;
    }
    // Systems listening to the placement keep hearing of this object's moves.
    added._placementListener = old._placementListener;
    added._placementContext = old._placementContext;
    added._morePlacementListeners = std::move(old._morePlacementListeners);
    old._placementListener = nullptr;
    old._gameObject = nullptr; // nothing of the old one is registered with the runtime
    _components[0] = std::move(rect);
    _transform = &added;
    added.OnLocalPositionSet();
    for (auto& child : _children) child->_transform->OnParentChanged(false);
    return added;
}

void GameObject::SetSceneRecursive(engine::Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    std::vector<std::unique_ptr<GameObject>>& owner = _parent != nullptr ? _parent->_children : _scene->_roots;
    // From the back: pools hand out their most recent objects first, so these sit near the end
    // of long sibling lists.
    auto it = std::find_if(owner.rbegin(), owner.rend(), [this](const auto& p) { return p.get() == this; });
    if (it == owner.rend()) throw Error(fmt::format("GameObject: '{0}' is not held by its parent or scene", _name));
    std::unique_ptr<GameObject> owned = std::move(*it);
    // A reverse iterator's base() lies one past its element. For index 3 of 5, it.base() is index
    // 4 and std::next(it).base() is index 3, the slot to erase. The order of the other siblings is
    // kept.
    owner.erase(std::next(it).base());
    return owned;
}

// Marks the whole subtree before any hook runs. From then on RefreshActive cannot wake these
// objects, CreateAt refuses them as parents, and a nested DestroyNow returns at once.
void GameObject::MarkDestroying() noexcept {
    _destroying = true;
    for (auto& child : _children) child->MarkDestroying();
}

void GameObject::RunOnDestroy() {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (component._awoken) detail::SafeCall("OnDestroy", component, _name, [&component] { component.OnDestroy(); });
    }
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RunOnDestroy();
}

void GameObject::DestroyNow() {
    if (_destroying) return;
    MarkDestroying();
    RefreshActive(); // OnDisable and routines stopped across the subtree
    RunOnDestroy();
    std::unique_ptr<GameObject> owned = DetachFromOwner();
    owned.reset();
}

void GameObject::RemoveComponentNow(Component& component) {
    auto it = std::find_if(_components.begin(), _components.end(),
                           [&component](const auto& p) { return p.get() == &component; });
    if (it == _components.end()) return;
    component._removing = true;
    component.RefreshEnabled();
    _runtime->Routines().StopAll(component);
    if (component._awoken) detail::SafeCall("OnDestroy", component, _name, [&component] { component.OnDestroy(); });
    // The hooks may have changed the list: look the component up again.
    it = std::find_if(_components.begin(), _components.end(),
                      [&component](const auto& p) { return p.get() == &component; });
    if (it == _components.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    _components.erase(it);
    owned.reset();
}

} // namespace engine
