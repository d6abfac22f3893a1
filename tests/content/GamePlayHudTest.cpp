// The gameplay HUD as the scene builds it: the level layout of RefreshView (labels, back button,
// walls, darkness, end line, progress bar), the banner offset, the health bars with their numbers
// and element tints, the health-change label and its animation, and the death screen's panels.
#include "content/scenes/GamePlayHudLayout.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/view/gameplay/hud/DeathScreenView.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/hud/HPWidget.hpp"
#include "game/view/gameplay/hud/HealthEffectView.hpp"
#include "game/view/gameplay/hud/TutorialScreenView.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace zem::quellar::content {
namespace {

using model::data::EElementalType;

// Builds the HUD anew for each test. Members are initialised in the order they are declared, so
// runtime comes first, and the canvas and the four world objects must stay above view, whose
// initializer uses them.
class GamePlayHudTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    // The initializer is a lambda called on the spot, so the object already has its Canvas
    // component when the HUD is built on it.
    engine::GameObject& canvas = []() -> engine::GameObject& {
        engine::GameObject& object = engine::GameObject::CreateUI("Canvas");
        object.AddComponent<engine::ui::Canvas>();
        return object;
    }();
    engine::GameObject& left = engine::GameObject::Create("LeftWall");
    engine::GameObject& right = engine::GameObject::Create("RightWall");
    engine::GameObject& dark = engine::GameObject::Create("Dark");
    engine::GameObject& end = engine::GameObject::Create("Endline");
    view::GamePlayView& view = [this]() -> view::GamePlayView& {
        view::GamePlayView& built = GamePlayHudLayout::Build(canvas, nullptr, nullptr);
        // The walls, the darkness and the end line are objects of the world, not of the canvas, so
        // they are attached by hand. This has to happen before the first RefreshView, which places
        // them.
        built.LeftWall = &left.Transform();
        built.RightWall = &right.Transform();
        built.Dark = &dark.Transform();
        built.Endline = &end.Transform();
        return built;
    }();

    // The numbers expected in the layout test follow from these values, so a change here means
    // working them out again.
    static model::data::LevelData Level(const char* id) {
        model::data::LevelData level;
        level.Id = id;
        level.WallDistance = 6.2f;
        level.StageLength = 180.0f;
        level.VerticalRangeMax = 8;
        level.CameraSize = 12.0f;
        return level;
    }
};

TEST_F(GamePlayHudTest, ALevelIsLaidOutWithItsNumbersWallsDarknessAndEndLine) {
    view.RefreshView(Level("7"), false);
    // The level's own Id is shown as the next level and the one below it as the current: "7" gives
    // 6 and 7. For the tutorial's "0" both labels show 0, as checked further down, and not -1.
    EXPECT_EQ(view.CurrLevelText->GetText(), "6");
    EXPECT_EQ(view.NextLevelText->GetText(), "7");
    EXPECT_FALSE(view.BackButton->GameObject().ActiveSelf()) << "no back button outside the tutorial";
    EXPECT_EQ(view.BackButtonLabel->GetText(), "Exit");
    EXPECT_FALSE(view.TutorialScreen->GameObject().ActiveSelf());
    EXPECT_EQ(left.Transform().Position(), glm::vec3(-6.2f, -50.0f, 0.0f));
    EXPECT_EQ(right.Transform().LocalScale(), glm::vec3(1.0f, 280.0f, 1.0f));
    EXPECT_EQ(dark.Transform().Position(), glm::vec3(0.0f, -8.0f, 0.0f));
    // The vectors are compared exactly, so the width is written as the product 6.2f * 3.0f; a
    // literal 18.6f might differ in the last bit.
    EXPECT_EQ(dark.Transform().LocalScale(), glm::vec3(6.2f * 3.0f, 8.0f, 1.0f));
    EXPECT_EQ(end.Transform().Position(), glm::vec3(0.0f, 184.0f, 0.0f));
    EXPECT_FLOAT_EQ(view.LevelProgressSlider->MaxValue(), 180.0f);
    EXPECT_FLOAT_EQ(view.LevelProgressSlider->Value(), 0.0f);
    EXPECT_FALSE(view.AllyHealthWidget->IsVisible());

    // Refreshes the same view a second time, so the tutorial's parts must be switched on again
    // after the first call had them off.
    view.RefreshView(Level("0"), true);
    EXPECT_EQ(view.CurrLevelText->GetText(), "0");
    EXPECT_EQ(view.NextLevelText->GetText(), "0");
    EXPECT_TRUE(view.BackButton->GameObject().ActiveSelf());
    EXPECT_EQ(view.BackButtonLabel->GetText(), "Skip");
    EXPECT_TRUE(view.TutorialScreen->GameObject().ActiveSelf());
}

TEST_F(GamePlayHudTest, ABannerRaisesTheHudAndTheWaitingPanelShowsTheSetUp) {
    // Kept to show that SetBottom changes only the y of the offset and leaves the left edge where
    // it was.
    const float leftEdge = view.Container->OffsetMin().x;
    view.SetBottom(150.0f);
    EXPECT_FLOAT_EQ(view.Container->OffsetMin().y, 150.0f);
    EXPECT_FLOAT_EQ(view.Container->OffsetMin().x, leftEdge);

    view.SetIsWaiting(true);
    EXPECT_TRUE(view.WaitingPanel->ActiveSelf());
    view.SetLoadProgress(0.25f);
    EXPECT_TRUE(view.LoadProgressRoot->ActiveSelf());
    EXPECT_EQ(view.LoadProgressLabel->GetText(), "25%");
    view.SetLoadProgress(1.0f);
    EXPECT_FALSE(view.LoadProgressRoot->ActiveSelf()) << "a finished set-up hides its bar";
    view.SetIsWaiting(false);
    EXPECT_FALSE(view.WaitingPanel->ActiveSelf());
}

TEST_F(GamePlayHudTest, TheHealthBarsShowWholeNumbersAndTheAllyBarTakesTheElementsTint) {
    // The label drops the fraction and does not round, so 57.9 shows as 57, while the bar is
    // filled from the exact value: 57.9 / 100 = 0.579. In the same way 3.5 of 7 shows 3 with a
    // half-full bar.
    view.SetHealth(57.9f, 100.0f);
    EXPECT_EQ(view.PlayerHealthWidget->HealthLabel->GetText(), "57");
    EXPECT_FLOAT_EQ(view.PlayerHealthWidget->HealthFill->FillAmount(), 0.579f);
    view.SetAllyHealth(3.5f, 7.0f);
    EXPECT_EQ(view.AllyHealthWidget->HealthLabel->GetText(), "3");
    EXPECT_FLOAT_EQ(view.AllyHealthWidget->HealthFill->FillAmount(), 0.5f);

    view::HPWidget& ally = *view.AllyHealthWidget;
    // Air is set first to give a known tint that Dark and None must then leave alone. Water comes
    // last, to show that the tint still changes after those two.
    ally.SetCollor(EElementalType::Air);
    const engine::render::Color air = ally.Background->Color();
    EXPECT_FLOAT_EQ(air.g, 0.9215686f);
    ally.SetCollor(EElementalType::Dark);
    EXPECT_FLOAT_EQ(ally.Background->Color().g, air.g) << "Dark keeps the tint";
    ally.SetCollor(EElementalType::None);
    EXPECT_FLOAT_EQ(ally.Background->Color().r, air.r) << "None keeps the tint";
    ally.SetCollor(EElementalType::Water);
    EXPECT_FLOAT_EQ(ally.Background->Color().b, 1.0f);
    ally.SetVisible(true);
    // No frame is run between the call and the check, so the alpha must change at once and not
    // fade over time.
    EXPECT_FLOAT_EQ(ally.FadeGroup->Alpha(), 1.0f);
    ally.SetVisible(false);
    EXPECT_FLOAT_EQ(ally.FadeGroup->Alpha(), 0.0f);
}

TEST_F(GamePlayHudTest, TheHealthChangeLabelShowsLossesAndGainsAndClearsPlayAtItsEnd) {
    view::HealthEffectView& effect = *view.HealthEffect;
    struct Case {
        float Health;
        bool IsDamage;
        const char* Text;
        bool Red;
    };
    // The amount is always passed as positive, and the flag picks sign and colour. Fractions are
    // dropped, so 12.6 shows 12, but an amount below one shows as 1: 0.4 gives "-1" and 0.5 gives
    // "+1", never a zero.
    for (const Case& c : {Case{12.6f, true, "-12", true}, Case{0.4f, true, "-1", true},
                          Case{100.0f, false, "+100", false}, Case{0.5f, false, "+1", false}}) {
        SCOPED_TRACE(c.Text);
        effect.ShowHealthChange(c.Health, c.IsDamage);
        EXPECT_EQ(effect.HealthLabel->GetText(), c.Text);
        EXPECT_FLOAT_EQ(effect.HealthLabel->Color().r, c.Red ? 1.0f : 0.0f);
        EXPECT_TRUE(effect.Animator->GetBool(view::HealthEffectView::Play));
        // Three frames are 0.05 seconds, far less than the animation takes, so each following case
        // arrives while the label of the one before is still playing.
        runtime.RunFrames(3, 1.0 / 60.0);
    }
    // The label's animation ends after about a second and clears "Play".
    runtime.RunFrames(90, 1.0 / 60.0);
    // The 90 frames make 1.5 seconds, which leaves some room beyond the length of the animation.
    EXPECT_FALSE(effect.Animator->GetBool(view::HealthEffectView::Play));
}

TEST_F(GamePlayHudTest, TheDeathScreenShowsOnePanelAtATime) {
    view::DeathScreenView& screen = *view.DeathScreen;
    EXPECT_FALSE(screen.IsShown());
    screen.Show(true);
    EXPECT_TRUE(screen.IsShown());
    EXPECT_TRUE(screen.RewardedPanel->ActiveSelf());
    EXPECT_FALSE(screen.RestartPanel->ActiveSelf());
    // Called without a Hide in between, so Show itself must switch the other panel off.
    screen.Show(false);
    EXPECT_FALSE(screen.RewardedPanel->ActiveSelf());
    EXPECT_TRUE(screen.RestartPanel->ActiveSelf());
    screen.Hide();
    EXPECT_FALSE(screen.IsShown());
}

} // namespace
} // namespace zem::quellar::content
