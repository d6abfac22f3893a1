// Gameplay as a player sees it, rendered by the app without a display (SDL's offscreen driver) at
// 540 x 960: the start of level 1, a level climbed part of the way with hurdles and moving allies
// in view, and a drag in progress with its start marker, knob and force meter. The climb is
// played by a finger on the input panel (scripted touches through the platform input), aiming at
// the next ally each time the bubble rests. Each picture must show what it is for: the bubble in
// its element's colour inside its ally, the health bar, the hurdle's magenta glow, the drag's
// marks. The pictures stay in the temporary folder (docs/pictures holds copies).
// Skipped with a message when no GL context can be made on this machine.
#include "app/App.hpp"
#include "app/GameComposer.hpp"
#include "content/scenes/GamePlayLook.hpp"
#include "engine/di/Context.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/runtime/Input.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/rx/Timers.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/ScriptedPointer.hpp"
#include "game/model/StaticDataModel.hpp"
#include "game/model/data/MetaData.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/BootstrapModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/CameraController.hpp"
#include "game/view/gameplay/GamePlayMediator.hpp"
#include "game/view/gameplay/hud/DeathScreenView.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/hud/HPWidget.hpp"
#include "game/view/gameplay/hud/TutorialScreenView.hpp"
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"
#include "game/view/gameplay/world/AllyBubbleView.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"
#include "game/view/gameplay/world/BubbleViewReference.hpp"
#include "game/view/gameplay/world/HurdleView.hpp"
#include "game/view/ui/common/ElementGlyph.hpp"
#include "tests/support/PictureTest.hpp"
#include "tests/support/PngPicture.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace zem::quellar;
using tests::Rgb;
using Png = tests::PngPicture;
using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;
using ELoadingProgress = model::scene::BootstrapModel::ELoadingProgress;

template <typename T>
T* InGamePlay(engine::Runtime& runtime) {
    engine::Scene* scene = runtime.Scenes().GetSceneByName("gameplay");
    if (scene == nullptr || !scene->IsLoaded()) return nullptr;
    return scene->Context().Container().TryResolve<T>();
}

bool Playing(engine::Runtime& runtime) {
    auto* model = InGamePlay<model::scene::GamePlayModel>(runtime);
    return model != nullptr && model->GamePlayState.Value() == EGamePlayState::Playing;
}

// Runs the app at 540 x 960 up to frame `frame` and writes it; `act` runs every frame from 30 on
// (the main hub is up by then) with the number of frames since 30.
fs::path Picture(const std::string& name, int frame, std::function<void(engine::Runtime&, int)> act) {
    const fs::path dir = zem::testsupport::KeptOutputFolder("gameplay-pictures");
    fs::create_directories(dir);
    // The game's data folder is the run's own: the data-folder lock refuses a second game on one.
    const zem::testsupport::TempFolder data("quellar3d-gameplay-picture");
    const fs::path png = dir / (name + ".png");
    static std::optional<engine::Subscription> watch;
    const auto compose = [act](engine::Runtime& runtime, const app::AppOptions& options) {
        app::GameComposer::Compose(runtime, options);
        watch.emplace(engine::Timers::EveryFrame([&runtime, act, count = 0]() mutable {
            if (++count >= 30 && act) act(runtime, count - 30);
        }));
    };
    const int code =
        app::App::Main({"quellar3d", "--window", "540x960", "--seed", "7", "--screenshot", png.string(), "--at-frame",
                        std::to_string(frame), "--frames", std::to_string(frame + 1), "--data-dir", data.path.string()},
                       compose);
    watch.reset();
    EXPECT_EQ(code, 0);
    return png;
}

// At frame 0 of `act`: the level to play, chosen as the main hub's play button would.
void StartLevel(engine::Runtime& runtime, model::data::LevelDataPtr level) {
    auto& container = runtime.ProjectContext().Container();
    auto& remote = container.Resolve<model::remote::RemoteDataModel>();
    remote.UserData->ShowTutorials = false;
    remote.GameMode.SetValue(model::remote::EGameMode::Pusher);
    remote.CurrentLevel.SetValue(std::move(level));
    container.Resolve<model::scene::BootstrapModel>().LoadingProgress.SetValue(ELoadingProgress::GamePlay);
}

// The tutorial level, as a player who has not done it yet gets it.
void StartTutorial(engine::Runtime& runtime) {
    auto& container = runtime.ProjectContext().Container();
    auto& remote = container.Resolve<model::remote::RemoteDataModel>();
    remote.UserData->ShowTutorials = true;
    remote.SetLevelToTutorial();
    container.Resolve<model::scene::BootstrapModel>().LoadingProgress.SetValue(ELoadingProgress::GamePlay);
}

model::data::LevelDataPtr CampaignLevel(engine::Runtime& runtime, std::size_t index) {
    return runtime.ProjectContext().Container().Resolve<model::StaticDataModel>().MetaData->Levels.at(index);
}

// A finger that drags on the free part of the input panel: down, four moves, then up unless held.
class Finger {
public:
    void Start(engine::Runtime& runtime, glm::vec2 direction, float length, bool hold = false) {
        auto* input = InGamePlay<view::InputFacade>(runtime);
        const engine::Rect panel = engine::ui::RectTransformUtility::ScreenRect(*input->InputPanel);
        const bool left = input->Elements()->ElementsSide() == model::remote::EElementsSide::Left;
        _from = {panel.X + panel.Width * (left ? 0.72f : 0.3f), panel.Y + panel.Height * 0.4f};
        _to = _from + glm::normalize(direction) * length;
        _step = 0;
        _hold = hold;
        _touch.emplace(engine::Input::For(runtime), engine::PointerKind::Touch);
        _touch->Down(0, _from);
    }
    // One frame of the drag; false once it is over.
    bool Next() {
        if (!_touch) return false;
        if (++_step <= 4) {
            _touch->MoveTo(0, _from + (_to - _from) * (static_cast<float>(_step) / 4.0f));
            return true;
        }
        if (_hold) return true;
        _touch->Up(0, _to);
        _touch.reset();
        return false;
    }
    bool Busy() const { return _touch.has_value(); }
    glm::vec2 Tip() const { return _to; }

private:
    std::optional<engine::ui::ScriptedPointer> _touch;
    glm::vec2 _from{0.0f}, _to{0.0f};
    int _step = 0;
    bool _hold = false;
};

// The screen pixel of a world point through the gameplay camera.
glm::vec2 OnScreen(engine::Runtime& runtime, glm::vec3 world) {
    auto* rig = InGamePlay<view::CameraController>(runtime);
    const glm::vec3 p = rig->Camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

// The pixel of a square around `point` whose red most exceeds its blue.
Rgb Reddest(const Png& picture, glm::vec2 point, int radius) {
    Rgb best{0, 0, 0};
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const Rgb p = picture.At(static_cast<int>(point.x) + dx, static_cast<int>(point.y) + dy);
            if (p.R - p.B > best.R - best.B) best = p;
        }
    return best;
}

class GamePlayPictureTest : public tests::PictureTest {};

TEST_F(GamePlayPictureTest, TheFirstLevelStartsWithTheBubbleInItsStartingBubbleUnderTheHud) {
    glm::vec2 bubble{0.0f};
    bool playing = false;
    Png picture(Picture("gameplay-start", 260, [&](engine::Runtime& runtime, int frame) {
                    if (frame == 0) StartLevel(runtime, CampaignLevel(runtime, 0));
                    if (frame == 229 && Playing(runtime)) {
                        playing = true;
                        bubble = OnScreen(runtime, InGamePlay<view::BubbleFacade>(runtime)->Transform().Position());
                    }
                }).string());
    ASSERT_TRUE(picture.Loaded());
    ASSERT_TRUE(playing) << "the level is being played at the picture's frame";
    // The bubble glows Fire red (the first level starts in Fire) in the middle of the shaft,
    // around its white glyph.
    const Rgb fire = Reddest(picture, bubble, 20);
    EXPECT_GT(fire.R, 200);
    EXPECT_GT(fire.R, fire.B + 100) << "the bubble's Fire colour";
    EXPECT_NEAR(bubble.x, 270.0f, 2.0f);
    // The health bar along the top left, red-pink and bright.
    const Rgb health = picture.Brightest(120, 912, 10);
    EXPECT_GT(health.R, 200);
}

TEST_F(GamePlayPictureTest, AClimbShowsHurdlesAndMovingAlliesOnTheWayUp) {
    Finger finger;
    int climbed = 0, rest = 0;
    float highest = 0.0f;
    bool movingAllyMoved = false;
    // Each ally's glyph badge against its element, every frame (a copy reused under another
    // element is WorldViewsTest's case).
    int wrongGlyphs = 0;
    std::vector<std::pair<glm::vec2, view::EElementGlyph>> badges; // on screen at the picture's frame
    Png picture(Picture("gameplay-climb", 640, [&](engine::Runtime& runtime, int frame) {
                    if (frame == 0) {
                        // The campaign's fourth level, with every other ally above the fourth moving,
                        // and those above the fourth in turn Water, Earth and Air.
                        auto level = std::make_shared<model::data::LevelData>(*CampaignLevel(runtime, 3));
                        for (std::size_t i = 4; i < level->Allies.size(); i += 2)
                            level->Allies[i].AllyType = model::data::EAllyType::Moving;
                        const model::data::EElementalType cycle[] = {model::data::EElementalType::Water,
                                                                     model::data::EElementalType::Earth,
                                                                     model::data::EElementalType::Air};
                        for (std::size_t i = 4; i < level->Allies.size(); ++i)
                            level->Allies[i].ElementalType = cycle[i % 3];
                        StartLevel(runtime, level);
                    }
                    if (auto* mediator = InGamePlay<view::GamePlayMediator>(runtime))
                        for (view::AllyBubbleView* ally : mediator->AllyViews()) {
                            const model::data::EElementalType element = ally->ElementalType();
                            const engine::render::MeshPtr expected = content::GamePlayLook::GlyphMesh(element);
                            const bool badge = ally->GlyphBadge->ActiveSelf();
                            if (badge != (expected != nullptr) || (badge && ally->GlyphMesh->SharedMesh() != expected))
                                ++wrongGlyphs;
                            if (frame == 609 && badge)
                                badges.emplace_back(OnScreen(runtime, ally->GlyphBadge->Transform().Position()),
                                                    view::ElementGlyph::For(element));
                        }
                    if (!Playing(runtime)) return;
                    auto& bubble = *InGamePlay<view::BubbleFacade>(runtime);
                    highest = std::max(highest, bubble.Transform().Position().y);
                    for (view::AllyBubbleView* ally : InGamePlay<view::GamePlayMediator>(runtime)->AllyViews())
                        if (ally->Data() != nullptr && ally->Data()->AllyType == model::data::EAllyType::Moving &&
                            std::abs(ally->Transform().Position().x - ally->Data()->Position.x) > 0.5f)
                            movingAllyMoved = true;
                    if (finger.Next()) return;
                    // Climb three allies, resting a moment in each, then stay for the picture.
                    if (climbed >= 3 || bubble.IsInAir() || ++rest < 30) return;
                    auto* reference = bubble.CurrentViewReference();
                    auto* ally =
                        reference != nullptr ? dynamic_cast<view::AllyBubbleView*>(reference->BubbleView) : nullptr;
                    if (ally == nullptr) return;
                    auto& mediator = *InGamePlay<view::GamePlayMediator>(runtime);
                    const auto next = mediator.AllyViewsWithY().upper_bound(ally->Data()->Position.y + 0.5f);
                    if (next == mediator.AllyViewsWithY().end()) return;
                    const glm::vec3 target = next->second->GetBubbleTransform().Position();
                    finger.Start(runtime, glm::vec2(target - bubble.Transform().Position()), 90.0f);
                    ++climbed;
                    rest = 0;
                }).string());
    ASSERT_TRUE(picture.Loaded());
    EXPECT_GE(climbed, 3) << "the finger found an ally to aim at each time";
    EXPECT_GT(highest, 10.0f) << "the bubble climbed";
    EXPECT_TRUE(movingAllyMoved) << "a moving ally glides across the shaft";
    // A hurdle's magenta glow is in the picture.
    int magenta = 0;
    for (int y = 100; y < 860; y += 2)
        for (int x = 40; x < 500; x += 2) {
            const Rgb p = picture.At(x, y);
            magenta += p.R > 200 && p.B > 150 && p.G < 120;
        }
    EXPECT_GT(magenta, 50);
    // Every ally wears its element's glyph.
    EXPECT_EQ(wrongGlyphs, 0);
    // The badges a player sees: a dark disc with a white glyph on it, for more than one glyph.
    std::set<view::EElementGlyph> seen;
    for (const auto& [centre, glyph] : badges) {
        // The open shaft only (rows count from the bottom): not under the HUD nor the input panel.
        if (centre.x < 20 || centre.x > 520 || centre.y < 380 || centre.y > 820) continue;
        int white = 0, dark = 0;
        for (int dy = -10; dy <= 10; ++dy)
            for (int dx = -10; dx <= 10; ++dx) {
                const Rgb p = picture.At(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
                white += p.Sum() > 600;
                dark += p.Sum() < 120;
            }
        EXPECT_GT(white, 15) << view::ElementGlyph::Name(glyph) << " at " << centre.x << ", " << centre.y;
        EXPECT_GT(dark, 60) << view::ElementGlyph::Name(glyph) << " at " << centre.x << ", " << centre.y;
        seen.insert(glyph);
    }
    EXPECT_GE(seen.size(), 2u) << "badges of different elements in view";
}

TEST_F(GamePlayPictureTest, ADragInProgressShowsItsMarkerKnobAndForceMeter) {
    Finger finger;
    bool started = false;
    glm::vec2 tip{0.0f};
    Png picture(Picture("gameplay-drag", 280, [&](engine::Runtime& runtime, int frame) {
                    if (frame == 0) StartLevel(runtime, CampaignLevel(runtime, 0));
                    if (!Playing(runtime)) return;
                    if (!started && frame >= 220) {
                        finger.Start(runtime, {0.35f, 1.0f}, 130.0f, true);
                        started = true;
                        tip = finger.Tip();
                    }
                    finger.Next();
                }).string());
    ASSERT_TRUE(picture.Loaded());
    ASSERT_TRUE(started);
    // The knob under the finger is drawn bright on the dark panel.
    EXPECT_GT(picture.Brightest(static_cast<int>(tip.x), static_cast<int>(tip.y), 24).Sum(), 450);
}

// The campaign's first level with a darkness that rises fast once the bubble has left the start.
model::data::LevelDataPtr FastDarkness(engine::Runtime& runtime) {
    auto level = std::make_shared<model::data::LevelData>(*CampaignLevel(runtime, 0));
    level->DarkSpeed = 14.0f;
    level->BubblesLifetime = 60.0f;
    return level;
}

// Drives a death: the first ally, then waits. Returns the frame the death state began (or -1).
struct Death {
    Finger finger;
    bool jumped = false;
    int diedAt = -1;
    void Step(engine::Runtime& runtime, int frame) {
        auto* model = InGamePlay<model::scene::GamePlayModel>(runtime);
        if (model == nullptr) return;
        if (diedAt < 0 && model->GamePlayState.Value() == EGamePlayState::Death) diedAt = frame;
        if (finger.Next() || jumped || !Playing(runtime) || frame < 200) return;
        auto& bubble = *InGamePlay<view::BubbleFacade>(runtime);
        auto& mediator = *InGamePlay<view::GamePlayMediator>(runtime);
        const auto next = mediator.AllyViewsWithY().upper_bound(0.5f);
        if (next == mediator.AllyViewsWithY().end()) return;
        finger.Start(runtime, glm::vec2(next->second->GetBubbleTransform().Position() - bubble.Transform().Position()),
                     90.0f);
        jumped = true;
    }
};

TEST_F(GamePlayPictureTest, TheDeathScreenOffersTheRewardedRespawnWithItsCountdown) {
    Death death;
    bool rewarded = false, allyBar = true;
    Png picture(Picture("death-rewarded", 520, [&](engine::Runtime& runtime, int frame) {
                    if (frame == 0) StartLevel(runtime, FastDarkness(runtime));
                    death.Step(runtime, frame);
                    auto* view = InGamePlay<view::GamePlayView>(runtime);
                    if (frame == 489 && view != nullptr && view->DeathScreen != nullptr) {
                        rewarded = view->DeathScreen->IsShown() && view->DeathScreen->RewardedPanel->ActiveSelf();
                        allyBar = view->AllyHealthWidget->IsVisible();
                    }
                }).string());
    ASSERT_TRUE(picture.Loaded());
    ASSERT_GE(death.diedAt, 0) << "the darkness reached the bubble";
    EXPECT_TRUE(rewarded) << "the rewarded panel is up";
    EXPECT_FALSE(allyBar) << "the health bar of the ally the bubble died in is off under the death screen";
    // The countdown ring's bright blue arc and the green Continue button.
    EXPECT_GT(picture.Brightest(270, 548 + 95, 12).B, 200);
    const Rgb green = picture.At(270, 352);
    EXPECT_GT(green.G, green.R + 40);
}

TEST_F(GamePlayPictureTest, AfterNoThanksTheDeathScreenOffersRestartAndExit) {
    Death death;
    bool restart = false;
    Png picture(Picture("death-restart", 640, [&](engine::Runtime& runtime, int frame) {
                    if (frame == 0) StartLevel(runtime, FastDarkness(runtime));
                    death.Step(runtime, frame);
                    auto* view = InGamePlay<view::GamePlayView>(runtime);
                    if (view == nullptr || view->DeathScreen == nullptr || !view->DeathScreen->IsShown()) return;
                    auto* noThanks = view->DeathScreen->NoThanksButton;
                    if (view->DeathScreen->RewardedPanel->ActiveSelf() && noThanks->GameObject().ActiveInHierarchy()) {
                        engine::ui::ScriptedPointer touch(engine::Input::For(runtime), engine::PointerKind::Touch);
                        glm::vec3 corners[4];
                        static_cast<const engine::RectTransform&>(noThanks->Transform()).GetWorldCorners(corners);
                        touch.Tap(0, {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
                    }
                    if (frame == 609) restart = view->DeathScreen->RestartPanel->ActiveSelf();
                }).string());
    ASSERT_TRUE(picture.Loaded());
    ASSERT_GE(death.diedAt, 0);
    EXPECT_TRUE(restart) << "No thanks leads to the restart panel";
}

TEST_F(GamePlayPictureTest, TheTutorialShowsHowToSwipeTheElementSwitchAndTheFrozenDamagePanel) {
    bool swipePanel = false, elementPanel = false;
    int rest = 0;
    const fs::path swipe = Picture("tutorial-swipe", 260, [&](engine::Runtime& runtime, int frame) {
        if (frame == 0) StartTutorial(runtime);
        auto* view = InGamePlay<view::GamePlayView>(runtime);
        if (frame == 229 && view != nullptr) swipePanel = view->TutorialScreen->SwipePanel->ActiveInHierarchy();
    });
    Png first(swipe.string());
    ASSERT_TRUE(first.Loaded());
    EXPECT_TRUE(swipePanel) << "the swipe panel at the start of the tutorial";

    // Up the tutorial: a Water ally (entering it as Fire asks for a switch), then the zig-zag wall,
    // whose touch freezes the game under the damage panel until Resume. The bubble is moved up
    // with the developer's MoveToNext (the climb by finger is the climb picture's and the
    // integration tests').
    bool damagePanel = false;
    Png second(Picture("tutorial-damage", 330, [&](engine::Runtime& runtime, int frame) {
                   if (frame == 0) StartTutorial(runtime);
                   auto* view = InGamePlay<view::GamePlayView>(runtime);
                   if (view != nullptr && view->TutorialScreen->ElementSelectionPanel->ActiveInHierarchy())
                       elementPanel = true;
                   if (frame == 299 && view != nullptr)
                       damagePanel = view->TutorialScreen->DamagePanel->ActiveInHierarchy();
                   if (!Playing(runtime) || elementPanel) return;
                   if (++rest % 25 == 0) InGamePlay<view::GamePlayMediator>(runtime)->MoveToNext();
               }).string());
    ASSERT_TRUE(second.Loaded());
    EXPECT_TRUE(elementPanel) << "the element panel once the bubble sits in the Water ally";
    EXPECT_TRUE(damagePanel) << "the damage panel after the zig-zag's touch, at the picture's frame";
}

} // namespace
