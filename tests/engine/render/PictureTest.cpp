// Renders a small scene through the GL backend without a display (SDL's offscreen driver) and
// checks what lands where on the screen. Skipped with a message when no GL context can be made.
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Meshes.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/sdl/SdlWindowPlatform.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::render;

namespace {

// A screen read back as bytes, four to a pixel. The rows run downwards while screen points run
// upwards, so pixels are looked up through At, which takes the same coordinates as
// WorldToScreenPoint and the overlay's rectangles.
struct Picture {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgba; // top row first
    // The pixel at screen point (x, y), origin bottom-left.
    Color At(float x, float y) const {
        // Fractions are cut off and points outside the picture read the nearest edge pixel, so a
        // slightly outlying point never reads outside the buffer of a filled picture.
        const int px = std::clamp(static_cast<int>(x), 0, Width - 1);
        // Turns the row around: in a picture 480 high, y 0 is row 479 and y 430 is row 49.
        const int py = std::clamp(Height - 1 - static_cast<int>(y), 0, Height - 1);
        const std::uint8_t* p =
            Rgba.data() +
            (static_cast<std::size_t>(py) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(px)) * 4u;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    }
};

// Builds an object with mesh and material under one uniform scale. The returned reference lets a
// caller change the layer, the parent or the scale afterwards.
GameObject& AddShape(const MeshPtr& mesh, const glm::vec3& position, const MaterialPtr& material, float scale = 1.5f) {
    GameObject& object = GameObject::Create(mesh->Name());
    object.Transform().SetPosition(position);
    object.Transform().SetLocalScale(glm::vec3(scale));
    object.AddComponent<MeshFilter>(mesh);
    object.AddComponent<MeshRenderer>(material);
    return object;
}

// Takes the folder from the environment when it is set and falls back to the system's temporary
// folder, so the test also works when started by hand.
std::string OutputFolder() {
    const char* binary = std::getenv("QUELLAR_BINARY_DIR");
    return binary != nullptr ? std::string(binary) : std::filesystem::temp_directory_path().string();
}

} // namespace

class PictureTest : public ::testing::TestWithParam<GlProfile> {};

// The same shader text runs as GLSL ES 300 and as GLSL 330 core.
INSTANTIATE_TEST_SUITE_P(Profiles, PictureTest, ::testing::Values(GlProfile::Es, GlProfile::Desktop),
                         [](const auto& test) { return test.param == GlProfile::Es ? "Es3" : "Desktop33"; });

TEST_P(PictureTest, ShapesRenderTextureAndOverlayLandWhereTheCameraPutsThem) {
    // The final 0 leaves a driver already chosen in the environment in place.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    WindowOptions options;
    options.Profile = GetParam();
    options.Width = 270;
    options.Height = 480;
    options.Hidden = true;
    options.VSync = false;
    auto platform = SdlWindowPlatform::Create(options, error);
    if (!platform) GTEST_SKIP() << "no GL context can be made here: " << error;
    // Taken before the move below: the runtime then owns the platform, and this pointer is valid
    // as long as the runtime lives.
    SdlWindowPlatform* window = platform.get();
    Runtime runtime(std::move(platform));
    window->Install(runtime);
    auto system = RenderSystem::For(runtime);

    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.Transform().SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(5.0f);
    camera.SetBackgroundColor({0.0f, 0.0f, 0.2f, 1.0f});

    AddShape(Meshes::CreateBox(glm::vec3(0.84f), 0.06f), {-1.5f, 2.5f, 0},
             Material::Glowing("fire", {1.0f, 0.1f, 0.05f}));
    AddShape(Meshes::CreateSphere(), {1.5f, -2.5f, 0}, Material::Glowing("earth", {0.1f, 0.9f, 0.1f}));
    // Mirrored by a negative scale: its faces wind the other way and must still be drawn.
    GameObject& mirrored = AddShape(Meshes::CreateBox(glm::vec3(0.84f), 0.06f), {-1.5f, -0.5f, 0},
                                    Material::Glowing("water", {0.1f, 0.2f, 1.0f}));
    // Replaces the uniform scale AddShape set. One negative axis out of three reverses the winding
    // of the faces; two would cancel out.
    mirrored.Transform().SetLocalScale({-1.5f, 1.5f, 1.5f});
    // Layer 5 is only seen by the render-texture camera.
    GameObject& pictured =
        AddShape(Meshes::CreateSphere(0.5f, 2), {50, 0, 0}, Material::Glowing("air", {1.0f, 0.9f, 0.0f}), 1.6f);
    pictured.SetLayer(5);
    // Every layer but 5, the exact opposite of the picture camera's mask, so neither camera draws
    // the other's shapes.
    camera.SetCullingMask(~(1u << 5));

    auto texture = RenderTexture::Create(128, 128);
    GameObject& pictureCameraObject = GameObject::Create("Picture Camera");
    pictureCameraObject.Transform().SetPosition({50, 0, -10});
    Camera& pictureCamera = pictureCameraObject.AddComponent<Camera>();
    pictureCamera.SetOrthographicSize(1.0f);
    // From here on this camera draws into the texture, not the screen; the overlay below puts the
    // result on the screen.
    pictureCamera.SetTargetTexture(texture);
    pictureCamera.SetCullingMask(1u << 5);
    pictureCamera.SetBackgroundColor({0.3f, 0.0f, 0.3f, 1.0f});

    const engine::Rect pictureRect{10, 10, 100, 100};
    // The painter holds references to the rectangle and the texture and runs during RunFrames, so
    // these and the subscription have to stay in scope until then.
    Subscription overlay = system->AddOverlay(0, [&](DrawList2D& list) {
        list.AddImage(pictureRect, texture);
        list.AddRect({200, 400, 60, 60}, {1, 1, 1, 1});
    });

    GameObject& burst = GameObject::Create("Burst");
    // At z -1 the burst is nearer to the camera at z -10 than the shapes at z 0.
    burst.Transform().SetPosition({1.5f, 2.5f, -1});
    ParticleSettings settings;
    settings.Bursts = {{0.0f, 60}};
    // Without speed the particles stay within 0.2 of the burst's centre, the point sampled below.
    settings.SpeedMin = settings.SpeedMax = 0.0f;
    settings.SizeMin = settings.SizeMax = 1.5f;
    settings.ShapeRadius = 0.2f;
    settings.StartColor = {0.2f, 0.6f, 1.0f, 1.0f};
    burst.AddComponent<ParticleSystem>(settings);

    runtime.RunFrames(2, 1.0 / 60.0);

    Picture picture;
    // Asserted, because the checks that follow index into the bytes this call fills in.
    ASSERT_TRUE(system->Backend().ReadScreen(picture.Width, picture.Height, picture.Rgba));
    ASSERT_EQ(picture.Width, window->DrawableWidth());
    EXPECT_EQ(window->IsGles(), GetParam() == GlProfile::Es);
    // Written before the colour checks, so the picture is there to look at when one of them fails.
    // Each profile has its own file name, so the two runs do not overwrite each other.
    Screenshot::SavePng(OutputFolder() + (window->IsGles() ? "/render-picture-es3.png" : "/render-picture-gl33.png"),
                        picture.Width, picture.Height, picture.Rgba);

    const glm::vec3 cubeAt = camera.WorldToScreenPoint({-1.5f, 2.5f, 0});
    const Color cube = picture.At(cubeAt.x, cubeAt.y);
    EXPECT_GT(cube.r, 0.5f);
    // Compares the channels with each other as well as with a limit: a grey or white pixel would
    // pass the limit on red but not this.
    EXPECT_GT(cube.r, cube.g + cube.b);

    // Lit on its front like the red cube; drawn from its back faces it would be dim.
    const glm::vec3 mirroredAt = camera.WorldToScreenPoint({-1.5f, -0.5f, 0});
    const Color mirroredCube = picture.At(mirroredAt.x, mirroredAt.y);
    EXPECT_GT(mirroredCube.b, 0.9f);
    EXPECT_GT(mirroredCube.b, mirroredCube.r + mirroredCube.g);

    const glm::vec3 sphereAt = camera.WorldToScreenPoint({1.5f, -2.5f, 0});
    const Color sphere = picture.At(sphereAt.x, sphereAt.y);
    EXPECT_GT(sphere.g, 0.5f);
    EXPECT_GT(sphere.g, sphere.r + sphere.b);

    // The render texture shows the yellow sphere in its middle on its own background.
    const Color picturedCentre = picture.At(pictureRect.X + 50, pictureRect.Y + 50);
    EXPECT_GT(picturedCentre.r, 0.5f);
    EXPECT_GT(picturedCentre.g, 0.5f);
    EXPECT_LT(picturedCentre.b, 0.4f);
    // Three pixels in from the corner, where the sphere does not reach and the texture's own
    // background of 0.3, 0, 0.3 shows.
    const Color pictureCorner = picture.At(pictureRect.X + 3, pictureRect.Y + 3);
    EXPECT_NEAR(pictureCorner.r, 0.3f, 0.05f);
    EXPECT_NEAR(pictureCorner.b, 0.3f, 0.05f);

    // The centre of the white square, which spans 200 to 260 across and 400 to 460 up. Full white
    // sums to 3.
    const Color square = picture.At(230, 430);
    EXPECT_GT(square.r + square.g + square.b, 2.9f);

    // The particle burst glows blue over the background.
    const glm::vec3 burstAt = camera.WorldToScreenPoint({1.5f, 2.5f, -1});
    const Color glow = picture.At(burstAt.x, burstAt.y);
    EXPECT_GT(glow.b, 0.5f);

    // An empty part of the screen keeps the camera's background; the yellow sphere is not there.
    const Color empty = picture.At(5, static_cast<float>(picture.Height) * 0.5f);
    EXPECT_NEAR(empty.b, 0.2f, 0.03f);
    EXPECT_LT(empty.r, 0.03f);
    EXPECT_GT(texture->DrawCount(), 0u);
}

namespace {

// The kept backdrop picture, put into a camera rectangle away from the corner, shows what drawing
// the same parts with the world every frame shows, also after a part changed colour. On a
// multisampled screen, which takes no copy, the parts are painted every frame instead.
void CheckBackdrop(GlProfile profile, bool multisampled) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (multisampled) {
        // SDL refuses GL attributes while its video system is not running, so it is started here,
        // before the platform does so. SDL counts these starts, and the one made here is undone by
        // the guard below.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    }
    // Undoes the multisampling request on every way out after this point, the skips included. GL
    // attributes belong to the whole process and would otherwise shape the windows of later tests.
    // As it is declared before the platform and the runtime, it is destroyed after them, when the
    // window is no longer in use.
    struct ResetAttributes {
        bool Multisampled;
        ~ResetAttributes() {
            if (!Multisampled) return;
            // Has to come before the video system is let go, since attributes can be changed only
            // while it runs.
            SDL_GL_ResetAttributes();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    } reset{multisampled};
    std::string error;
    WindowOptions options;
    options.Profile = profile;
    options.Width = 270;
    options.Height = 480;
    options.Hidden = true;
    options.VSync = false;
    auto platform = SdlWindowPlatform::Create(options, error);
    if (!platform) GTEST_SKIP() << "no GL context can be made here: " << error;
    int samples = 0;
    // Asking for samples does not guarantee them. With none, the run would merely repeat the plain
    // case, so it is skipped.
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    if (multisampled && samples == 0) GTEST_SKIP() << "no multisampled screen here";
    SdlWindowPlatform* window = platform.get();
    Runtime runtime(std::move(platform));
    window->Install(runtime);
    auto system = RenderSystem::For(runtime);

    constexpr std::int32_t BackdropLayer = 7;
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.Transform().SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(5.0f);
    // The far plane at 200 takes in the clouds, which sit 110 and 120 in front of the camera.
    camera.SetClipPlanes(0.1f, 200.0f);
    camera.SetBackgroundColor({0.02f, 0.03f, 0.1f, 1.0f});
    // On a screen of 270 by 480 this rectangle starts at x 54, y 48 and measures 162 by 384, so a
    // backdrop put back at the screen's corner would show up as a difference.
    camera.SetViewportRect({0.2f, 0.1f, 0.6f, 0.8f});
    std::vector<MaterialPtr> clouds;
    // The first three numbers are the place relative to the camera, the fourth is the scale.
    for (const glm::vec4& cloud : {glm::vec4(-1.0f, 1.0f, 120.0f, 7.0f), glm::vec4(1.0f, -0.5f, 110.0f, 5.0f)}) {
        auto material = Material::Create("cloud", {0.35f, 0.1f, 0.6f, 0.3f});
        material->Transparent = true;
        material->Lighting = 0.0f;
        material->Emission = Color(0.1f, 0.05f, 0.2f);
        GameObject& part = AddShape(Meshes::CreateSphere(0.5f, 3), {}, material, cloud.w);
        part.Transform().SetParent(&cameraObject.Transform());
        // Set after the parent, so that the position is measured from the camera.
        part.Transform().SetLocalPosition(glm::vec3(cloud));
        part.SetLayer(BackdropLayer);
        // Kept so that a cloud can be recoloured after its picture has been made.
        clouds.push_back(material);
    }
    // An opaque box in front of the clouds and a see-through shell over them.
    AddShape(Meshes::CreateBox(glm::vec3(0.84f), 0.06f), {-0.5f, 0.5f, 0}, Material::Glowing("box", {1, 0.3f, 0.1f}));
    auto shell = Material::Glowing("shell", {0.2f, 0.6f, 1.0f, 0.25f});
    shell->Transparent = true;
    AddShape(Meshes::CreateSphere(0.5f, 3), {0.8f, -0.8f, 0}, shell, 2.5f);

    // Draws the same scene either way: with the mask the clouds are the camera's backdrop, with 0
    // they are ordinary parts of the world. The two results can therefore be compared pixel by
    // pixel.
    auto draw = [&](bool backdrop) {
        camera.SetBackdropMask(backdrop ? 1u << BackdropLayer : 0u);
        runtime.RunFrames(2, 1.0 / 60.0);
        Picture picture;
        EXPECT_TRUE(system->Backend().ReadScreen(picture.Width, picture.Height, picture.Rgba));
        return picture;
    };
    // The largest gap in a single channel, from 0 to 255. Pictures of different size count as 255,
    // which also keeps the loop from indexing past the shorter one.
    auto largestDifference = [](const Picture& a, const Picture& b) {
        int largest = a.Rgba.size() == b.Rgba.size() ? 0 : 255;
        for (std::size_t i = 0; largest < 255 && i < a.Rgba.size(); ++i)
            largest = std::max(largest, std::abs(int{a.Rgba[i]} - int{b.Rgba[i]}));
        return largest;
    };

    const Picture kept = draw(true);
    const Picture plain = draw(false);
    // One step out of 255 is allowed for rounding between the two ways of drawing.
    EXPECT_LE(largestDifference(kept, plain), 1);
    // Relative to the camera, this point is off the first cloud's centre by (-0.5, 1.5), about
    // 1.6, well inside a sphere scaled to 7. It is clear of the second cloud, the box and the
    // shell.
    const glm::vec3 cloudAt = camera.WorldToScreenPoint(cameraObject.Transform().TransformPoint({-1.5f, 2.5f, 120}));
    const Color cloud = kept.At(cloudAt.x, cloudAt.y);
    EXPECT_GT(cloud.r, 0.1f); // the cloud over the background, which has almost no red
    EXPECT_LT(kept.At(2, 2).b, 0.01f); // outside the camera's rectangle

    clouds.front()->BaseColor = {0.1f, 0.9f, 0.2f, 0.5f};
    const Picture changed = draw(true);
    // A stale backdrop would give nearly the same picture as before and fail here; the next check
    // then makes sure that the new picture is also the right one.
    EXPECT_GT(largestDifference(changed, kept), 20);
    EXPECT_LE(largestDifference(changed, draw(false)), 1);
}

} // namespace

TEST_P(PictureTest, ABackdropLooksAsItsPartsDrawnWithTheWorldAndFollowsTheirChanges) {
    CheckBackdrop(GetParam(), false);
}

TEST(PictureTestMultisampled, ABackdropOnAScreenThatTakesNoCopyLooksAsItsPartsDrawnWithTheWorld) {
    CheckBackdrop(GlProfile::Es, true);
}
