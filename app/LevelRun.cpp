/*
 * Watches one level from a hook at the end of each frame and gathers its outcome into a result
 * that can be written as JSON. Attach comes first, since the hook uses the runtime and report it
 * stores; Frame then decides when to ask for the quit, and Finish drops the hook and fills in the
 * figures. Frame sets only the finished flag, so the measured numbers keep their defaults until
 * Finish has run.
 */
#include "app/LevelRun.hpp"

#include "app/AutoPlayer.hpp"
#include "app/LevelRunList.hpp"
#include "content/RunReport.hpp"
#include "engine/runtime/Time.hpp"

#include <cmath>

namespace app {

namespace {

// A default-constructed JSON value is null, so an empty optional keeps its key in the output.
template <typename T>
nlohmann::ordered_json OrNull(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

} // namespace

nlohmann::ordered_json LevelRunResult::ToJson() const {
    nlohmann::ordered_json json;
    json["level"] = Level.Tutorial ? nlohmann::ordered_json("tutorial") : nlohmann::ordered_json(Level.Number);
    json["finished"] = Finished;
    // To the millisecond: the frames' sum of 1/60 s would print as 94.7999999999958.
    json["seconds"] = std::round(Seconds * 1000.0) / 1000.0;
    json["deaths"] = Deaths;
    json["respawns"] = OrNull(Respawns);
    json["restarts"] = OrNull(Restarts);
    json["launches"] = OrNull(Launches);
    json["highestY"] = HighestY;
    json["endLineY"] = OrNull(EndLineY);
    json["frames"] = Frames;
    return json;
}

LevelRun::LevelRun(zem::quellar::content::LevelChoice level, double capSeconds) : _capSeconds(capSeconds) {
    _result.Level = level;
}

void LevelRun::Attach(engine::Runtime& runtime, zem::quellar::content::RunReport& report, const AutoPlayer* player) {
    _runtime = &runtime;
    _report = &report;
    _player = player;
    _hook = runtime.AddHook(engine::FramePhase::EndOfFrame, [this] { Frame(); });
}

void LevelRun::Frame() {
    // Once either flag is set the verdict stands, even if more frames run after RequestQuit.
    if (_ended || _neverStarted) return;
    if (!_report->LevelStarted()) {
        if (engine::Time::UnscaledTime() >= StartSeconds) {
            _neverStarted = true;
            _runtime->RequestQuit();
        }
        return;
    }
    // Read before the cap is tested, so a level finished in the very frame that reaches the cap
    // still counts as finished.
    const bool finished = _report->LevelsFinished() > 0;
    if (finished || _report->LevelSeconds() >= _capSeconds) {
        _ended = true;
        _result.Finished = finished;
        _runtime->RequestQuit();
    }
}

void LevelRun::Finish(std::int64_t frames) {
    _hook.Dispose();
    const nlohmann::json report = _report->Describe(frames);
    _result.Frames = frames;
    _result.Seconds = report["levelSeconds"].get<double>();
    _result.Deaths = report["deaths"].get<std::int32_t>();
    _result.HighestY = report["highestY"].get<float>();
    if (report["endLineY"].is_number()) _result.EndLineY = report["endLineY"].get<float>();
    // Without the built-in player the three counts stay empty and print as null, which differs
    // from a count of 0.
    if (_player != nullptr) {
        _result.Respawns = _player->Respawns();
        _result.Restarts = _player->Restarts();
        _result.Launches = _player->Launches();
    }
}

} // namespace app
