#pragma once
// A scene object: a name, tag and layer, an active flag, a Transform (always its first
// component) and the components it owns. Objects are made with GameObject::Create (into the
// active scene, under a parent or into a given scene) and owned by their parent or scene;
// Object::Destroy removes them at the end of the frame.
//
// A template is an authored object that is kept inactive and remembers the builder that made
// it; engine::Instantiate (Instantiate.hpp) builds fresh copies by running the builder again.
#include "engine/di/DiContainer.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Transform.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class SceneManager;
class RectTransform;

namespace detail {
template <typename T>
concept InjectableComponent = requires(T& component) {
    &T::Construct;
};

// Calls T's Construct with dependencies from the container.
template <typename T>
void InjectComponent(Component& component, di::DiContainer& container) {
    container.Inject(static_cast<T&>(component));
}

// Whether a type overrides a hook (an inaccessible hook is assumed overridden).
template <typename T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <typename T>
constexpr bool OverridesStart() {
    if constexpr (requires { &T::Start; })
        return !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
    else
        return true;
}
template <typename T>
constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}
} // namespace detail

class GameObject final : public Object {
public:
    using Builder = std::function<void(GameObject&)>;

    // A new active object at the root of the active scene (while a scene is being built: that scene).
    static GameObject& Create(std::string name = "GameObject");
    // A new active object as the last child of `parent`, keeping its local placement at identity.
    static GameObject& Create(std::string name, engine::Transform& parent);
    // A new active object at the root of `scene`.
    static GameObject& Create(std::string name, engine::Scene& scene);
    // An object with a RectTransform instead of a Transform (for UI), optionally under a parent.
    static GameObject& CreateUI(std::string name, engine::Transform* parent = nullptr);
    // A template: runs `builder` on a new object and keeps the object inactive (its components
    // never run). Copies made by engine::Instantiate get the active flag the builder left.
    static GameObject& CreateTemplate(std::string name, Builder builder, engine::Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const noexcept { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const noexcept { return _tag == tag; }
    std::int32_t Layer() const noexcept { return _layer; }
    void SetLayer(std::int32_t layer) noexcept { _layer = layer; }

    // Activating runs Awake (first time) and OnEnable of the components of this object and of
    // its children that become active; deactivating runs OnDisable and stops their routines.
    void SetActive(bool active);
    bool ActiveSelf() const noexcept { return _activeSelf; }
    bool ActiveInHierarchy() const noexcept { return _activeInHierarchy; }

    engine::Transform& Transform() const noexcept { return *_transform; }
    // The scene the object belongs to.
    engine::Scene& Scene() const noexcept { return *_scene; }
    engine::Runtime& Runtime() const noexcept { return *_runtime; }

    bool IsTemplate() const noexcept { return static_cast<bool>(_builder); }
    const Builder& TemplateBuilder() const noexcept { return _builder; }
    // For a template: the active flag its copies start with.
    bool TemplateActiveSelf() const noexcept { return _templateActive; }

    // Adds a component built from `args`. Awake/OnEnable run at once when the object is active;
    // Start runs at the next frame's start. Adding a RectTransform replaces the object's
    // Transform, keeping the hierarchy and the placement; when the object already has a
    // RectTransform, AddComponent<RectTransform>() returns that one.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);

    // The first component of type T (or derived from T), or nullptr.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    // Searches this object, then its children depth first; inactive objects only on request.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Searches this object, then its parents.
    template <typename T>
    T* GetComponentInParent() const;

    std::size_t ComponentCount() const noexcept { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components.at(index); }

private:
    friend class engine::Transform;
    friend class engine::RectTransform;
    friend class engine::Scene;
    friend class engine::SceneManager;
    friend class engine::Runtime;
    friend class engine::Component;
    friend class engine::Object;
    friend GameObject& Instantiate(const GameObject&, engine::Transform*, const std::function<void(GameObject&)>&);

    GameObject(engine::Runtime& runtime, std::string name);
    static GameObject& CreateAt(std::string name, engine::Scene* scene, engine::Transform* parent, bool rectTransform,
                                bool active);

    Component& Attach(std::unique_ptr<Component> component, std::uint8_t flags, Component::InjectFunction inject);
    RectTransform* ExistingRectTransform() const noexcept;
    RectTransform& ReplaceTransformWithRect(std::unique_ptr<RectTransform> rect);
    // Recomputes ActiveInHierarchy here and below, running the lifecycle hooks of the change.
    void RefreshActive();
    void SetSceneRecursive(engine::Scene* scene);
    // Takes this object out of its parent's or scene's list, handing over its ownership.
    std::unique_ptr<GameObject> DetachFromOwner();
    void MarkDestroying() noexcept;
    // Immediate destruction (end of frame, scene unload): OnDisable and OnDestroy of the
    // subtree, then the object is freed.
    void DestroyNow();
    void RunOnDestroy();
    // Removes one component now (OnDisable, OnDestroy, freed).
    void RemoveComponentNow(Component& component);
    template <typename T>
    static void CollectInChildren(const GameObject& object, bool includeInactive, std::vector<T*>& out);

    engine::Runtime* _runtime;
    engine::Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    engine::Transform* _transform = nullptr;
    Builder _builder;
    std::string _name;
    std::string _tag = "Untagged";
    std::int32_t _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _templateActive = true;
    bool _destroying = false;
    bool _held = false; // a copy being built: stays asleep until Instantiate lets it go
};

// ---------------------------------------------------------------- templates

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    if constexpr (std::is_base_of_v<RectTransform, T>) {
        // An object has one transform: a RectTransform takes the place of the current one.
        if constexpr (std::is_same_v<T, RectTransform>) {
            if (RectTransform* existing = ExistingRectTransform()) return *existing;
        }
        return static_cast<T&>(ReplaceTransformWithRect(std::move(component)));
    }
    std::uint8_t flags = 0;
    if constexpr (detail::OverridesUpdate<T>()) flags |= Component::UsesUpdate;
    if constexpr (detail::OverridesLateUpdate<T>()) flags |= Component::UsesLateUpdate;
    if constexpr (detail::OverridesStart<T>()) flags |= Component::UsesStart;
    Component::InjectFunction inject = nullptr;
    if constexpr (detail::InjectableComponent<T>) inject = &detail::InjectComponent<T>;
    Attach(std::move(component), flags, inject);
    return ref;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& component : _components) {
        if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
    }
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
}

template <typename T>
void GameObject::CollectInChildren(const GameObject& object, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !object._activeInHierarchy) return;
    object.GetComponents(out);
    for (const auto& child : object._children) CollectInChildren(*child, includeInactive, out);
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : _children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(*this, includeInactive, out);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object != nullptr; object = object->_parent) {
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}

} // namespace engine

#include "engine/runtime/RectTransform.hpp"
