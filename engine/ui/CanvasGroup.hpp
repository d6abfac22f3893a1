#pragma once
// Opacity and input switches for a whole subtree. Alpha multiplies down the hierarchy;
// Interactable and BlocksRaycasts hold for the subtree only while every group above agrees.
// IgnoreParentGroups makes a group start afresh (the groups above it no longer count).
#include "engine/runtime/Component.hpp"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    CanvasGroup() = default;
    ~CanvasGroup() override;
    void OnEnable() override;
    void OnDisable() override;

    float Alpha() const noexcept { return _alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool interactable) noexcept { _interactable = interactable; }
    // False: nothing in the subtree is hit by pointers (events pass to what lies below).
    bool BlocksRaycasts() const noexcept { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) noexcept { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const noexcept { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) noexcept { _ignoreParentGroups = ignore; }

    // What the enabled groups (of active objects) on `object` and above it say for it.
    struct Effective {
        float Alpha = 1.0f;
        bool Interactable = true;
        bool BlocksRaycasts = true;
    };
    static Effective For(const engine::GameObject& object);
    // Applies the enabled groups of one object on top of what its parent had.
    static Effective Combine(const engine::GameObject& object, const Effective& parent);

private:
    const engine::GameObject* _indexedOn = nullptr;
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace engine::ui
