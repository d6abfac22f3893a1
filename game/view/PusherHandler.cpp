/*
 * Lets one pointer at a time own the swipe, with `_pusherPointerId` naming the owner and -1
 * meaning none. Begin claims it and a matching end frees it.
 */
#include "game/view/PusherHandler.hpp"

#include "engine/base/Log.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "game/view/ElementHandler.hpp"

namespace zem::quellar::view {

void PusherHandler::OnPusherBeginDrag(engine::ui::PointerEventData& eventData) {
    if (_pusherPointerId != -1) {
        engine::Log::Info("Some Other Pointer({0}) Start.", eventData.PointerId);
        return;
    }
    _pusherPointerId = eventData.PointerId;
}

void PusherHandler::OnPusherDrag(engine::ui::PointerEventData&) {}

void PusherHandler::OnPusherEndDrag(engine::ui::PointerEventData& eventData) {
    // With pointer 0 dragging, lifting pointer 1 lands here and pointer 0 keeps the swipe.
    if (eventData.PointerId != _pusherPointerId) {
        engine::Log::Info("Some Other Pointer Up.");
        return;
    }
    _pusherPointerId = -1;
}

void PusherHandler::Reset() {
    // SetOpacity skips null groups, so either image may be left unset.
    SetOpacity(PusherStartImage, 0.0f);
    SetOpacity(PusherKnobImage, 0.0f);
}

} // namespace zem::quellar::view
