#pragma once
// GameComposer: the composer of the game itself for App::Main: the authored content of the
// content folder, the preference store in the run's data folder, the device (headless or the
// platform's), the sound device (silent when headless) and the sound library (its cache in the
// data folder's "sounds"), then GameComposition (installers, scenes,
// "bootstrap" first).
#include "app/AppOptions.hpp"
#include "engine/runtime/Fwd.hpp"

namespace app {

class GameComposer {
public:
    static void Compose(engine::Runtime& runtime, const AppOptions& options);
};

} // namespace app
