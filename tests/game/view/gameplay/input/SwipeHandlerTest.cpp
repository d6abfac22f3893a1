// The swipe controllers through the real pointer path: touches pushed into the runtime's Input,
// routed by the UI event system onto the input screen's drag area, turned into a force and handed
// to the real player bubble of a small gameplay scene. The input screen is the one the game
// builds (GamePlayInputLayout), in a scene of its own whose context reaches the gameplay scene's
// model, bubble and camera.
#include "tests/game/view/gameplay/GamePlaySceneFixture.hpp"

#include "content/scenes/GamePlayInputLayout.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/ScriptedPointer.hpp"
#include "engine/ui/Slider.hpp"
#include "game/common/Constants.hpp"
#include "game/view/gameplay/hud/GamePlayRenderers.hpp"
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"
#include "game/view/gameplay/input/PusherHandler.hpp"
#include "game/view/gameplay/input/TapperHandler.hpp"
#include "game/view/gameplay/input/WindowPoints.hpp"

#include <glm/geometric.hpp>

namespace zem::quellar::gametest {
namespace {

using model::remote::EGameMode;

// Hands the gameplay scene's objects to the input scene's context.
class ForwardingInstaller final : public engine::di::Installer {
public:
    explicit ForwardingInstaller(GamePlaySceneFixture& gameplay) : _gameplay(gameplay) {}
    void InstallBindings() override {
        Container().Bind<model::scene::GamePlayModel>().FromInstance(_gameplay.Model());
        Container().Bind<view::BubbleFacade>().FromInstance(*_gameplay.bubble);
        Container().Bind<engine::render::Camera>().FromInstance(*_gameplay.rig->Camera);
    }

private:
    GamePlaySceneFixture& _gameplay;
};

class SwipeHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameplay.LoadAndPlay();
        gameplay.game.runtime.Scenes().RegisterScene("inputs", [this](engine::Scene& scene) {
            scene.Context().AddInstaller(std::make_unique<ForwardingInstaller>(gameplay));
            engine::GameObject& canvas = engine::GameObject::CreateUI("InputCanvas");
            canvas.AddComponent<engine::ui::Canvas>().SetSortingOrder(20);
            facade = &content::GamePlayInputLayout::Build(canvas);
        });
        engine::AsyncOperationPtr op = gameplay.game.runtime.Scenes().LoadSceneAsync("inputs");
        for (int i = 0; i < 100 && !op->IsDone(); ++i) gameplay.RunFrame();
        ASSERT_TRUE(op->IsDone());
        facade->Show();
        gameplay.RunFrame();
        pusher = facade->Pusher();
        tapper = facade->Tapper();
        ASSERT_NE(pusher, nullptr);
        ASSERT_NE(tapper, nullptr);
    }

    // A point of the drag area in screen pixels: `x` across the part the element buttons leave
    // free (they take 38 % on their side), `y` up the area.
    glm::vec2 PanelPoint(float x, float y) const {
        const engine::Rect panel = engine::ui::RectTransformUtility::ScreenRect(*facade->InputPanel);
        const bool buttonsLeft = facade->Elements()->ElementsSide() == model::remote::EElementsSide::Left;
        const float freeX = panel.X + (buttonsLeft ? 0.38f * panel.Width : 0.0f);
        return {freeX + 0.62f * panel.Width * x, panel.Y + panel.Height * y};
    }
    glm::vec2 WorldDelta(glm::vec2 from, glm::vec2 to) const {
        const auto& camera = *gameplay.rig->Camera;
        return glm::vec2(camera.ScreenToWorldPoint({to, 1.0f}) - camera.ScreenToWorldPoint({from, 1.0f}));
    }
    // Down at `from`, moves to `to` (the frame in between lets the controller show its drag).
    void DragAndHold(int finger, glm::vec2 from, glm::vec2 to) {
        touch.Down(finger, from);
        touch.MoveTo(finger, (from + to) * 0.5f);
        touch.MoveTo(finger, to);
        gameplay.RunFrame();
    }
    void Release(int finger) {
        touch.Up(finger);
        gameplay.RunFrame();
    }

    GamePlaySceneFixture gameplay;
    view::InputFacade* facade = nullptr;
    view::PusherHandler* pusher = nullptr;
    view::TapperHandler* tapper = nullptr;
    engine::ui::ScriptedPointer touch{engine::Input::For(gameplay.game.runtime), engine::PointerKind::Touch};
};

TEST_F(SwipeHandlerTest, ThePushGoesAlongTheDragAndTheSlingshotAgainstIt) {
    struct Case {
        const char* Name;
        glm::vec2 Move; // in pixels
        float PushAngle; // degrees, push controller
        float SlingAngle; // degrees, slingshot controller
    };
    const Case cases[] = {{"up", {0.0f, 80.0f}, 0.0f, 180.0f},
                          {"left", {-80.0f, 0.0f}, 90.0f, -90.0f},
                          {"right", {80.0f, 0.0f}, -90.0f, 90.0f},
                          {"down", {0.0f, -60.0f}, 180.0f, 0.0f}};
    for (EGameMode mode : {EGameMode::Pusher, EGameMode::Tapper}) {
        gameplay.remote.GameMode.SetValue(mode);
        const bool push = mode == EGameMode::Pusher;
        view::SwipeHandler& active = push ? static_cast<view::SwipeHandler&>(*pusher) : *tapper;
        EXPECT_EQ(pusher->GameObject().ActiveSelf(), push);
        EXPECT_EQ(tapper->GameObject().ActiveSelf(), !push);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(push ? "push " : "slingshot ") + c.Name);
            // At rest in the starting ally, the camera on it.
            gameplay.PlaceBubble({0.0f, 0.0f, 0.0f});
            gameplay.RunFrame();
            gameplay.RunFrame();
            const glm::vec2 from = PanelPoint(0.3f, 0.5f), to = from + c.Move;
            DragAndHold(0, from, to);
            const glm::vec2 drag = WorldDelta(from, to) * view::Constants::FORCE_MULTIPLIER;
            ASSERT_TRUE(active.IsFollowing());
            EXPECT_NEAR(active.DirectionAngle(), push ? c.PushAngle : c.SlingAngle, 0.01f);
            // The meter shows the drag's length whichever way the launch goes.
            EXPECT_NEAR(glm::length(active.MeterForce() - drag), 0.0f, 1.0f);
            EXPECT_NEAR(active.ForceSlider->Value(), std::min(glm::length(drag), active.ForceSlider->MaxValue()), 1.0f);

            const int launches = active.LaunchCount();
            Release(0);
            EXPECT_FALSE(active.IsFollowing());
            EXPECT_EQ(active.LaunchCount(), launches + 1);
            const glm::vec2 expected = push ? drag : -drag;
            // The camera follows the bubble, which stirs a little in its ally between the press
            // and the release: the world points move with it.
            EXPECT_NEAR(glm::length(active.LastLaunchForce() - expected), 0.0f, 0.03f * glm::length(expected));
            EXPECT_EQ(active.ForceSlider->Value(), 0.0f);
            EXPECT_EQ(active.PusherKnobImage->Alpha(), 0.0f);

            // The bubble flies where the launch points (capped by Jump, direction kept).
            gameplay.RunFrame();
            const glm::vec2 velocity = glm::vec2(gameplay.bubble->BubbleBody->Velocity());
            ASSERT_GT(glm::length(velocity), 0.0f);
            EXPECT_GT(glm::dot(glm::normalize(velocity), glm::normalize(expected)), 0.9f);
        }
    }
}

TEST_F(SwipeHandlerTest, ASecondFingerIsLoggedAndChangesNothing) {
    for (EGameMode mode : {EGameMode::Pusher, EGameMode::Tapper}) {
        gameplay.remote.GameMode.SetValue(mode);
        view::SwipeHandler& active = mode == EGameMode::Pusher ? static_cast<view::SwipeHandler&>(*pusher)
                                                               : static_cast<view::SwipeHandler&>(*tapper);
        SCOPED_TRACE(mode == EGameMode::Pusher ? "push" : "slingshot");
        engine::LogCapture log;
        const glm::vec2 from = PanelPoint(0.25f, 0.4f);
        DragAndHold(0, from, from + glm::vec2(0.0f, 70.0f));
        const float angle = active.DirectionAngle();
        const glm::vec2 meter = active.MeterForce();
        const glm::vec3 knob = active.PusherKnob->LocalPosition();

        DragAndHold(1, PanelPoint(0.15f, 0.7f), PanelPoint(0.05f, 0.3f));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Some Other Pointer(1) Start."));
        EXPECT_EQ(active.FollowedPointerId(), 0);
        EXPECT_EQ(active.DirectionAngle(), angle);
        EXPECT_EQ(active.MeterForce(), meter);
        EXPECT_EQ(active.PusherKnob->LocalPosition(), knob);

        const int launches = active.LaunchCount();
        Release(1);
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "Some Other Pointer Up."), 1);
        EXPECT_EQ(active.LaunchCount(), launches);
        EXPECT_TRUE(active.IsFollowing());
        Release(0);
        EXPECT_EQ(active.LaunchCount(), launches + 1);
    }
}

TEST_F(SwipeHandlerTest, ADragEndingWhereItBeganLaunchesWithNoForce) {
    const glm::vec2 at = PanelPoint(0.3f, 0.5f);
    touch.Down(0, at);
    touch.MoveTo(0, at + glm::vec2(40.0f, 0.0f));
    touch.MoveTo(0, at);
    touch.Up(0);
    gameplay.RunFrame();
    EXPECT_EQ(pusher->LaunchCount(), 1);
    EXPECT_EQ(pusher->LastLaunchForce(), glm::vec2(0.0f));
}

TEST_F(SwipeHandlerTest, TheMeterCapIsTheVolumeLimitOnAnAllyAndTheAirLimitInTheAir) {
    const glm::vec2 from = PanelPoint(0.3f, 0.3f);
    ASSERT_FALSE(gameplay.bubble->IsInAir());
    DragAndHold(0, from, from + glm::vec2(0.0f, 30.0f));
    EXPECT_FLOAT_EQ(pusher->ForceSlider->MaxValue(), gameplay.level->ForceLimit + view::Constants::EscapeForce);
    // The bubble leaves its ally during the drag: the next move measures against the air limit.
    gameplay.PlaceBubble({0.0f, 3.0f, 0.0f});
    for (int i = 0; i < 3; ++i) gameplay.RunFrame();
    ASSERT_TRUE(gameplay.bubble->IsInAir());
    touch.MoveTo(0, from + glm::vec2(0.0f, 40.0f));
    gameplay.RunFrame();
    EXPECT_FLOAT_EQ(pusher->ForceSlider->MaxValue(), gameplay.level->InAirForceLimit);
    Release(0);
}

TEST_F(SwipeHandlerTest, TheSameFingerMovementPushesHarderWhenTheCameraShowsMore) {
    const glm::vec2 from = PanelPoint(0.3f, 0.4f), to = from + glm::vec2(0.0f, 50.0f);
    gameplay.rig->Camera->SetOrthographicSize(5.0f);
    DragAndHold(0, from, to);
    const float near = glm::length(pusher->MeterForce());
    Release(0);
    gameplay.rig->Camera->SetOrthographicSize(10.0f);
    DragAndHold(0, from, to);
    EXPECT_NEAR(glm::length(pusher->MeterForce()), 2.0f * near, 1.0f);
    Release(0);
}

TEST_F(SwipeHandlerTest, ADragCutOffByHidingTheScreenDoesNotLockTheControllerAfterwards) {
    const glm::vec2 from = PanelPoint(0.3f, 0.4f);
    DragAndHold(0, from, from + glm::vec2(0.0f, 50.0f));
    ASSERT_TRUE(pusher->IsFollowing());
    // Death or the level's end hides the controls mid-drag: the drag's end never reaches them.
    facade->Hide();
    Release(0);
    EXPECT_TRUE(pusher->IsFollowing());
    facade->Show();
    gameplay.RunFrame();
    // The next drag (the same finger id again) is followed and launches from its own start.
    const glm::vec2 next = PanelPoint(0.2f, 0.5f);
    DragAndHold(0, next, next + glm::vec2(-60.0f, 0.0f));
    EXPECT_TRUE(pusher->IsFollowing());
    EXPECT_FLOAT_EQ(pusher->DirectionAngle(), 90.0f);
    Release(0);
    const glm::vec2 expected = WorldDelta(next, next + glm::vec2(-60.0f, 0.0f)) * view::Constants::FORCE_MULTIPLIER;
    EXPECT_NEAR(glm::length(pusher->LastLaunchForce() - expected), 0.0f, 0.03f * glm::length(expected));
}

} // namespace
} // namespace zem::quellar::gametest
