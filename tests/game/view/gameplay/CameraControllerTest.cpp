// What the gameplay camera shows of a level (CameraController::Fit) inside the play area, the
// part of the picture between the top bar and the bottom controls: the ally holding the bubble
// whole above the controls wherever in it the bubble swings, the ally of the level's tallest gap whole below the top bar, the
// walls across, and the level's own size wherever that is enough. Worked rows for the game's
// 9:16 window (with and without the banner) and a tall phone; the campaign's and generated
// levels' gaps are checked in tests/content/GamePlayPhysicsTest. The column a wide window shows.
#include "game/view/gameplay/CameraController.hpp"

#include "game/model/BubbleFlight.hpp"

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

CameraController::Frame Frame(float aspect, float top, float bottom) {
    CameraController::Frame frame;
    frame.Aspect = aspect;
    frame.TopShare = top;
    frame.BottomShare = bottom;
    frame.AllyRadius = 1.232f;
    return frame;
}

TEST(CameraControllerTest, FitShowsTheHoldingAndTheNextAllyWholeInThePlayArea) {
    struct Row {
        const char* What;
        LevelData Level;
        CameraController::Frame Frame;
        float Size; // 0: only the rules below
    };
    const auto window = Frame(9.0f / 16.0f, 270.0f / 1920.0f, 750.0f / 1920.0f);
    const auto noBanner = Frame(9.0f / 16.0f, 270.0f / 1920.0f, 600.0f / 1920.0f);
    const auto tallPhone = Frame(1080.0f / 2400.0f, 270.0f / 2400.0f, 750.0f / 2400.0f);
    const Row rows[] = {
        {"level 1: larger than its own size, for the bubble's swing in its ally", Level(12.0f, 6.2f, 4, 8), window,
         0.0f},
        {"level 1 without the banner", Level(12.0f, 6.2f, 4, 8), noBanner, 0.0f},
        {"level 1 on a tall phone: wider for the walls", Level(12.0f, 6.2f, 4, 8), tallPhone,
         6.7f / (1080.0f / 2400.0f)},
        {"level 30: larger, for the gap of 16", Level(14.9f, 7.56f, 13, 16), window, 0.0f},
        {"level 150: a much larger view", Level(26.9f, 13.25f, 53, 52), window, 0.0f},
        {"controls over most of a short window: still a strip of play", Level(12.0f, 6.2f, 4, 8),
         Frame(9.0f / 16.0f, 0.4f, 0.6f), 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        const CameraController::LevelView view = CameraController::Fit(row.Level, row.Frame);
        if (row.Size > 0.0f) {
            EXPECT_NEAR(view.Size, row.Size, 1e-3f);
        }
        EXPECT_GE(view.Size, row.Level.CameraSize);
        EXPECT_GE(view.Size * row.Frame.Aspect, row.Level.WallDistance + 0.5f - 1e-3f) << "the walls across";
        // Heights as shares of the picture from its bottom: the bubble sits at the view's centre
        // less the follow height.
        const float radius = CameraController::AllyRadius(row.Level, row.Frame);
        const float top = std::min(row.Frame.TopShare, 0.45f), bottom = std::min(row.Frame.BottomShare, 0.45f);
        const auto share = [&](float aboveBubble) {
            return 0.5f + (aboveBubble - view.FollowHeight) / (2.0f * view.Size);
        };
        const float tallest = static_cast<float>(std::max(row.Level.VerticalRangeMin, row.Level.VerticalRangeMax));
        const float swing = zem::quellar::model::BubbleFlight::HoldSwing(row.Level.ForceLimit, row.Level.CameraSize);
        EXPECT_GT(swing, 1.6f) << "the catch sphere and a step";
        EXPECT_GT(share(-radius - swing), bottom)
            << "the holding ally clears the bottom controls, also with the bubble at its volume's top";
        EXPECT_LT(share(tallest + radius), 1.0f - top) << "the next ally clears the top bar";
        EXPECT_GE(CameraController::ClearHeightAbove(view, row.Frame), tallest + radius - 1e-3f);
    }
}

TEST(CameraControllerTest, AWindowWiderThanAPortraitColumnShowsItCentred) {
    const struct {
        float Width, Height;
        engine::Rect Viewport;
    } rows[] = {
        {540.0f, 960.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
        {1080.0f, 2400.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
        {960.0f, 540.0f, {(1.0f - 303.75f / 960.0f) * 0.5f, 0.0f, 303.75f / 960.0f, 1.0f}},
        {0.0f, 0.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
    };
    for (const auto& row : rows) {
        const engine::Rect got = CameraController::ColumnViewport(row.Width, row.Height);
        EXPECT_NEAR(got.X, row.Viewport.X, 1e-5f) << row.Width << "x" << row.Height;
        EXPECT_NEAR(got.Width, row.Viewport.Width, 1e-5f) << row.Width << "x" << row.Height;
        EXPECT_EQ(got.Y, 0.0f);
        EXPECT_EQ(got.Height, 1.0f);
    }
}

} // namespace
