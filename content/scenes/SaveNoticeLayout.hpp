#pragma once
// SaveNoticeLayout: the look of the boot scene's save notice, a dark rounded band across the upper
// part of the screen, just below the top bars of the menu and gameplay, with a few lines of pale
// text, above every other screen. Built inactive.
#include "engine/runtime/Fwd.hpp"
#include "game/view/Fwd.hpp"

namespace zem::quellar::content {

class SaveNoticeLayout {
public:
    // Lays the notice out under `canvas` (a root canvas of 1080 x 1920 reference units).
    static view::SaveNoticeView& Build(engine::GameObject& canvas);
};

} // namespace zem::quellar::content
