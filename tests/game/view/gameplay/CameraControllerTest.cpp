// What the gameplay camera shows of a level (CameraController::Fit): the level's own view while
// it shows the tallest gap's ally below the HUD's top bar, else the bubble lower on screen, and
// only when that is not enough a larger view. Worked rows at the game's 9:16 window and a tall
// phone; the campaign's and generated levels' gaps are checked in tests/content/GamePlayPhysicsTest.
#include "game/view/gameplay/CameraController.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using zem::quellar::model::data::LevelData;
using zem::quellar::view::CameraController;

LevelData Level(float cameraSize, float wallDistance, int32_t gapMin, int32_t gapMax) {
    LevelData level;
    level.CameraSize = cameraSize;
    level.WallDistance = wallDistance;
    level.VerticalRangeMin = gapMin;
    level.VerticalRangeMax = gapMax;
    return level;
}

TEST(CameraControllerTest, FitKeepsTheLevelsViewWhereItShowsTheNextAllyAndMakesRoomWhereNot) {
    struct Row {
        const char* What;
        LevelData Level;
        float Aspect;
        float Size;
        float FollowHeight;
    };
    const float window = 540.0f / 960.0f, tallPhone = 1080.0f / 2400.0f;
    const Row rows[] = {
        {"level 1: its own size, the centre a third of the largest gap above the bubble", Level(12.0f, 6.2f, 4, 8),
         window, 12.0f, 8.0f / 3.0f},
        {"level 1 on a tall phone: wider for the walls", Level(12.0f, 6.2f, 4, 8), tallPhone, 6.7f / tallPhone,
         8.0f / 3.0f},
        {"level 30: its own size, the bubble lower so the ally of 16 clears the top bar", Level(14.9f, 7.56f, 13, 16),
         window, 14.9f, 16.0f - 14.9f * 0.58f},
        {"level 150: a larger view with the bubble at its lowest", Level(26.9f, 13.25f, 53, 52), window, 53.0f / 1.14f,
         53.0f / 1.14f * 0.56f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        const CameraController::LevelView view = CameraController::Fit(row.Level, row.Aspect);
        EXPECT_NEAR(view.Size, row.Size, 1e-3f);
        EXPECT_NEAR(view.FollowHeight, row.FollowHeight, 1e-3f);
        // What every row must give: the tallest gap's ally clear of the top bar with room for
        // its own size, and the bubble no lower than the banner and the buttons allow.
        const float tallest = static_cast<float>(std::max(row.Level.VerticalRangeMin, row.Level.VerticalRangeMax));
        EXPECT_GE(CameraController::ClearHeightAbove(view),
                  tallest + CameraController::AllyRoomShare * view.Size - 1e-3f);
        EXPECT_GE(view.Size - view.FollowHeight, 2.0f * CameraController::LowestBubbleShare * view.Size - 1e-3f);
    }
}

} // namespace
