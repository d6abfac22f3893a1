/*
 * Tracks the one pointer that owns the tap control: the first to begin takes it, and others are
 * logged and ignored until it ends.
 */
#include "game/view/TapperHandler.hpp"

#include "engine/base/Log.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace zem::quellar::view {

void TapperHandler::OnPusherBeginDrag(engine::ui::PointerEventData& eventData) {
    if (_pusherPointerId != -1) {
        engine::Log::Info("Some Other Pointer({0}) Start.", eventData.PointerId);
        return;
    }
    _pusherPointerId = eventData.PointerId;
}

void TapperHandler::OnPusherDrag(engine::ui::PointerEventData&) {}

void TapperHandler::OnPusherEndDrag(engine::ui::PointerEventData& eventData) {
    // An end from another pointer must not free the control while its owner is still down.
    if (eventData.PointerId != _pusherPointerId) {
        engine::Log::Info("Some Other Pointer Up.");
        return;
    }
    _pusherPointerId = -1;
}

} // namespace zem::quellar::view
