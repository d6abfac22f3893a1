// The autoplay player's reading of the screen: the forecast of a swinging thing and the outlines
// that decide when the bubble is inside a volume. A wrong forecast sends throws into hurdles; a
// wrong outline makes the flight model see catches that do not happen.
#include "app/autoplay/CatchShape.hpp"
#include "app/autoplay/MotionTrack.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using app::autoplay::CatchShape;
using app::autoplay::MotionTrack;

constexpr double Frame = 1.0 / 60.0;

// A sweep like the game's hurdles and moving allies: about a middle, at a steady pace.
float Swing(double t) {
    return 1.5f + 4.0f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * t / 5.0 + 0.7));
}

TEST(AutoplayModelTest, AWatchedSwingIsForecastAlongItsSineOnceItHasTurnedTwice) {
    MotionTrack track;
    double t = 0.0;
    // Before two turns the forecast only extends the current motion; it says so.
    for (; t < 0.5; t += Frame) track.Observe({Swing(t), 10.0f}, t);
    EXPECT_TRUE(track.Moves());
    EXPECT_FALSE(track.Known());
    // Five seconds (a whole period) show both ends.
    for (; t < 6.0; t += Frame) track.Observe({Swing(t), 10.0f}, t);
    ASSERT_TRUE(track.Known());
    const double now = t - Frame;
    for (const float ahead : {0.25f, 0.5f, 1.0f, 2.0f}) {
        const glm::vec2 forecast = track.At(ahead);
        EXPECT_NEAR(forecast.x, Swing(now + ahead), 0.15f) << ahead << " s ahead";
        EXPECT_FLOAT_EQ(forecast.y, 10.0f);
    }
    // Something standing still is known at once and stays where it is.
    MotionTrack still;
    for (double s = 0.0; s < 0.5; s += Frame) still.Observe({-2.0f, 3.0f}, s);
    EXPECT_FALSE(still.Moves());
    EXPECT_TRUE(still.Known());
    EXPECT_EQ(still.At(3.0f), glm::vec2(-2.0f, 3.0f));
}

TEST(AutoplayModelTest, AnOutlineCatchesABallThatOverlapsItAndNoOther) {
    const CatchShape circle = CatchShape::Circle({0.0f, 0.0f}, 1.0f);
    const CatchShape box = CatchShape::Box({1.0f, 0.0f}, {2.0f, 0.5f});
    const std::vector<glm::vec2> triangle = {{0.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}, {0.0f, 0.0f}};
    const CatchShape outline = CatchShape::Outline(triangle);
    struct Case {
        const CatchShape* Shape;
        glm::vec2 Ball;
        float Radius;
        bool Inside;
        const char* What;
    };
    for (const Case& c : {Case{&circle, {1.4f, 0.0f}, 0.5f, true, "circle, ball reaching in"},
                          Case{&circle, {1.6f, 0.0f}, 0.5f, false, "circle, ball just outside"},
                          Case{&box, {3.4f, 0.0f}, 0.5f, true, "box side, off-centre box"},
                          Case{&box, {-1.6f, 0.0f}, 0.5f, false, "box, left of it"},
                          Case{&box, {3.3f, 0.8f}, 0.5f, true, "box corner within reach"},
                          Case{&box, {3.4f, 0.9f}, 0.5f, false, "box corner out of reach"},
                          Case{&outline, {0.0f, -0.5f}, 0.1f, true, "triangle, ball inside"},
                          Case{&outline, {0.0f, -1.4f}, 0.5f, true, "triangle, ball under its base"},
                          Case{&outline, {1.0f, 0.8f}, 0.3f, false, "triangle, ball beside its slope"}}) {
        EXPECT_EQ(c.Shape->Overlaps(c.Ball, c.Radius), c.Inside) << c.What;
    }
    // A hurdle whose swing is unknown is taken to cover its band of heights across the shaft.
    EXPECT_TRUE(box.OverlapsBand({-9.0f, 0.8f}, 0.5f));
    EXPECT_FALSE(box.OverlapsBand({-9.0f, 1.2f}, 0.5f));
}

} // namespace
