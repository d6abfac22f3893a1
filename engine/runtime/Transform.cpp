/*
 * Stores placement as local values and derives world values through the parents, while the tree
 * itself lives in the GameObjects' child lists and the scene's root list. World setters convert
 * into the parent's space and hand over to the local setters. Those end in InvalidateWorld, which
 * marks the subtree stale and calls the listeners at once; the matrix is rebuilt only when
 * LocalToWorldMatrix is next read. Code that writes a local field directly must therefore call
 * InvalidateWorld afterwards.
 */
#include "engine/runtime/Transform.hpp"

#include "engine/base/Log.hpp"
#include "engine/runtime/Scene.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

glm::quat FromEulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// fmod keeps the sign, so -90 becomes 270 after the addition. Values within 1e-4 of 360 snap to 0,
// so that an angle of -0.00001 left by rounding reads as 0 and not as almost a full turn.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
    return wrapped;
}

// Inverse of FromEulerDegrees for R = Ry * Rx * Rz.
glm::vec3 ToEulerDegrees(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto r = [&m](int row, int col) { return m[col][row]; }; // glm is column-major
    // In Ry * Rx * Rz the element at row 1, column 2 is -sin x. Rounding can push it slightly past
    // 1, where asin would give NaN, hence the clamp.
    const float sinX = std::clamp(-r(1, 2), -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(r(0, 2), r(2, 2));
        z = std::atan2(r(1, 0), r(1, 1));
    } else {
        // With x near +90 or -90 degrees, y and z turn about the same axis and only their
        // combination can be recovered. All of it goes to y: angles (90, 30, 10) read back as
        // about (90, 20, 0), the same rotation.
        y = std::atan2(-r(2, 0), r(0, 0));
        z = 0.0f;
    }
    const glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(degrees.x), Wrap360(degrees.y), Wrap360(degrees.z)};
}

// Divides per axis; an axis whose divisor is practically zero takes the fallback's value, which
// keeps infinities and NaN out of the scale.
glm::vec3 SafeDivide(const glm::vec3& value, const glm::vec3& by, const glm::vec3& fallback) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) out[i] = std::abs(by[i]) > 1e-12f ? value[i] / by[i] : fallback[i];
    return out;
}

} // namespace

Transform* Transform::Parent() const noexcept {
    engine::GameObject* parent = GameObject()._parent;
    return parent != nullptr ? parent->_transform : nullptr;
}

Transform& Transform::Root() noexcept {
    Transform* root = this;
    while (Transform* parent = root->Parent()) root = parent;
    return *root;
}

std::size_t Transform::ChildCount() const noexcept {
    return GameObject()._children.size();
}

Transform& Transform::GetChild(std::size_t index) const {
    const auto& children = GameObject()._children;
    if (index >= children.size())
        throw std::out_of_range(fmt::format("Transform.GetChild: index {0} of {1} children", index, children.size()));
    return *children[index]->_transform;
}

std::size_t Transform::GetSiblingIndex() const noexcept {
    const engine::GameObject& self = GameObject();
    // Objects without a parent are ordered in their scene's root list, so sibling indices work for
    // them too.
    const auto& siblings = self._parent != nullptr ? self._parent->_children : self._scene->_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &self) return i;
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    engine::GameObject& self = GameObject();
    auto& siblings = self._parent != nullptr ? self._parent->_children : self._scene->_roots;
    const std::size_t current = GetSiblingIndex();
    // The check for an empty list keeps size() - 1 from wrapping round to a huge index.
    const std::size_t target = std::min(index, siblings.empty() ? 0 : siblings.size() - 1);
    if (current == target) return;
    // Rotating the range between the two places moves one entry and keeps the order of the rest:
    // in A B C D, moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    if (current < target)
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(current),
                    siblings.begin() + static_cast<std::ptrdiff_t>(current) + 1,
                    siblings.begin() + static_cast<std::ptrdiff_t>(target) + 1);
    else
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(target),
                    siblings.begin() + static_cast<std::ptrdiff_t>(current),
                    siblings.begin() + static_cast<std::ptrdiff_t>(current) + 1);
}

void Transform::SetAsLastSibling() {
    // The largest size_t, which SetSiblingIndex clamps to the last place.
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // "arm/hand" looks for "arm" now and leaves "hand" for the next round. A trailing slash
        // leaves nothing, so "arm/" finds the same as "arm".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : current->GameObject()._children) {
            if (child->Name() == name) {
                // The first sibling of that name wins and there is no backtracking: if the rest of
                // the path exists only under a second one, the result is nullptr.
                next = child->_transform;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    // Still at the start means the path was empty, which counts as not found.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const noexcept {
    for (const Transform* t = this; t != nullptr; t = t->Parent())
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    engine::GameObject& self = GameObject();
    engine::GameObject* newParent = parent != nullptr ? &parent->GameObject() : nullptr;
    // Setting the parent it already has does nothing, so the sibling order stays too.
    if (self._destroying || newParent == self._parent) return;
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Transform.SetParent: '{0}' cannot be put under '{1}', which is inside it", self.Name(),
                   newParent->Name());
        return;
    }
    if (newParent != nullptr && newParent->_destroying) {
        Log::Error("Transform.SetParent: '{0}' cannot be put under '{1}', which is being destroyed", self.Name(),
                   newParent->Name());
        return;
    }
    // Read before the move, since these values derive from the old parent chain.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    // The owning pointer is held here between the two lists; it must reach a new list, or the
    // object would be destroyed at the end of this function.
    std::unique_ptr<engine::GameObject> owned = self.DetachFromOwner();
    self._parent = newParent;
    if (newParent != nullptr) {
        newParent->_children.push_back(std::move(owned));
        if (newParent->_scene != self._scene) self.SetSceneRecursive(newParent->_scene);
    } else {
        self._scene->_roots.push_back(std::move(owned));
    }
    // Listeners are called here with the old local values under the new parent, and again below
    // once the local values are adjusted. The second call is also needed because a read in between
    // would have cached the intermediate matrix.
    InvalidateWorld();
    if (worldPositionStays) {
        if (parent != nullptr) {
            const glm::mat4 toLocal = glm::inverse(parent->LocalToWorldMatrix());
            _localPosition = glm::vec3(toLocal * glm::vec4(worldPosition, 1.0f));
            _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRotation);
            // A world scale of 2 under a parent scale of 4 gives a local 0.5. Where the parent's
            // scale is zero, the old local scale stays.
            _localScale = SafeDivide(worldScale, parent->LossyScale(), _localScale);
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
        InvalidateWorld();
    }
    OnParentChanged(worldPositionStays);
    self.RefreshActive();
}

void Transform::SetLocalPositionRaw(const glm::vec3& position) {
    _localPosition = position;
    InvalidateWorld();
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    SetLocalPositionRaw(position);
    OnLocalPositionSet();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    _localRotation = glm::normalize(rotation);
    InvalidateWorld();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEulerDegrees(_localRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(FromEulerDegrees(degrees));
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    InvalidateWorld();
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    // Written directly, so that the invalidation in SetLocalPosition covers both values and
    // listeners are called once.
    _localRotation = glm::normalize(rotation);
    SetLocalPosition(position);
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& position) {
    // The inverse of the parent's matrix also undoes its rotation and scale, so the given world
    // point becomes a local one.
    if (Transform* parent = Parent())
        SetLocalPosition(glm::vec3(glm::inverse(parent->LocalToWorldMatrix()) * glm::vec4(position, 1.0f)));
    else
        SetLocalPosition(position);
}

// Multiplied up the chain from the quaternions, not taken from the matrix, so scale cannot distort
// it. Unlike the matrix it is not cached, and each call walks all the parents.
glm::quat Transform::Rotation() const {
    if (Transform* parent = Parent()) return glm::normalize(parent->Rotation() * _localRotation);
    return _localRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    if (Transform* parent = Parent())
        SetLocalRotation(glm::inverse(parent->Rotation()) * rotation);
    else
        SetLocalRotation(rotation);
}

glm::vec3 Transform::EulerAngles() const {
    return ToEulerDegrees(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEulerDegrees(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    // Each setter invalidates on its own, so listeners are called twice here, the first time with
    // the new rotation at the old position.
    SetRotation(rotation);
    SetPosition(position);
}

glm::vec3 Transform::LossyScale() const {
    if (Transform* parent = Parent()) return parent->LossyScale() * _localScale;
    return _localScale;
}

void Transform::Translate(const glm::vec3& worldOffset) {
    SetPosition(Position() + worldOffset);
}

// Returns a reference to the cache, whose content changes at the next rebuild; copy it to keep a
// value across a move.
const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (_worldDirty) {
        // Applied right to left: scale, then rotation, then translation. The parent's matrix goes
        // in front, and asking for it refreshes any stale ancestors first.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(glm::mat4(1.0f), _localScale);
        if (Transform* parent = Parent())
            _localToWorld = parent->LocalToWorldMatrix() * local;
        else
            _localToWorld = local;
        _worldDirty = false;
    }
    return _localToWorld;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& localDirection) const {
    return Rotation() * localDirection;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& worldDirection) const {
    return glm::inverse(Rotation()) * worldDirection;
}

glm::vec3 Transform::TransformVector(const glm::vec3& localVector) const {
    // Cutting to 3x3 drops the translation, so the result does not depend on where the object is.
    return glm::mat3(LocalToWorldMatrix()) * localVector;
}

void Transform::InvalidateWorld() const {
    // The whole subtree is visited: each descendant's change flag may have been cleared by its
    // own reader since the last change.
    _worldDirty = true;
    _hasChanged = true;
    // Called after this transform is marked but before its descendants are, so a listener reads
    // the new matrix here, while a child's may still be the old one.
    if (_placementListener != nullptr) _placementListener(_placementContext, *this);
    // Indexed, so that the loop stays valid if a listener adds another and the vector reallocates.
    for (std::size_t i = 0; i < _morePlacementListeners.size(); ++i)
        _morePlacementListeners[i].first(_morePlacementListeners[i].second, *this);
    for (const auto& child : GameObject()._children) child->_transform->InvalidateWorld();
}

void Transform::AddPlacementListener(PlacementListener listener, void* context) {
    if (listener == nullptr) return;
    // Function and context together identify an entry, so one function can serve several systems.
    // The slot filled by SetPlacementListener is not compared.
    for (const auto& entry : _morePlacementListeners)
        if (entry.first == listener && entry.second == context) return;
    _morePlacementListeners.emplace_back(listener, context);
}

void Transform::RemovePlacementListener(PlacementListener listener, void* context) noexcept {
    std::erase_if(_morePlacementListeners,
                  [&](const auto& entry) { return entry.first == listener && entry.second == context; });
}

} // namespace engine
