// The physics tuning of the gameplay scene against the levels players get: for every gap between
// two consecutive allies of the campaign and of generated endless levels, a jump at the cap of the
// level (a swipe of any visible length reaches it) must carry the bubble from one ally into the
// next for a range of aims wide enough for a thumb. The flight follows the engine's fixed step and
// the bubble's rules: inside a volume no gravity, the drag of 6 and the pull of 50 towards the
// centre (added every frame, so 60 per second of frames); in the air gravity and no drag; a jump
// is a force for one step.
#include "content/ContentLoader.hpp"
#include "content/scenes/GamePlayPhysics.hpp"
#include "content/scenes/LevelScale.hpp"
#include "engine/base/Random.hpp"
#include "game/manager/LevelCreator.hpp"
#include "game/model/data/MetaData.hpp"
#include "game/view/CameraController.hpp"
#include "game/view/Constants.hpp"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace zem::quellar::content {
namespace {

using P = GamePlayPhysics;
using view::Constants;

constexpr float Step = 0.02f;
// How near the bubble's centre must come to an ally's to be caught: the smallest catch volume of
// the shapes (the box, 0.92 x AllyScale across, grown with the level's camera size) plus the
// bubble's radius.
float CatchReach(float cameraSize) { return 0.46f * P::AllyScale * LevelScale::Factor(cameraSize) + P::BubbleRadius; }

float TallestGap(const model::data::LevelData& level) {
    return static_cast<float>(std::max(level.VerticalRangeMin, level.VerticalRangeMax));
}

struct Gap {
    glm::vec2 From;
    glm::vec2 To;
    float WallDistance;
    float CameraSize;
    float Force; // the cap: ForceLimit + EscapeForce
    int VerticalRangeMax;
    std::string Level;
};

// Flies one jump aimed `degrees` off straight up (positive to the right). True when the bubble
// ends up held by the target ally (or by one higher up: a ball that lands further is no loss).
bool Reaches(const Gap& gap, float degrees) {
    const float radians = degrees * 3.14159265f / 180.0f;
    glm::vec2 force{std::sin(radians) * gap.Force, std::cos(radians) * gap.Force};
    glm::vec2 p = gap.From, v{0.0f};
    const glm::vec2* volume = &gap.From;
    const float innerWall = gap.WallDistance - 0.5f - P::BubbleRadius;
    const float reach = CatchReach(gap.CameraSize);
    const float gravity = P::GravityFor(gap.Force - Constants::EscapeForce, gap.CameraSize, gap.VerticalRangeMax);
    float heldAtTarget = 0.0f;
    for (int step = 0; step < 500; ++step) {
        glm::vec2 acceleration{0.0f};
        if (volume != nullptr) acceleration = 60.0f * Constants::BUBBLE_GRAVITY / 50.0f * (*volume - p) / P::BubbleMass;
        else acceleration = {0.0f, -gravity};
        v += (acceleration + force / P::BubbleMass) * Step;
        force = glm::vec2{0.0f};
        if (volume != nullptr) v /= 1.0f + Constants::FISH_LINEAR_DRAG * Step;
        p += v * Step;
        if (std::abs(p.x) > innerWall) {
            p.x = std::copysign(innerWall, p.x);
            v.x = 0.0f;
        }
        // Leaving a volume ends its hold; entering the target starts the target's.
        if (volume != nullptr && glm::length(p - *volume) > reach) volume = nullptr;
        if (volume == nullptr && glm::length(p - gap.To) <= reach) volume = &gap.To;
        if (volume == &gap.To) heldAtTarget += Step;
        if (heldAtTarget >= 1.0f) return true;
        if (volume == nullptr && p.y > gap.To.y + 0.5f * (gap.To.y - gap.From.y) + 4.0f && v.y < 0.0f) return false;
        if (p.y < gap.From.y - 6.0f) return false;
        if (volume == &gap.From && step > 10) return false; // fell back into its own ally
    }
    return false;
}

// The widest run of neighbouring aims (in steps of 0.5 degrees) that reach the next ally.
float WidestWindow(const Gap& gap) {
    float best = 0.0f, run = 0.0f;
    for (float degrees = -85.0f; degrees <= 85.0f; degrees += 0.5f) {
        run = Reaches(gap, degrees) ? run + 0.5f : 0.0f;
        best = std::max(best, run);
    }
    return best;
}

std::vector<Gap> Gaps(const model::data::LevelData& level) {
    std::vector<Gap> gaps;
    for (std::size_t i = 0; i + 1 < level.Allies.size(); ++i) {
        // A gap taller than the generator draws is authored to need a push in mid-air (the
        // tutorial teaches it with one). Past the tuning's last level the smallest gap outgrows
        // the largest, and the generator draws between the two.
        if (level.Allies[i + 1].Position.y - level.Allies[i].Position.y > TallestGap(level)) continue;
        gaps.push_back({{level.Allies[i].Position.x, level.Allies[i].Position.y},
                        {level.Allies[i + 1].Position.x, level.Allies[i + 1].Position.y}, level.WallDistance,
                        level.CameraSize, level.ForceLimit + Constants::EscapeForce, level.VerticalRangeMax, level.Id});
    }
    return gaps;
}

// Aims that work must span at least this many degrees: a thumb's drag direction varies that much.
constexpr float PlayableWindow = 4.0f;

void ExpectEveryGapPlayable(const std::vector<Gap>& gaps) {
    float narrowest = 1000.0f;
    for (const Gap& gap : gaps) {
        const float window = WidestWindow(gap);
        narrowest = std::min(narrowest, window);
        EXPECT_GE(window, PlayableWindow) << "level " << gap.Level << ": from (" << gap.From.x << ", " << gap.From.y
                                          << ") to (" << gap.To.x << ", " << gap.To.y << ")";
    }
    ::testing::Test::RecordProperty("NarrowestWindowDegrees", std::to_string(narrowest));
}

TEST(GamePlayPhysicsTest, EveryGapOfTheCampaignCanBeJumped) {
    const auto meta = ContentLoader().LoadMetaData();
    ASSERT_NE(meta.MetaData, nullptr);
    std::vector<Gap> gaps;
    for (const auto& level : meta.MetaData->Levels)
        for (const Gap& gap : Gaps(*level)) gaps.push_back(gap);
    if (meta.MetaData->Tutorial)
        for (const Gap& gap : Gaps(*meta.MetaData->Tutorial)) gaps.push_back(gap);
    ExpectEveryGapPlayable(gaps);
}

TEST(GamePlayPhysicsTest, EveryGapOfGeneratedEndlessLevelsCanBeJumped) {
    engine::Random::InitState(20261225);
    const manager::LevelCreator creator(ContentLoader().LoadLevelCreatorValues());
    std::vector<Gap> gaps;
    // The start, the middle and the end of the tuning table, and on to twice as far: endless play
    // starts just past the end, where the gaps grow fastest against the catch volumes.
    std::vector<int32_t> indices = {0, 1, 10, 25, 50, 75, 99};
    for (int32_t index = 100; index < 200; index += 9) indices.push_back(index);
    indices.push_back(199);
    for (const int32_t index : indices) {
        const auto level = creator.GenerateLevel(index);
        for (const Gap& gap : Gaps(level)) gaps.push_back(gap);
    }
    ExpectEveryGapPlayable(gaps);
}

// Before every jump the player must see the ally to jump to: the camera (CameraController::Fit)
// shows it whole below the HUD's top bar, on the game's 9:16 window and on a tall phone, for the
// campaign, the tutorial and generated levels up to 200, with the bubble no lower on screen
// than the banner and the element buttons allow.
TEST(GamePlayPhysicsTest, TheNextAllyIsInViewBeforeEveryJump) {
    engine::Random::InitState(20261226);
    const auto meta = ContentLoader().LoadMetaData();
    ASSERT_NE(meta.MetaData, nullptr);
    std::vector<model::data::LevelDataPtr> levels(meta.MetaData->Levels.begin(), meta.MetaData->Levels.end());
    levels.push_back(meta.MetaData->Tutorial);
    const manager::LevelCreator creator(ContentLoader().LoadLevelCreatorValues());
    for (int32_t index = 0; index < 200; ++index)
        levels.push_back(std::make_shared<const model::data::LevelData>(creator.GenerateLevel(index)));

    float tightest = 1000.0f;
    for (const float aspect : {540.0f / 960.0f, 1080.0f / 2400.0f}) {
        for (const auto& level : levels) {
            ASSERT_NE(level, nullptr);
            const auto view = view::CameraController::Fit(*level, aspect);
            EXPECT_GE(view.Size, level->CameraSize) << "level " << level->Id;
            EXPECT_GE((view.Size - view.FollowHeight) / (2.0f * view.Size), view::CameraController::LowestBubbleShare - 1e-4f)
                << "level " << level->Id << ": the bubble sits too low on screen";
            // The ally's look: a shape one unit across, scaled like its catch volume.
            const float allyHalf = 0.5f * P::AllyScale * LevelScale::Factor(level->CameraSize);
            const float clear = view::CameraController::ClearHeightAbove(view);
            for (const Gap& gap : Gaps(*level)) {
                const float top = gap.To.y - gap.From.y + allyHalf;
                tightest = std::min(tightest, clear - top);
                EXPECT_LE(top, clear) << "level " << level->Id << " at aspect " << aspect << ": the ally at ("
                                      << gap.To.x << ", " << gap.To.y << ") is hidden before the jump from "
                                      << gap.From.y;
            }
        }
    }
    ::testing::Test::RecordProperty("TightestRoomAboveTheNextAlly", std::to_string(tightest));
}

// The hardest gaps on purpose: the largest gap of a level, from one wall's side to the other.
TEST(GamePlayPhysicsTest, TheWidestAndTallestGapsOfATuningCanBeJumped) {
    const manager::LevelCreator creator(ContentLoader().LoadLevelCreatorValues());
    std::vector<Gap> gaps;
    for (const int32_t index : {0, 50, 99, 100, 150, 199}) {
        const auto meta = creator.GetLevelMeta(index);
        const float x = meta.HorizontalRange, tall = static_cast<float>(std::max(meta.VerticalRangeMin, meta.VerticalRangeMax));
        const float force = meta.ForceLimit + Constants::EscapeForce;
        gaps.push_back({{-x, 0.0f}, {x, tall}, meta.WallDistance, meta.CameraSize, force, meta.VerticalRangeMax, meta.LevelName});
        gaps.push_back({{0.0f, 0.0f}, {0.0f, tall}, meta.WallDistance, meta.CameraSize, force, meta.VerticalRangeMax, meta.LevelName});
        gaps.push_back({{0.0f, 0.0f}, {x, static_cast<float>(meta.VerticalRangeMin)}, meta.WallDistance, meta.CameraSize, force, meta.VerticalRangeMax, meta.LevelName});
    }
    ExpectEveryGapPlayable(gaps);
}

} // namespace
} // namespace zem::quellar::content
