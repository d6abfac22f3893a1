// The gameplay screen's controls in the whole game, headless: the game boots, a level is chosen as
// the main hub's play buttons choose it, and the player's touches and keys go through the
// platform input and the UI event system onto the real input screen. The element buttons and keys
// 1 to 4 change the bubble's element; the push controller launches along the drag and the
// slingshot against it; a second finger during a drag is logged and changes nothing; the side
// buttons move the strip without touching the stored setting.
#include "engine/base/Log.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/Slider.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"
#include "game/view/gameplay/input/PusherHandler.hpp"
#include "game/view/gameplay/input/TapperHandler.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"
#include "tests/integration/MenuTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zem::quellar;
using namespace zem::quellar::menutest;
using model::data::EElementalType;
using model::remote::EElementsSide;
using model::remote::EGameMode;
using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;

class InputRun : public GameRun {
public:
    using GameRun::GameRun;

    // Boots to the main hub, picks the mode and the next level like a play button, swaps to
    // gameplay and waits until play has started.
    void PlayLevel(EGameMode mode) {
        Frames(30);
        auto& remote = Resolve<model::remote::RemoteDataModel>();
        remote.UserData->ShowTutorials = false;
        // The levels are chosen by the push modes' progress; the slingshot plays the same ones.
        const bool endless = mode == EGameMode::PusherInfinite || mode == EGameMode::TapperInfinite;
        remote.GameMode.SetValue(endless ? EGameMode::PusherInfinite : EGameMode::Pusher);
        ASSERT_TRUE(remote.SetToCurrentLevel());
        remote.GameMode.SetValue(mode);
        Resolve<model::scene::BootstrapModel>().LoadingProgress.SetValue(ELoadingProgress::GamePlay);
        for (int i = 0; i < 600 && !(Loaded("gameplay") != nullptr && Playing()); ++i) Frames(1);
        ASSERT_TRUE(Loaded("gameplay") != nullptr && Playing()) << "the level never started";
        ASSERT_TRUE(Facade().IsShown());
        // Let the bubble settle in the starting bubble (the camera follows it).
        Frames(30);
    }
    bool Playing() { return Model().GamePlayState.Value() == EGamePlayState::Playing; }
    model::scene::GamePlayModel& Model() { return InScene<model::scene::GamePlayModel>("gameplay"); }
    view::InputFacade& Facade() { return InScene<view::InputFacade>("gameplay"); }
    view::BubbleFacade& Bubble() { return InScene<view::BubbleFacade>("gameplay"); }
    view::ElementHandler& Elements() { return *Facade().Elements(); }

    // A point of the drag area clear of the element buttons: `x` across the free part, `y` up it.
    glm::vec2 PanelPoint(float x, float y) {
        const engine::Rect panel = engine::ui::RectTransformUtility::ScreenRect(*Facade().InputPanel);
        const bool buttonsLeft = Elements().ElementsSide() == EElementsSide::Left;
        const float freeX = panel.X + (buttonsLeft ? 0.38f : 0.0f) * panel.Width;
        return {freeX + 0.62f * panel.Width * x, panel.Y + panel.Height * y};
    }
    // A finger drags from `from` by `move` pixels in a few steps and lifts, one step a frame.
    void Swipe(glm::vec2 from, glm::vec2 move, int finger = 0) {
        touch.Down(finger, from);
        Frames(1);
        for (int step = 1; step <= 4; ++step) {
            touch.MoveTo(finger, from + move * (static_cast<float>(step) / 4.0f));
            Frames(1);
        }
        touch.Up(finger);
        Frames(1);
    }
};

TEST(GamePlayInputTest, TheElementButtonsAndTheKeysOneToFourChangeTheElement) {
    TempDataFolder folder;
    InputRun run(folder.path);
    run.PlayLevel(EGameMode::Pusher);
    auto& element = run.Model().CurrentBubbleElement;

    // Keys 1 to 4: Water, Fire, Earth, Air.
    const engine::KeyCode keys[4] = {engine::KeyCode::Num1, engine::KeyCode::Num2, engine::KeyCode::Num3,
                                     engine::KeyCode::Num4};
    for (int i : {2, 0, 3, 1}) {
        run.touch.Key(keys[i]);
        run.Frames(1);
        EXPECT_EQ(element.Value(), static_cast<EElementalType>(i + 1)) << "key " << i + 1;
        EXPECT_EQ(run.Elements().SelectedElementType(), element.Value());
    }

    // Fire is current: the buttons stand for Water, Earth and Air; the second one picks Earth.
    ASSERT_EQ(element.Value(), EElementalType::Fire);
    run.TapOn(*run.Elements().SecondButton);
    EXPECT_EQ(element.Value(), EElementalType::Earth);
    run.TapOn(*run.Elements().FirstButton);
    EXPECT_EQ(element.Value(), EElementalType::Water);
    run.TapOn(*run.Elements().ThirdButton);
    EXPECT_EQ(element.Value(), EElementalType::Air);
    // The current element's button steps on: Air -> Water -> Fire.
    run.TapOn(*run.Elements().SelectedButton);
    EXPECT_EQ(element.Value(), EElementalType::Water);
    run.TapOn(*run.Elements().SelectedButton);
    EXPECT_EQ(element.Value(), EElementalType::Fire);
    // A tap on a button never launches the bubble.
    EXPECT_EQ(run.Facade().Pusher()->LaunchCount(), 0);
}

// The element buttons cover a good part of the panel: a finger that lands on one and then drags
// launches like a drag beside them (and switches nothing), while a press that hardly moves is
// still a tap on the button. The side buttons, in the same corner, behave alike.
TEST(GamePlayInputTest, ADragFromAnElementButtonLaunchesAndATapOnItSwitches) {
    TempDataFolder folder;
    InputRun run(folder.path);
    run.PlayLevel(EGameMode::Pusher);
    auto& element = run.Model().CurrentBubbleElement;
    const float startY = run.Bubble().Transform().Position().y;

    // A press on the second button that moves 4 pixels: below the drag threshold, a tap.
    const glm::vec2 second = GameRun::CentreOf(*run.Elements().SecondButton);
    const EElementalType secondStandsFor = run.Elements().GetSelectionForButton(2);
    run.Swipe(second, {0.0f, 4.0f});
    EXPECT_EQ(element.Value(), secondStandsFor) << "a press that hardly moves switches";
    EXPECT_EQ(run.Facade().Pusher()->LaunchCount(), 0);
    run.TapOn(*run.Elements().SelectedButton); // back to a known element
    const EElementalType held = element.Value();

    // From the first button, a drag straight up: the bubble goes up and the element stays.
    run.Swipe(GameRun::CentreOf(*run.Elements().FirstButton), {0.0f, 120.0f});
    EXPECT_EQ(run.Facade().Pusher()->LaunchCount(), 1) << "the drag from the button launched";
    EXPECT_EQ(element.Value(), held) << "and switched nothing";
    run.Frames(20);
    EXPECT_GT(run.Bubble().Transform().Position().y, startY + 1.0f) << "up, as the drag went";

    // A drag from a side button launches too and leaves the buttons where they are.
    const EElementsSide side = run.Elements().ElementsSide();
    run.Frames(120);
    run.Swipe(GameRun::CentreOf(*run.Elements().RightAlignButton), {0.0f, 120.0f});
    EXPECT_EQ(run.Facade().Pusher()->LaunchCount(), 2);
    EXPECT_EQ(run.Elements().ElementsSide(), side);
}

TEST(GamePlayInputTest, ThePushGoesAlongTheDragAndTheSlingshotsAgainstIt) {
    for (EGameMode mode : {EGameMode::Pusher, EGameMode::Tapper, EGameMode::TapperInfinite}) {
        SCOPED_TRACE(static_cast<int>(mode));
        TempDataFolder folder;
        InputRun run(folder.path);
        run.PlayLevel(mode);
        const bool push = mode == EGameMode::Pusher;
        EXPECT_EQ(run.Facade().Pusher()->GameObject().ActiveInHierarchy(), push);
        EXPECT_EQ(run.Facade().Tapper()->GameObject().ActiveInHierarchy(), !push);
        ASSERT_FALSE(run.Bubble().IsInAir());
        const float startY = run.Bubble().Transform().Position().y;

        // The push flies along the drag, the slingshot against it: a drag up for the one and down
        // for the other sends the bubble up the shaft.
        view::SwipeHandler& active = push ? static_cast<view::SwipeHandler&>(*run.Facade().Pusher())
                                          : static_cast<view::SwipeHandler&>(*run.Facade().Tapper());
        const glm::vec2 drag{0.0f, push ? 120.0f : -120.0f};
        ASSERT_NE(active.HintLabel, nullptr);
        EXPECT_TRUE(active.HintLabel->GameObject().ActiveInHierarchy()) << "the hint shows until the first drag";
        run.Swipe(run.PanelPoint(0.5f, push ? 0.2f : 0.7f), drag);
        ASSERT_EQ(active.LaunchCount(), 1);
        EXPECT_FALSE(active.HintLabel->GameObject().ActiveInHierarchy()) << "and not after it";
        EXPECT_GT(active.LastLaunchForce().y, 0.0f);
        EXPECT_GT(run.Bubble().BubbleBody->Velocity().y, 0.0f);
        run.Frames(20);
        EXPECT_GT(run.Bubble().Transform().Position().y, startY + 1.0f);
    }
}

TEST(GamePlayInputTest, ASecondFingerDuringADragIsLoggedAndChangesNothing) {
    TempDataFolder folder;
    InputRun run(folder.path);
    run.PlayLevel(EGameMode::Pusher);
    view::PusherHandler& pusher = *run.Facade().Pusher();
    engine::LogCapture log;

    const glm::vec2 from = run.PanelPoint(0.3f, 0.4f);
    run.touch.Down(0, from);
    run.Frames(1);
    run.touch.MoveTo(0, from + glm::vec2(0.0f, 60.0f));
    run.Frames(1);
    ASSERT_TRUE(pusher.IsFollowing());
    const float angle = pusher.DirectionAngle();
    const glm::vec3 knob = pusher.PusherKnob->LocalPosition();

    // A second finger goes down elsewhere on the panel, drags and lifts.
    const glm::vec2 other = run.PanelPoint(0.8f, 0.6f);
    run.touch.Down(1, other);
    run.Frames(1);
    run.touch.MoveTo(1, other + glm::vec2(-90.0f, -40.0f));
    run.Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Some Other Pointer(1) Start."));
    run.touch.Up(1);
    run.Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Some Other Pointer Up."));
    EXPECT_EQ(pusher.FollowedPointerId(), 0);
    EXPECT_EQ(pusher.DirectionAngle(), angle);
    EXPECT_EQ(pusher.PusherKnob->LocalPosition(), knob);
    EXPECT_EQ(pusher.LaunchCount(), 0);
    EXPECT_FALSE(run.Bubble().IsInAir());

    // The first finger still drives its drag to the launch.
    run.touch.Up(0);
    run.Frames(1);
    EXPECT_EQ(pusher.LaunchCount(), 1);
    EXPECT_GT(pusher.LastLaunchForce().y, 0.0f);
}

TEST(GamePlayInputTest, TheSideButtonsMoveTheStripAndTheMeterButNotTheStoredSetting) {
    TempDataFolder folder;
    InputRun run(folder.path);
    run.PlayLevel(EGameMode::Pusher);
    auto& remote = run.Resolve<model::remote::RemoteDataModel>();
    const EElementsSide stored = remote.UserData->ElementsSide;
    view::ElementHandler& elements = run.Elements();

    for (EElementsSide side : {EElementsSide::Right, EElementsSide::Left}) {
        SCOPED_TRACE(static_cast<int>(side));
        engine::ui::Button& button =
            side == EElementsSide::Right ? *elements.RightAlignButton : *elements.LeftAlignButton;
        if (remote.ElementsSide.Value() == side) {
            // Already there: that side's button is off; go to the other side first.
            EXPECT_FALSE(button.Interactable());
            run.TapOn(side == EElementsSide::Right ? *elements.LeftAlignButton : *elements.RightAlignButton);
        }
        run.TapOn(button);
        EXPECT_EQ(remote.ElementsSide.Value(), side);
        const engine::Rect selected = engine::ui::RectTransformUtility::ScreenRect(*elements.SelectedPanel);
        const engine::Rect meter = engine::ui::RectTransformUtility::ScreenRect(
            *run.Facade().Pusher()->ForceSlider->GameObject().GetComponent<engine::RectTransform>());
        const float width = static_cast<float>(engine::render::Screen::Width());
        if (side == EElementsSide::Right) {
            EXPECT_GT(selected.X, width * 0.5f);
            EXPECT_GT(meter.X, width * 0.5f);
        } else {
            EXPECT_LT(selected.X + selected.Width, width * 0.5f);
            EXPECT_LT(meter.X + meter.Width, width * 0.5f);
        }
        EXPECT_EQ(remote.UserData->ElementsSide, stored);
    }
}

} // namespace
