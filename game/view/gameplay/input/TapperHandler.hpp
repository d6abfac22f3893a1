#pragma once
// TapperHandler: the slingshot controller (game modes Tapper and TapperInfinite). The bubble is
// launched against the direction of the drag, like a slingshot pulled back: the marker stays
// where the finger went down, the knob follows the finger, and the arrow and the bubble picture
// at the marker point where the bubble will fly.
#include "game/view/gameplay/input/SwipeHandler.hpp"

namespace zem::quellar::view {

class TapperHandler final : public SwipeHandler {
public:
    void Construct(engine::render::Camera& camera, model::remote::RemoteDataModel& remoteDataModel,
                   BubbleFacade& bubbleFacade);

    // A rendered picture placed at the start marker and turned with the drag.
    engine::RectTransform* RenderTexture = nullptr;
    // Optional: the band from the knob back to the start (a child of the knob, pivot at its
    // foot), stretched to their distance while dragging.
    engine::RectTransform* Band = nullptr;

    // Logs "Some Other Pointer({0}) Start." for a begin while a drag is followed.
    void OnPusherBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnPusherDrag(engine::ui::PointerEventData& eventData) override;
    // Logs "Some Other Pointer Up." for the end of a pointer that is not followed.
    void OnPusherEndDrag(engine::ui::PointerEventData& eventData) override;

private:
    // Whether the bubble's aiming arrow is driven (tutorials on and the arrow present).
    bool TutorialArrow() const;
};

} // namespace zem::quellar::view
