#pragma once
// PusherHandler: the push controller (game modes Pusher and PusherInfinite). The bubble is pushed
// in the direction of the drag, like a push stick. The start marker and the knob stand a little
// to the left of the finger so that the finger does not hide them; the start marker stretches
// from where the drag began to the knob and turns with the drag.
#include "game/view/Fwd.hpp"
#include "game/view/gameplay/input/SwipeHandler.hpp"

namespace zem::quellar::view {

class PusherHandler final : public SwipeHandler {
public:
    void Construct(engine::render::Camera& camera, model::remote::RemoteDataModel& remoteDataModel,
                   BubbleFacade& bubbleFacade, ElementHandler& elementHandler);

    // A drag is followed from its begin until the same pointer's end; logs
    // "Some Other Pointer({0}) Start." for a begin while one is followed.
    void OnPusherBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnPusherDrag(engine::ui::PointerEventData& eventData) override;
    // Logs "Some Other Pointer Up." for the end of a pointer that is not followed.
    void OnPusherEndDrag(engine::ui::PointerEventData& eventData) override;
    // Hides the start marker and the knob (the input facade calls it whenever it is shown).
    void Reset();

    // Horizontal offset, in panel units, of the start marker and the knob from the finger.
    float InputArrowSpace() const noexcept { return _inputArrowSpace; }
    void SetInputArrowSpace(float space) noexcept { _inputArrowSpace = space; }

private:
    ElementHandler* _elementHandler = nullptr;
    float _inputArrowSpace = -50.0f;
};

} // namespace zem::quellar::view
