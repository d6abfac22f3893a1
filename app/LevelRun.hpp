#pragma once
// LevelRun: one level of a `--levels` series, watched from inside its run. Attached to a runtime
// that goes straight into the level, it ends the run (RequestQuit) at the end of the frame the
// level is finished in, or once the level has been playable for `capSeconds` of unscaled time
// (then it counts as not finished). Everything in the result is read from what the game reports:
// the run report (deaths as the gameplay state entered Death, the level's time, the highest
// height, the end line) and, when the built-in player plays, its own counts of launches,
// respawns and restarts.
#include "content/Fwd.hpp"
#include "content/LevelStart.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/rx/Subscription.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace app {

class AutoPlayer;

struct LevelRunResult {
    zem::quellar::content::LevelChoice Level;
    bool Finished = false;
    double Seconds = 0.0; // from the first playable frame to the finish (or the cap)
    std::int32_t Deaths = 0;
    std::optional<std::int32_t> Respawns, Restarts, Launches; // the built-in player's; none without it
    float HighestY = 0.0f;
    std::optional<float> EndLineY;
    std::int64_t Frames = 0; // of the whole run, boot included

    // {"level", "finished", "seconds", "deaths", "respawns", "restarts", "launches", "highestY",
    //  "endLineY", "frames"}; "level" is the number or "tutorial"; what is not known is null.
    nlohmann::ordered_json ToJson() const;
};

class LevelRun {
public:
    // A level that is not playable this long after the run began has failed to start.
    static constexpr double StartSeconds = 120.0;

    LevelRun(zem::quellar::content::LevelChoice level, double capSeconds);

    // After the project started; `player` may be null (a person plays, or nobody).
    void Attach(engine::Runtime& runtime, zem::quellar::content::RunReport& report, const AutoPlayer* player);
    // Reads the result while the runtime still lives, after its frames ran.
    void Finish(std::int64_t frames);

    // True when the run ended for the level's own reason (finished, or at the cap); false when
    // something else ended it first (a closed window, Ctrl-C) or the level never started.
    bool Ended() const noexcept { return _ended; }
    bool NeverStarted() const noexcept { return _neverStarted; }
    const LevelRunResult& Result() const noexcept { return _result; }

private:
    void Frame();

    engine::Runtime* _runtime = nullptr;
    zem::quellar::content::RunReport* _report = nullptr;
    const AutoPlayer* _player = nullptr;
    double _capSeconds;
    bool _ended = false;
    bool _neverStarted = false;
    LevelRunResult _result;
    engine::Subscription _hook;
};

} // namespace app
