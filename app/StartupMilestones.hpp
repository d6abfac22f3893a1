#pragma once
// StartupMilestones: one information line at each moment of a start that a player waits for,
// with the milliseconds since the program began (its libraries already loaded):
//   "Startup: first frame presented after N ms"     (windowed: the first drawn frame is swapped)
//   "Startup: main hub interactive after N ms"      (the main hub scene is loaded and shown)
//   "Startup: gameplay shown after N ms"            (a level's scene is loaded and shown)
//   "Startup: gameplay playable after N ms"         (its playing state has begun)
// Whole-process benchmarks (quellar3d-process-bench) watch for these lines. Only the first screen
// after the boot counts: the main hub's line, or (when the run goes straight into a level, as
// with --level) the two gameplay lines; a level started later from the menu logs none. Each is
// written once per run; the watching stops after the first screen's lines or when the object goes.
#include "engine/runtime/Fwd.hpp"
#include "engine/rx/Subscription.hpp"

#include <string_view>

namespace app {

class StartupMilestones {
public:
    static constexpr std::string_view FirstFrame = "Startup: first frame presented after";
    static constexpr std::string_view MainHub = "Startup: main hub interactive after";
    static constexpr std::string_view GamePlay = "Startup: gameplay shown after";
    static constexpr std::string_view Playable = "Startup: gameplay playable after";

    explicit StartupMilestones(engine::Runtime& runtime);
    StartupMilestones(const StartupMilestones&) = delete;
    StartupMilestones& operator=(const StartupMilestones&) = delete;

    // Milliseconds since the program began.
    static double MillisecondsSinceStart();

private:
    void AfterFrame();
    void BeforeFrame();

    engine::Runtime& _runtime;
    engine::Subscription _beforeFrame;
    engine::Subscription _afterFrame;
    bool _rendered = false;
    bool _firstFrameSeen = false;
    bool _mainHubSeen = false;
    bool _gamePlaySeen = false;
    bool _playableSeen = false;
};

} // namespace app
