/*
 * Works out the opacity and input state that canvas groups give an object. Enabled groups enter
 * themselves in UiIndex, where Combine finds those of one object; For recurses to the root and
 * combines on the way back down, while a caller already walking down the tree can pass each
 * parent's result to Combine itself.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/ui/detail/UiIndex.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

CanvasGroup::~CanvasGroup() {
    // _indexedOn is still set only if OnDisable has not run, so the index keeps no pointer to a
    // destroyed group.
    if (_indexedOn != nullptr) detail::UiIndex::Remove(*_indexedOn, *this);
}

void CanvasGroup::OnEnable() {
    _indexedOn = &GameObject();
    detail::UiIndex::Add(*_indexedOn, *this);
}

void CanvasGroup::OnDisable() {
    if (_indexedOn != nullptr) detail::UiIndex::Remove(*_indexedOn, *this);
    _indexedOn = nullptr;
}

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
}

CanvasGroup::Effective CanvasGroup::Combine(const engine::GameObject& object, const Effective& parent) {
    Effective result = parent;
    const detail::UiParts* parts = detail::UiIndex::Find(object);
    if (parts == nullptr) return result;
    for (const CanvasGroup* group : parts->Groups) {
        // Starting afresh comes before this group's own values: under a parent alpha of 0.5, a
        // group with 0.8 gives 0.8 instead of 0.4.
        if (group->_ignoreParentGroups) result = Effective{};
        result.Alpha *= group->_alpha;
        result.Interactable = result.Interactable && group->_interactable;
        result.BlocksRaycasts = result.BlocksRaycasts && group->_blocksRaycasts;
    }
    return result;
}

CanvasGroup::Effective CanvasGroup::For(const engine::GameObject& object) {
    engine::Transform* parent = object.Transform().Parent();
    const Effective above = parent != nullptr ? For(parent->GameObject()) : Effective{};
    return Combine(object, above);
}

} // namespace engine::ui
