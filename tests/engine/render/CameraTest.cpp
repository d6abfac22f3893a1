/*
 * Checks how a camera maps between world, screen and viewport points, and how it treats bad
 * settings. MakeCamera builds a camera in the fixture's runtime, and the expected points are
 * worked out from a 540 by 960 screen. Conversions are compared within a tolerance, first against
 * known points and then by going there and back.
 */
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

using namespace engine;
using namespace engine::render;

namespace {

// The tolerance is absolute and applies to each component on its own, so a failure names the axis
// that is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }
    // The screen size outlives the fixture's objects, so the default is put back for tests that
    // run later.
    void TearDown() override { Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight); }

    Camera& MakeCamera(const glm::vec3& position, bool orthographic = true) {
        GameObject& object = GameObject::Create("Camera");
        object.Transform().SetPosition(position);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetOrthographic(orthographic);
        return camera;
    }

    Runtime _runtime;
};

} // namespace

TEST_F(CameraTest, OrthographicCameraMapsItsViewOntoTheScreenWithTheOriginBottomLeft) {
    Camera& camera = MakeCamera({2.0f, 10.0f, -10.0f});
    camera.SetOrthographicSize(12.0f); // 24 units tall; 540/960 of that wide

    ExpectNear(camera.WorldToScreenPoint({2.0f, 10.0f, 0.0f}), {270.0f, 480.0f, 10.0f}, 1e-3f);
    // The top edge is at 10 + 12 = 22, pixel 960; the depth is 5 - (-10) = 15.
    ExpectNear(camera.WorldToScreenPoint({2.0f, 22.0f, 5.0f}), {270.0f, 960.0f, 15.0f}, 1e-3f);
    // Half the width is 12 * 0.5625 = 6.75, so x = -4.75 is the left edge and y = -2 the bottom.
    ExpectNear(camera.WorldToScreenPoint({2.0f - 12.0f * 0.5625f, -2.0f, 0.0f}), {0.0f, 0.0f, 10.0f}, 1e-3f);
    ExpectNear(camera.WorldToViewportPoint({2.0f + 12.0f * 0.5625f, 22.0f, 0.0f}), {1.0f, 1.0f, 10.0f}, 1e-5f);
    // Screen z is the distance in front of the camera, whatever the depth of the point.
    ExpectNear(camera.ScreenToWorldPoint({270.0f, 480.0f, 1.0f}), {2.0f, 10.0f, -9.0f}, 1e-4f);
}

TEST_F(CameraTest, WorldScreenAndViewportConversionsAreInverse) {
    struct Case {
        const char* Name;
        glm::vec3 Position;
        glm::vec3 Euler;
        bool Orthographic;
        // Null leaves the camera on the screen; a texture's size replaces the screen's in the
        // pixel conversions.
        RenderTexturePtr Target;
    };
    const Case cases[] = {
        {"orthographic", {0, 0, -10}, {0, 0, 0}, true, nullptr},
        {"orthographic, rolled and turned", {3, -4, -7}, {10, 20, 30}, true, nullptr},
        {"orthographic into a texture", {0, 5, -10}, {0, 0, 0}, true, RenderTexture::Create(256, 128)},
        {"perspective", {1, 2, -12}, {5, -15, 0}, false, nullptr},
    };
    const glm::vec3 points[] = {{0, 0, 0}, {1.5f, -2.25f, 0}, {-3, 4, 2}, {0.25f, 7, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Camera& camera = MakeCamera(c.Position, c.Orthographic);
        camera.Transform().SetEulerAngles(c.Euler);
        camera.SetTargetTexture(c.Target);
        for (const glm::vec3& world : points) {
            const glm::vec3 screen = camera.WorldToScreenPoint(world);
            ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f);
            ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world, 1e-3f);
            ExpectNear(camera.ScreenToViewportPoint(screen), camera.WorldToViewportPoint(world), 1e-4f);
        }
        if (c.Target) {
            EXPECT_EQ(camera.PixelWidth(), 256);
            // Straight ahead of the camera, which holds since this case has no rotation: the
            // centre of 256 pixels is 128.
            EXPECT_NEAR(camera.WorldToScreenPoint(c.Position + glm::vec3(0, 0, 10)).x, 128.0f, 1e-3f);
        }
    }
}

TEST_F(CameraTest, ViewportRectPlacesTheCameraInPartOfTheScreen) {
    Camera& camera = MakeCamera({0, 0, -10});
    // The rectangle is x, y, width and height as fractions: it starts at pixel 270 and is 270 by
    // 480, so its centre is 270 + 135 = 405 across and 240 up.
    camera.SetViewportRect({0.5f, 0.0f, 0.5f, 0.5f});
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {405.0f, 240.0f, 10.0f}, 1e-3f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 270.0f / 480.0f);
}

TEST_F(CameraTest, BadSizesAreRefusedAndMainFindsTheTaggedCamera) {
    Camera& camera = MakeCamera({0, 0, -10});
    camera.SetOrthographicSize(-1.0f);
    camera.SetFieldOfView(0.0f);
    // A near plane beyond the far one is refused, so the far plane keeps its 1000.
    camera.SetClipPlanes(5.0f, 1.0f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(camera.FarClipPlane(), 1000.0f);

    // The camera made above has no tag, so being the sole camera isn't enough.
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& main = MakeCamera({0, 0, -5});
    main.GameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}
