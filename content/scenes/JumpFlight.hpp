#pragma once
// JumpFlight: a jump from one ally to the next flown step by step by the game's flight model
// (model::BubbleFlight: the pull and drag inside a volume, the level's gravity in the air, the
// trigger one step late); the walls stop the bubble sideways; the jump is the level's cap for one
// step, and an ally catches the bubble within BubbleFlight::CatchReach of its centre.
// The designer's and the tests' measure of whether a gap can be jumped and how precisely it must
// be aimed; the game itself never calls it.
#include "game/model/data/LevelData.hpp"

#include <glm/vec2.hpp>

#include <vector>

namespace zem::quellar::content {

struct JumpFlight {
    struct Gap {
        glm::vec2 From{0.0f}; // the centre of the ally the bubble rests in
        glm::vec2 To{0.0f}; // the centre of the ally to jump to
        float WallDistance = 0.0f;
        float CameraSize = 0.0f;
        float ForceLimit = 0.0f;
        int VerticalRangeMax = 0;
    };

    // How near the bubble's centre must come to an ally's to be caught (BubbleFlight::CatchReach).
    static float CatchReach(float cameraSize);
    // The tallest gap the generator draws between two allies of `level`.
    static float TallestGap(const model::data::LevelData& level);
    // The gaps between consecutive allies of `level`, but those taller than the generator draws
    // (authored to need a push in mid-air, as the tutorial teaches).
    static std::vector<Gap> Gaps(const model::data::LevelData& level);

    // Seconds from the push until the bubble enters the target ally, when it then stays held by
    // it for a second, for a jump aimed `degrees` off straight up (positive to the right); a
    // negative value when it is not held.
    static float SecondsToLand(const Gap& gap, float degrees);
    static bool Lands(const Gap& gap, float degrees) { return SecondsToLand(gap, degrees) >= 0.0f; }
    // The highest the bubble's centre rises above the ally's centre on a jump straight up.
    static float ApexStraightUp(const Gap& gap);
    // Over the aims from -85 to 85 degrees in steps of 0.5: the widest run of neighbouring aims
    // that land (degrees) and the quickest landing (seconds; negative when none lands).
    struct Aims {
        float Window = 0.0f;
        float QuickestSeconds = -1.0f;
    };
    static Aims Survey(const Gap& gap);
    static float WidestWindow(const Gap& gap) { return Survey(gap).Window; }
};

} // namespace zem::quellar::content
