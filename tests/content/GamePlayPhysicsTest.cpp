// The physics tuning of the gameplay scene against the levels players get: for every gap between
// two consecutive allies of the campaign and of generated endless levels, a jump at the cap of the
// level (a swipe of any visible length reaches it) must carry the bubble from one ally into the
// next for a range of aims wide enough for a thumb (JumpFlight flies the jumps by the bubble's
// rules, the triggers as late as the engine has them), and the camera must show the next ally
// before the jump.
#include "content/scenes/GamePlayPhysics.hpp"
#include "content/ContentLoader.hpp"
#include "content/scenes/GamePlayHudLayout.hpp"
#include "content/scenes/JumpFlight.hpp"
#include "content/scenes/LevelScale.hpp"
#include "engine/base/Random.hpp"
#include "game/model/LevelCreator.hpp"
#include "game/model/data/MetaData.hpp"
#include "game/view/gameplay/CameraController.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zem::quellar::content {
namespace {

using P = GamePlayPhysics;

struct Gap {
    JumpFlight::Gap Jump;
    std::string Level;
};

std::vector<Gap> Gaps(const model::data::LevelData& level) {
    std::vector<Gap> gaps;
    for (const JumpFlight::Gap& jump : JumpFlight::Gaps(level)) gaps.push_back({jump, level.Id});
    return gaps;
}

// Aims that work must span at least this many degrees: a thumb's drag direction varies that much.
constexpr float PlayableWindow = 4.0f;

void ExpectEveryGapPlayable(const std::vector<Gap>& gaps) {
    float narrowest = 1000.0f;
    for (const Gap& gap : gaps) {
        const float window = JumpFlight::WidestWindow(gap.Jump);
        narrowest = std::min(narrowest, window);
        EXPECT_GE(window, PlayableWindow)
            << "level " << gap.Level << ": from (" << gap.Jump.From.x << ", " << gap.Jump.From.y << ") to ("
            << gap.Jump.To.x << ", " << gap.Jump.To.y << ")";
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
        const auto frame = content::GamePlayHudLayout::ColumnFrame(aspect);
        for (const auto& level : levels) {
            ASSERT_NE(level, nullptr);
            const auto view = view::CameraController::Fit(*level, frame);
            EXPECT_GE(view.Size, level->CameraSize) << "level " << level->Id;
            const float allyHalf = view::CameraController::AllyRadius(*level, frame);
            const float swing = model::BubbleFlight::HoldSwing(level->ForceLimit, level->CameraSize);
            EXPECT_GE((view.Size - view.FollowHeight - allyHalf - swing) / (2.0f * view.Size),
                      frame.BottomShare - 1e-4f)
                << "level " << level->Id << ": the ally holding the bubble reaches under the controls";
            const float clear = view::CameraController::ClearHeightAbove(view, frame);
            for (const JumpFlight::Gap& gap : JumpFlight::Gaps(*level)) {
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

// The flight against the tuning it measures: a jump straight up tops out where GravityFor plans
// it, JumpHeight x the largest gap plus the catch reach (the gravity is set from ExitSpeed, which
// must count the step the late trigger adds, or jumps fall short: 0.63 of the plan before).
TEST(GamePlayPhysicsTest, AJumpStraightUpTopsOutWhereTheTuningPlansIt) {
    const manager::LevelCreator creator(ContentLoader().LoadLevelCreatorValues());
    for (const int32_t index : {0, 29, 100, 149, 199}) {
        const auto meta = creator.GetLevelMeta(index);
        const JumpFlight::Gap up{{0.0f, 0.0f},    {0.0f, 1.0f},    meta.WallDistance,
                                 meta.CameraSize, meta.ForceLimit, meta.VerticalRangeMax};
        const float planned =
            P::JumpHeight * static_cast<float>(meta.VerticalRangeMax) + JumpFlight::CatchReach(meta.CameraSize);
        const float apex = JumpFlight::ApexStraightUp(up);
        // The flight's fixed steps carry it a little past the planned height on the short gaps.
        EXPECT_GE(apex, 0.98f * planned) << "level " << meta.LevelName;
        EXPECT_LE(apex, 1.2f * planned) << "level " << meta.LevelName;
    }
}

// The hardest gaps on purpose: the largest gap of a level, from one wall's side to the other.
TEST(GamePlayPhysicsTest, TheWidestAndTallestGapsOfATuningCanBeJumped) {
    const manager::LevelCreator creator(ContentLoader().LoadLevelCreatorValues());
    std::vector<Gap> gaps;
    for (const int32_t index : {0, 50, 99, 100, 150, 199}) {
        const auto meta = creator.GetLevelMeta(index);
        const float x = meta.HorizontalRange;
        const float tall = static_cast<float>(std::max(meta.VerticalRangeMin, meta.VerticalRangeMax));
        const auto gap = [&](glm::vec2 from, glm::vec2 to) {
            gaps.push_back({{from, to, meta.WallDistance, meta.CameraSize, meta.ForceLimit, meta.VerticalRangeMax},
                            meta.LevelName});
        };
        gap({-x, 0.0f}, {x, tall});
        gap({0.0f, 0.0f}, {0.0f, tall});
        gap({0.0f, 0.0f}, {x, static_cast<float>(meta.VerticalRangeMin)});
    }
    ExpectEveryGapPlayable(gaps);
}

} // namespace
} // namespace zem::quellar::content
