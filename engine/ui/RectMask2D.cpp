/*
 * Keeps an enabled mask registered in the UI index; the remembered object marks the registration,
 * so the destructor removes only one that OnDisable has not.
 */
#include "engine/ui/RectMask2D.hpp"

#include "engine/runtime/GameObject.hpp"
#include "engine/ui/detail/UiIndex.hpp"

namespace engine::ui {

RectMask2D::~RectMask2D() {
    if (_indexedOn != nullptr) detail::UiIndex::Remove(*_indexedOn, *this);
}

void RectMask2D::OnEnable() {
    _indexedOn = &GameObject();
    detail::UiIndex::Add(*_indexedOn, *this);
}

void RectMask2D::OnDisable() {
    if (_indexedOn != nullptr) detail::UiIndex::Remove(*_indexedOn, *this);
    _indexedOn = nullptr;
}

} // namespace engine::ui
