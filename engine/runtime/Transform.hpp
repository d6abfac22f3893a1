#pragma once
// Placement of a GameObject in the hierarchy: parent, children in sibling order, local and world
// position, rotation and scale. World values are derived from the parents and cached until a
// local value up the chain changes.
#include "engine/runtime/Component.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Transform : public Component {
public:
    Transform() = default;

    // --- hierarchy ---
    Transform* Parent() const noexcept;
    // Moves this object under `parent` (nullptr: to the root of its scene), as the last child.
    // worldPositionStays keeps the world position, rotation and (as far as it can be expressed)
    // scale; otherwise the local values are kept. A parent inside this object's own subtree is
    // refused with an error line. Moving under an object of another scene moves the subtree there.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root() noexcept;
    std::size_t ChildCount() const noexcept;
    // Throws std::out_of_range for a bad index.
    Transform& GetChild(std::size_t index) const;
    std::size_t GetSiblingIndex() const noexcept;
    // Clamped to the valid range.
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names separated by '/'; nullptr if absent.
    Transform* Find(std::string_view path) const;
    // True when `ancestor` is this transform or one of its parents.
    bool IsChildOf(const Transform& ancestor) const noexcept;

    // --- local placement ---
    const glm::vec3& LocalPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& LocalRotation() const noexcept { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    // Euler angles in degrees; the rotation turns about z first, then x, then y
    // (q = qy * qx * qz). Angles read back lie in [0, 360).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& LocalScale() const noexcept { return _localScale; }
    void SetLocalScale(const glm::vec3& scale);
    void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    // --- world placement ---
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    // World scale as the product of the local scales (exact without rotated non-uniform scale).
    glm::vec3 LossyScale() const;
    // Moves by a world-space offset.
    void Translate(const glm::vec3& worldOffset);

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const; // rotation only
    glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;
    glm::vec3 TransformVector(const glm::vec3& localVector) const; // rotation and scale
    glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
    glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }
    glm::vec3 Forward() const { return TransformDirection({0, 0, 1}); }

    // Set whenever the placement changes (also through a parent); cleared only by its reader.
    bool HasChanged() const noexcept { return _hasChanged; }
    void SetHasChanged(bool changed) noexcept { _hasChanged = changed; }

    // Called whenever the world placement changes (directly or through a parent), so that a
    // system keeping its own index of placements (rendering's culling grid) hears of moves
    // without visiting every transform each frame. One listener per transform; nullptr removes
    // it. The listener must not change placements.
    using PlacementListener = void (*)(void* context, const Transform& transform);
    void SetPlacementListener(PlacementListener listener, void* context) noexcept {
        _placementListener = listener;
        _placementContext = context;
    }
    // Further listeners besides the one above, for systems that share a transform (physics
    // keeps its far colliders exact this way while rendering holds the first slot). Same rules;
    // adding the same pair twice keeps one.
    void AddPlacementListener(PlacementListener listener, void* context);
    void RemovePlacementListener(PlacementListener listener, void* context) noexcept;

protected:
    // Called after the parent changed (RectTransform re-derives its layout data or placement).
    virtual void OnParentChanged(bool /*worldPositionStays*/) {}
    // Called after the local position was set from outside (RectTransform follows with its
    // anchored position).
    virtual void OnLocalPositionSet() {}
    // Sets the local position without the notification above.
    void SetLocalPositionRaw(const glm::vec3& position);
    // Marks this transform's and its descendants' world matrices stale.
    void InvalidateWorld() const;

private:
    friend class engine::GameObject;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _localToWorld{1.0f};
    mutable bool _worldDirty = true;
    mutable bool _hasChanged = true;
    PlacementListener _placementListener = nullptr;
    void* _placementContext = nullptr;
    std::vector<std::pair<PlacementListener, void*>> _morePlacementListeners;
};

} // namespace engine

#include "engine/runtime/GameObject.hpp"
