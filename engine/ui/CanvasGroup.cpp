#include "engine/ui/CanvasGroup.hpp"

#include "engine/runtime/GameObject.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
}

CanvasGroup::Effective CanvasGroup::Combine(const engine::GameObject& object, const Effective& parent) {
    Effective result = parent;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* group = dynamic_cast<const CanvasGroup*>(&object.ComponentAt(i));
        if (group == nullptr || !group->Enabled()) continue;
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
