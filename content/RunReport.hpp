#pragma once
// RunReport: one JSON object describing a run, for tests, tools and people (the app's --report).
// A tracker on the holder scene follows the gameplay scene frame by frame (deaths and finished
// levels are counted as the gameplay state enters them; the highest bubble height is kept per
// level) and Write puts together what the run shows at its end. Its names are an interface:
//   frames, simulatedSeconds, scenes, bootState, gamePlayState, gameMode, level, health, element,
//   bubble {x, y}, highestY, levelSeconds, darkY, endLineY, deaths, levelsFinished, stateHash,
//   layout {inputPanel, elementButtons [{element, x, y, width, height} x 4], backButton}
// levelSeconds is the unscaled time from the current level's first playable frame to its first
// finish (or to now while unfinished): ads and pauses count, as a player waits through them.
// Rectangles are {x, y, width, height} in window points with the origin at the top left; what
// the run does not have (no gameplay scene, a hidden button) is null.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Fwd.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace zem::quellar::content {

class RunReport final : public engine::Component {
public:
    // Adds the tracker to the runtime's holder scene.
    static RunReport& Install(engine::Runtime& runtime);

    int32_t Deaths() const noexcept { return _deaths; }
    int32_t LevelsFinished() const noexcept { return _levelsFinished; }
    float HighestY() const noexcept { return _highestY; }
    // True once the current level has been playable; LevelSeconds() counts from then.
    bool LevelStarted() const noexcept { return _playingSince >= 0.0; }
    double LevelSeconds() const noexcept;

    // The report as the run stands now.
    nlohmann::json Describe(int64_t frames) const;
    // Writes Describe(frames) indented to `path`; false (after an error line naming the file)
    // when it cannot be written.
    bool Write(const std::string& path, int64_t frames) const;

    void Update() override;

private:
    engine::Scene* GamePlayScene() const;

    const void* _level = nullptr;
    int32_t _lastState = -1;
    int32_t _deaths = 0;
    int32_t _levelsFinished = 0;
    float _highestY = 0.0f;
    double _playingSince = -1.0;
    double _finishedAt = -1.0;
};

} // namespace zem::quellar::content
