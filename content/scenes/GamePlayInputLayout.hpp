#pragma once
// GamePlayInputLayout: the gameplay screen's controls, built under the HUD canvas: the input panel
// along the bottom (the drag area, a soft glass strip with a hint of where to drag), the swipe
// controllers' start marker, knob, direction arrow and force meter, the direction display, the
// element buttons strip (the selected element's large button, the three other elements, and the
// two buttons that move the strip to the left or the right edge), and the small rig that renders
// the live element pictures. Every button is at least 150 canvas units (about 75 points at
// 540 x 960) square so that a thumb hits it.
//
// It adds the scene's InputInstaller to the scene's context; the gameplay scene builder passes
// the facade (and InputFacade::Elements()' pictures, GamePlayInputLayout::Renderers) to the
// GamePlayInstaller.
#include "engine/runtime/Fwd.hpp"
#include "game/view/Fwd.hpp"

namespace zem::quellar::content {

class GamePlayInputLayout {
public:
    // The drag area's height along the bottom of the column, in canvas units; the controls keep
    // inside it, so the play area above it is free of them.
    static constexpr float PanelHeight = 600.0f;
    // The width of the portrait column the gameplay screen is laid out in (canvas units): the
    // canvas is at least this wide and 1920 high (it expands on other shapes), and on a window
    // wider than 9:16 the column stands in its middle with the letterbox beside it.
    static constexpr float ColumnWidth = 1080.0f;
    // Lays the controls out under `hudCanvas` (a root canvas of 1080 x 1920 reference units, in
    // the gameplay scene being built) and returns the facade, hidden until gameplay shows it.
    static zem::quellar::view::InputFacade& Build(engine::GameObject& hudCanvas);
    // The element pictures made by Build for `facade`.
    static zem::quellar::view::GamePlayRenderers& Renderers(const zem::quellar::view::InputFacade& facade);
};

} // namespace zem::quellar::content
