// A level played through the whole game headless: the boot, the level start of --level, the
// gameplay scene as authored, and a finger on the input panel (scripted touches through the
// platform input and the UI event system), with simulated time through the frame loop. The levels
// are the campaign's first, or one made for the case in its place (two allies, a hurdle, a fast
// darkness, a short stage), so each rule is met on a known layout.
#include "content/LevelStart.hpp"
#include "content/RunReport.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/Text.hpp"
#include "game/manager/AudioManager.hpp"
#include "game/model/data/EAudioBus.hpp"
#include "game/model/data/MetaData.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/CameraController.hpp"
#include "game/view/gameplay/GamePlayMediator.hpp"
#include "game/view/gameplay/hud/DeathScreenView.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/input/ElementHandler.hpp"
#include "game/view/gameplay/input/InputFacade.hpp"
#include "game/view/gameplay/input/WindowPoints.hpp"
#include "game/view/gameplay/world/AllyBubbleView.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"
#include "game/view/gameplay/world/BubbleViewReference.hpp"
#include "game/view/gameplay/world/HurdleView.hpp"
#include "tests/integration/GamePlayTestSupport.hpp"
#include "tests/integration/MenuTestSupport.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <utility>

namespace {

using namespace zem::quellar;
using namespace zem::quellar::menutest;
using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;
using model::data::EElementalType;

// The campaign's level `index` (from 0) with the allies and hurdles given, in place of its own.
std::function<void(Settings&)> LevelIs(std::size_t index, std::function<void(model::data::LevelData&)> shape) {
    return [index, shape](Settings& settings) {
        auto& levels = settings.MetaData.MetaData->Levels;
        auto level = std::make_shared<model::data::LevelData>(*levels.at(index));
        shape(*level);
        levels.at(index) = level;
    };
}
std::function<void(Settings&)> FirstLevelIs(std::function<void(model::data::LevelData&)> shape) {
    return LevelIs(0, std::move(shape));
}

// A start and one Fire ally 7 above it.
void TwoAllies(model::data::LevelData& level) {
    level.Allies = {SphereAlly(model::data::EAllyType::Indestructible, EElementalType::Combined, 0.0f, 0.0f),
                    SphereAlly(model::data::EAllyType::Bubble, EElementalType::Fire, 0.0f, 7.0f)};
    level.Hurdles.clear();
    level.StartingElementalType = EElementalType::Fire;
}

class GamePlayRun : public GameRun {
public:
    explicit GamePlayRun(const fs::path& folder, const std::function<void(Settings&)>& adjust = {}, int32_t level = 1)
        : GameRun(folder, adjust) {
        content::LevelStart::Install(runtime, {false, level});
        report = &content::RunReport::Install(runtime);
    }

    model::scene::GamePlayModel& Model() { return InScene<model::scene::GamePlayModel>("gameplay"); }
    view::BubbleFacade& Bubble() { return InScene<view::BubbleFacade>("gameplay"); }
    view::GamePlayView& View() { return InScene<view::GamePlayView>("gameplay"); }
    view::InputFacade& Input() { return InScene<view::InputFacade>("gameplay"); }
    const model::data::LevelData& Level() { return *Resolve<model::remote::RemoteDataModel>().CurrentLevel.Value(); }
    glm::vec2 BubbleAt() { return glm::vec2(Bubble().Transform().Position()); }

    // Frames until `done` holds (at most `limit`); whether it came.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    bool InState(EGamePlayState state) {
        return Loaded("gameplay") != nullptr && Model().GamePlayState.Value() == state;
    }
    void Play() {
        ASSERT_TRUE(FramesUntil([this] { return InState(EGamePlayState::Playing); }, 600)) << "the level never started";
        Frames(10); // the camera settles on the bubble
    }

    // A drag of `length` pixels on the free part of the input panel, towards `direction` (world
    // and screen share their axes), one move a frame.
    void Drag(glm::vec2 direction, float length = 90.0f) { DragOnPanel(*this, direction, length); }
    // The drag that aims at a point of the world from where the bubble is.
    void DragTowards(glm::vec2 target) { Drag(target - BubbleAt()); }

    // The ally the bubble sits in, or null.
    const model::data::AllyObjectData* HeldBy() {
        view::BubbleViewReference* reference = Bubble().CurrentViewReference();
        if (Bubble().IsInAir() || reference == nullptr) return nullptr;
        auto* ally = dynamic_cast<view::AllyBubbleView*>(reference->BubbleView);
        return ally != nullptr ? ally->Data() : nullptr;
    }

    content::RunReport* report = nullptr;
};

TEST(GamePlayTest, ADragCarriesTheBubbleFromTheStartingBubbleIntoTheNextAlly) {
    TempDataFolder folder;
    engine::LogCapture log;
    GamePlayRun run(folder.path);
    run.Play();
    const auto& level = run.Level();
    ASSERT_EQ(level.Id, "1");
    ASSERT_GE(level.Allies.size(), 2u);
    EXPECT_NEAR(run.BubbleAt().y, 0.0f, 0.5f) << "the bubble starts in the starting bubble";
    const glm::vec2 next(level.Allies[1].Position);

    run.DragTowards(next);
    ASSERT_TRUE(run.FramesUntil(
        [&] { return run.HeldBy() != nullptr && run.HeldBy()->Position == level.Allies[1].Position; }, 300))
        << "caught at (" << run.BubbleAt().x << ", " << run.BubbleAt().y << ")";
    run.Frames(60);
    EXPECT_LT(glm::length(run.BubbleAt() - next), 1.0f) << "held near the ally's centre";
    EXPECT_GT(run.report->HighestY(), next.y - 1.0f);
    EXPECT_TRUE(run.InState(EGamePlayState::Playing));
    EXPECT_EQ(GameRun::Problems(log), std::vector<std::string>{});
}

// A tap on the element button that selects `element` (the one on the bubble has no button).
void TapElement(GamePlayRun& run, EElementalType element) {
    view::ElementHandler& elements = *run.Input().Elements();
    int button = -1;
    for (int n = 1; n <= 3; ++n)
        if (elements.GetSelectionForButton(n) == element) button = n;
    ASSERT_GT(button, 0) << "no button for the element";
    const auto rects = run.Input().ElementButtonRects();
    const engine::Rect& rect = rects[static_cast<std::size_t>(button)];
    // Window points (top-left origin) back to screen pixels.
    run.Tap(view::WindowPoints::ToScreen({rect.X + rect.Width * 0.5f, rect.Y + rect.Height * 0.5f}), 1);
    ASSERT_EQ(run.Model().CurrentBubbleElement.Value(), element);
}

TEST(GamePlayTest, StayingInAnAllyOfAnotherElementDrainsHealthByTheElementStayDamage) {
    TempDataFolder folder;
    engine::LogCapture log;
    GamePlayRun run(folder.path, FirstLevelIs(TwoAllies));
    run.Play();
    // Switching element in the starting bubble: no ally, so no loop to start or stop.
    TapElement(run, EElementalType::Water);
    TapElement(run, EElementalType::Fire);
    run.DragTowards({0.0f, 7.0f});
    ASSERT_TRUE(run.FramesUntil([&] { return run.HeldBy() != nullptr && run.HeldBy()->Position.y == 7.0f; }, 300));
    run.Frames(30);
    const float rate = run.Level().ElementStayDamage;
    ASSERT_GT(rate, 0.0f);
    const manager::EAudioBus foreignBus =
        run.settings->AudioClips.at(manager::ESoundName::PlayerOppositeStayDamage).AudioBus;
    engine::audio::AudioSource& foreignLoop = *run.Resolve<manager::AudioManager>().Source(foreignBus);

    // In a Fire ally as Fire: nothing is lost.
    const float before = run.Model().CurrentHealth.Value();
    run.Frames(60);
    EXPECT_FLOAT_EQ(run.Model().CurrentHealth.Value(), before);
    EXPECT_FALSE(foreignLoop.IsPlaying());

    // The Water button (a tap on it), then two seconds in the Fire ally.
    TapElement(run, EElementalType::Water);
    const float switched = run.Model().CurrentHealth.Value();
    run.Frames(120);
    const float lost = switched - run.Model().CurrentHealth.Value();
    EXPECT_NEAR(lost, 2.0f * rate * run.Level().TimeStep, 0.1f) << "ElementStayDamage per second of game time";
    EXPECT_EQ(run.Model().TargetedElement.Value(), EElementalType::Fire);
    EXPECT_TRUE(foreignLoop.IsPlaying()) << "the foreign element's damage sounds";

    // Back to Fire: the damage loop stops. No stop along the way was asked of a loop that was not playing.
    TapElement(run, EElementalType::Fire);
    EXPECT_FALSE(foreignLoop.IsPlaying());
    for (const auto& line : log.Lines()) EXPECT_EQ(line.Text.find("Unable to stop"), std::string::npos) << line.Text;
}

TEST(GamePlayTest, TouchingAHurdleCostsTheTouchDamage) {
    TempDataFolder folder;
    GamePlayRun run(folder.path, FirstLevelIs([](model::data::LevelData& level) {
                        TwoAllies(level);
                        level.Allies[1].Position = {0.0f, 8.0f, 0.0f};
                        model::data::HurdleObjectData hurdle;
                        hurdle.HurdleType = model::data::EHurdleType::ZigZag;
                        hurdle.Position = {0.0f, 4.0f, 0.0f};
                        level.Hurdles = {hurdle};
                    }));
    run.Play();
    // The zig-zag sweeps the shaft: jump while it covers the middle.
    auto& mediator = run.InScene<view::GamePlayMediator>("gameplay");
    ASSERT_EQ(mediator.HurdleViews().size(), 1u);
    view::HurdleView& hurdle = *mediator.HurdleViews().front();
    ASSERT_TRUE(run.FramesUntil([&] { return std::abs(hurdle.Transform().Position().x) < 0.5f; }, 600));
    const float damage = run.Level().DarkTouchDamage;
    run.Drag({0.0f, 1.0f});
    ASSERT_TRUE(run.FramesUntil([&] { return run.Model().TargetedElement.Value() == EElementalType::Dark; }, 120))
        << "the bubble never met the hurdle";
    EXPECT_LE(run.Model().CurrentHealth.Value(), 100.0f - damage + 0.01f);
    EXPECT_GT(run.Model().CurrentHealth.Value(), 100.0f - damage - 1.0f)
        << "the touch, and at most a moment of the stay";
}

TEST(GamePlayTest, TheDarknessReachingTheBubbleSetsHealthToZeroAndEntersTheDeathState) {
    TempDataFolder folder;
    GamePlayRun run(folder.path, FirstLevelIs([](model::data::LevelData& level) {
                        TwoAllies(level);
                        level.DarkSpeed = 10.0f;
                        level.BubblesLifetime = 60.0f;
                    }));
    run.Play();
    const float startDark = run.View().Dark->Position().y;
    run.Frames(60);
    EXPECT_FLOAT_EQ(run.View().Dark->Position().y, startDark)
        << "the darkness waits while the bubble sits in the starting bubble";

    run.DragTowards({0.0f, 7.0f});
    ASSERT_TRUE(run.FramesUntil([&] { return run.InState(EGamePlayState::Death); }, 600))
        << "dark at " << run.View().Dark->Position().y << ", bubble at " << run.BubbleAt().y;
    EXPECT_FLOAT_EQ(run.Model().CurrentHealth.Value(), 0.0f);
    EXPECT_EQ(run.report->Deaths(), 1);
    run.Frames(120);
    ASSERT_NE(run.View().DeathScreen, nullptr);
    EXPECT_TRUE(run.View().DeathScreen->IsShown()) << "dying is visible";
    EXPECT_EQ(run.View().DeathScreen->Title->GetText(), "The darkness got you");
}

// The death screen names what took the last of the health: here a zig-zag whose touch costs it all.
TEST(GamePlayTest, ADeathByAHurdleIsNamedSoOnTheDeathScreen) {
    TempDataFolder folder;
    GamePlayRun run(folder.path, FirstLevelIs([](model::data::LevelData& level) {
                        TwoAllies(level);
                        level.Allies[1].Position = {0.0f, 8.0f, 0.0f};
                        model::data::HurdleObjectData hurdle;
                        hurdle.HurdleType = model::data::EHurdleType::ZigZag;
                        hurdle.Position = {0.0f, 4.0f, 0.0f};
                        level.Hurdles = {hurdle};
                        level.DarkTouchDamage = 150.0f;
                    }));
    run.Play();
    auto& mediator = run.InScene<view::GamePlayMediator>("gameplay");
    ASSERT_EQ(mediator.HurdleViews().size(), 1u);
    view::HurdleView& hurdle = *mediator.HurdleViews().front();
    ASSERT_TRUE(run.FramesUntil([&] { return std::abs(hurdle.Transform().Position().x) < 0.5f; }, 600));
    run.Drag({0.0f, 1.0f});
    ASSERT_TRUE(run.FramesUntil([&] { return run.InState(EGamePlayState::Death); }, 300));
    run.Frames(120);
    EXPECT_TRUE(run.View().DeathScreen->IsShown());
    EXPECT_EQ(run.View().DeathScreen->Title->GetText(), "The hurdles wore you down");
}

// The player is new (the record made at the first start asks for the tutorial), and --level 1
// plays level 1 all the same; finishing it stores the progress but not a tutorial done.
TEST(GamePlayTest, TheEndLineFinishesTheLevelAndTheNextLevelIsSetUp) {
    TempDataFolder folder;
    GamePlayRun run(folder.path, FirstLevelIs([](model::data::LevelData& level) {
                        TwoAllies(level);
                        level.StageLength =
                            9.0f; // the end line 4 above the second ally (half the largest gap above the stage)
                    }));
    run.Play();
    run.DragTowards({0.0f, 7.0f});
    ASSERT_TRUE(run.FramesUntil([&] { return run.HeldBy() != nullptr; }, 300));
    run.Frames(30);
    run.Drag({0.0f, 1.0f});
    ASSERT_TRUE(run.FramesUntil([&] { return run.InState(EGamePlayState::LevelFinished); }, 300))
        << "the bubble at " << run.BubbleAt().y << ", the end line at " << run.View().Endline->Position().y;
    EXPECT_EQ(run.report->LevelsFinished(), 1);
    run.Frames(2);
    EXPECT_TRUE(run.View().FinishedPanel->ActiveInHierarchy()) << "a finish is a moment of its own";
    EXPECT_EQ(run.View().FinishedText->GetText(), "Level complete");
    const model::data::UserData stored = model::data::UserDataJson::FromJson(run.store->GetString("GameState.json"));
    EXPECT_EQ(stored.PusherLevel, 1) << "the progress is saved";
    EXPECT_TRUE(stored.ShowTutorials) << "the tutorial is still to do at the next start";
    // Whenever the waiting panel is up on the way, it names the level that loads.
    int waitingFrames = 0;
    ASSERT_TRUE(run.FramesUntil(
        [&] {
            if (run.View().WaitingPanel->ActiveInHierarchy()) {
                ++waitingFrames;
                EXPECT_EQ(run.View().WaitingLevelText->GetText(), "Level 2") << "waiting frame " << waitingFrames;
            }
            // Under the cover the camera already shows the new level from its start, not from
            // the height where the last one ended.
            if (run.InState(EGamePlayState::Load) && run.Level().Id == "2") {
                EXPECT_NEAR(run.InScene<view::CameraController>("gameplay").Transform().Position().y, 0.0f, 0.5f);
            }
            return run.Level().Id == "2" && run.InState(EGamePlayState::Playing);
        },
        900))
        << "level " << run.Level().Id;
    EXPECT_GT(waitingFrames, 30) << "the panel is shown from 1 s after the finish until level 2 plays";
    EXPECT_FALSE(run.View().FinishedPanel->ActiveInHierarchy()) << "the finish is over when the next level plays";
    EXPECT_NEAR(run.BubbleAt().y, 0.0f, 0.5f) << "the next level starts at its starting bubble";
    EXPECT_FALSE(run.Resolve<model::remote::RemoteDataModel>().ShowTutorials()) << "this run goes on without it";
}

// `--level 2` for a new player: the run goes on with level 3, and the record, which stood at level
// 1, stays there (a level picked by hand neither skips the player ahead nor counts for another).
TEST(GamePlayTest, ALevelChosenByHandIsFollowedByTheOneAfterItAndLeavesTheRecordWhereItStood) {
    TempDataFolder folder;
    GamePlayRun run(folder.path,
                    LevelIs(1,
                            [](model::data::LevelData& level) {
                                TwoAllies(level);
                                level.StageLength = 9.0f;
                            }),
                    2);
    run.Play();
    ASSERT_EQ(run.Level().Id, "2");
    run.DragTowards({0.0f, 7.0f});
    ASSERT_TRUE(run.FramesUntil([&] { return run.HeldBy() != nullptr; }, 300));
    run.Frames(30);
    run.Drag({0.0f, 1.0f});
    ASSERT_TRUE(run.FramesUntil([&] { return run.InState(EGamePlayState::LevelFinished); }, 300));
    run.Frames(2);
    const model::data::UserData stored = model::data::UserDataJson::FromJson(run.store->GetString("GameState.json"));
    EXPECT_EQ(stored.PusherLevel, 0) << "the record still stands at the first level";
    ASSERT_TRUE(run.FramesUntil([&] { return run.Level().Id == "3" && run.InState(EGamePlayState::Playing); }, 900))
        << "level " << run.Level().Id;
}

} // namespace
