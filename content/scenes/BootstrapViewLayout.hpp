#pragma once
// BootstrapViewLayout: the look of the boot scene's loading view, the first thing a player sees.
// A night sky with a soft vertical gradient and a few stars, the logo (a glowing bubble wrapped
// in a ring of the four element colours, with the title "Quellar 3D" beneath it) and a rounded
// progress bar with a "Loading" caption near the bottom. Everything is drawn from procedural
// sprites and one small gradient texture made in code, so no picture file ships.
//
// The view's objects keep the names the boot knows: "Environment" (the sky), "LogoImage" (the
// bubble and the title, hidden while the main hub and gameplay swap) and "ProgressBar" (a slider
// from 0 to 1 whose fill is LoadingProgress / 100; GamePlay's 1.1 shows as full).
#include "engine/runtime/Fwd.hpp"
#include "game/view/Fwd.hpp"

namespace zem::quellar::content {

class BootstrapViewLayout {
public:
    // Lays the view out under `canvas` (a root canvas of 1080 x 1920 reference units) and returns
    // it with Environment, LogoImage and ProgressBar set.
    static view::BootstrapView& Build(engine::GameObject& canvas);

    // The two pieces the menu shares with the loading view, each under a stretched or placed
    // `object`: the night sky, and the glowing bubble with the title beneath it (in a square the
    // size of the bubble, 400 units).
    static void BuildSky(engine::GameObject& object);
    static void BuildBubbleLogo(engine::GameObject& object);
};

} // namespace zem::quellar::content
