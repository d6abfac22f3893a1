// GamePlayMediator on a small real scene: the registers after spawning and despawning through
// the scene's TemplatePool, the effects, the placement of the player and the transitions of
// the state machine.
#include "tests/game/view/gameplay/GamePlaySceneFixture.hpp"

#include "engine/runtime/Time.hpp"

namespace {

using namespace zem::quellar;
using namespace zem::quellar::gametest;

// The default level has allies at y = 0, 10 ... 390 and hurdles at 5, 15 ... 115. Load() returns
// as soon as the set-up reports 1, so everything read here is the state before play, with the
// machine still in Load.
TEST(GamePlayMediatorTest, LoadRegistersEveryAllyAndHurdleInListOrderAndPlacesThePlayer) {
    GamePlaySceneFixture s;
    s.Load();
    view::GamePlayMediator& mediator = s.Mediator();
    ASSERT_EQ(mediator.AllyViews().size(), 40u);
    ASSERT_EQ(mediator.AllyViewsWithY().size(), 40u);
    ASSERT_EQ(mediator.HurdleViews().size(), 12u);
    ASSERT_EQ(mediator.HurdleViewsWithY().size(), 12u);
    for (std::size_t i = 0; i < 40; ++i) {
        const auto* data = mediator.AllyViews()[i]->Data();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(*data, s.level->Allies[i]);
        // This register is keyed by the exact y of the level data, which finds one view per key
        // here because the allies stand 10 apart; two at one height would share a key.
        EXPECT_EQ(mediator.AllyViewsWithY().at(data->Position.y), mediator.AllyViews()[i]);
        EXPECT_EQ(mediator.AllyViews()[i]->Transform().Parent(), s.view->EnvironmentRoot);
        EXPECT_EQ(mediator.AllyViews()[i]->Transform().Position(), data->Position);
        EXPECT_FLOAT_EQ(mediator.AllyViews()[i]->Health(), 7.0f);
    }
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(*mediator.HurdleViews()[i]->HurdleData(), s.level->Hurdles[i]);

    EXPECT_EQ(s.Model().GamePlayState.Value(), view::GamePlayMediator::EGamePlayState::Load);
    EXPECT_TRUE(s.view->IsWaiting());
    EXPECT_FALSE(s.bubble->GameObject().ActiveSelf()) << "the bubble is hidden while loading";
    EXPECT_EQ(s.bubble->Transform().Position(), glm::vec3(0.0f, 0.0f, 0.1f));
    EXPECT_FLOAT_EQ(s.Model().CurrentHealth.Value(), 100.0f);
    EXPECT_EQ(s.Model().CurrentBubbleElement.Value(), EElementalType::Water);
    EXPECT_EQ(s.view->Dark->Position(), glm::vec3(0.0f, -10.0f, 0.0f));
    EXPECT_FALSE(s.Model().MoveDark);
}

// Idle copies are counted before and after, so the check does not depend on how many copies the
// pool made ahead, only on each instance going back to the list of its own template.
TEST(GamePlayMediatorTest, DespawningEverythingEmptiesTheRegistersAndReturnsEveryInstance) {
    GamePlaySceneFixture s;
    s.Load();
    view::GamePlayMediator& mediator = s.Mediator();
    const std::size_t idleAllies = s.Idle(s.allyTemplate), idleMoving = s.Idle(s.movingTemplate);
    // Summed over all three templates because MakeLevel picks the hurdle type by i % 3, so the 12
    // hurdles are four of each.
    auto idleHurdles = [&] {
        return s.Idle(s.hurdleTemplates[0]) + s.Idle(s.hurdleTemplates[1]) + s.Idle(s.hurdleTemplates[2]);
    };
    const std::size_t hurdlesBefore = idleHurdles();
    mediator.DeSpawnAllAllies();
    mediator.DeSpawnAllHurdles();
    EXPECT_TRUE(mediator.AllyViews().empty());
    EXPECT_TRUE(mediator.AllyViewsWithY().empty());
    EXPECT_TRUE(mediator.HurdleViews().empty());
    EXPECT_TRUE(mediator.HurdleViewsWithY().empty());
    // 40 allies: 1 starting bubble, 10 moving, 29 plain.
    EXPECT_EQ(s.Idle(s.allyTemplate), idleAllies + 29);
    EXPECT_EQ(s.Idle(s.movingTemplate), idleMoving + 10);
    EXPECT_EQ(idleHurdles(), hurdlesBefore + 12);
}

// Heights 3 and 4 match nothing in the level, as allies stand at multiples of 10 and hurdles at 5,
// 15 and so on. Each request must add one error and leave both registers at full size.
TEST(GamePlayMediatorTest, RemovingAnUnregisteredObjectIsLoggedAndChangesNothing) {
    GamePlaySceneFixture s;
    s.Load();
    engine::LogCapture log;
    model::data::AllyObjectData missing;
    missing.Position.y = 3.0f;
    s.Mediator().DeSpawnAllyOnCommand(missing);
    model::data::HurdleObjectData missingHurdle;
    missingHurdle.Position.y = 4.0f;
    s.Mediator().DeSpawnHurdleOnCommand(missingHurdle);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Error] Ally Object doesn't Exist."));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_EQ(s.Mediator().AllyViews().size(), 40u);
    EXPECT_EQ(s.Mediator().HurdleViews().size(), 12u);
}

// Three idle copies after the load and four at the end mean that one copy of each effect was out
// in between. 3.1 seconds are 155 frames, five more than the three seconds take.
TEST(GamePlayMediatorTest, EachEffectIsMadeOnceAtStartAndBackInThePoolAfterThreeSeconds) {
    GamePlaySceneFixture s;
    s.Load();
    for (auto* effect : s.effectTemplates) EXPECT_EQ(s.Idle(effect), 3u);
    s.RunSeconds(3.1f);
    for (auto* effect : s.effectTemplates) EXPECT_EQ(s.Idle(effect), 4u);
}

// Takes one looping effect through its life: spawn, refused second spawn, despawn, refused second
// despawn, new spawn. Each signal gets a frame before its result is read.
TEST(GamePlayMediatorTest, AFollowingLoopingPlayerEffectIsTrackedOncePerTypeUntilDespawned) {
    GamePlaySceneFixture s;
    s.LoadAndPlay();
    engine::di::SignalBus& signals = s.scene->Context().Signals();
    engine::LogCapture log;
    installer::SpawnPlayerEffectSignal::SpawnEffect(signals, installer::EEffectType::SmokeEffect, true, false);
    s.RunFrame();
    auto& looping = s.Mediator().LoopingEffects();
    ASSERT_EQ(looping.count(installer::EEffectType::SmokeEffect), 1u);
    view::EffectController* smoke = looping.at(installer::EEffectType::SmokeEffect).Get();
    EXPECT_EQ(smoke->Transform().Parent(), &s.bubble->Transform()) << "it travels with the bubble";
    EXPECT_EQ(smoke->Transform().LocalPosition(), glm::vec3(0.0f, 0.0f, -0.2f));

    // The type still has its entry, so this request must leave the tracked instance as it is: the
    // map holds one effect per type, and the despawn signal names only the type.
    installer::SpawnPlayerEffectSignal::SpawnEffect(signals, installer::EEffectType::SmokeEffect, true, false);
    s.RunFrame();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[Error] Can't spawn the 2nd looping effect of Type: SmokeEffect"));
    EXPECT_EQ(looping.at(installer::EEffectType::SmokeEffect), smoke);

    // The despawn drops the map entry and switches the object off. The pointer taken above can
    // still be read afterwards because the instance is pooled, not destroyed.
    installer::DeSpawnLoopingEffectSignal::DeSpawnEffect(signals, installer::EEffectType::SmokeEffect);
    s.RunFrame();
    EXPECT_EQ(looping.count(installer::EEffectType::SmokeEffect), 0u);
    EXPECT_FALSE(smoke->GameObject().ActiveSelf());
    installer::DeSpawnLoopingEffectSignal::DeSpawnEffect(signals, installer::EEffectType::SmokeEffect);
    s.RunFrame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SmokeEffect doesn't exist in the spawned Effect."));
    installer::SpawnPlayerEffectSignal::SpawnEffect(signals, installer::EEffectType::SmokeEffect, true, false);
    s.RunFrame();
    EXPECT_EQ(looping.count(installer::EEffectType::SmokeEffect), 1u) << "a new one can be tracked again";
}

// Brackets the wait from both sides: after 70 frames (1.4 s) the state is still Load, and ten
// frames later (1.6 s) it is Playing.
TEST(GamePlayMediatorTest, PlayStartsOneAndAHalfSecondsAfterTheSetUpAndShowsTheBubble) {
    GamePlaySceneFixture s;
    s.Load();
    s.RunSeconds(1.4f);
    EXPECT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::Load);
    s.RunSeconds(0.2f);
    EXPECT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::Playing);
    EXPECT_TRUE(s.bubble->GameObject().ActiveSelf());
    EXPECT_FALSE(s.bubble->BubbleBody->IsKinematic());
    EXPECT_FALSE(s.view->IsWaiting());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), s.level->TimeStep);
}

// Starts the load by hand, because Load() records no progress and gives up after 600 frames. The
// bounds of 2000 frames turn a set-up that never ends into a failed check instead of a hang.
TEST(GamePlayMediatorTest, ALargeLevelIsSetUpOverSeveralFramesWhileTheLoadProgressRises) {
    GamePlaySceneFixture s(MakeLevel("1", 4000, 4000));
    engine::AsyncOperationPtr op = s.game.runtime.Scenes().LoadSceneAsync("gameplay");
    std::vector<float> progress;
    for (int i = 0; i < 2000 && s.view == nullptr; ++i) s.RunFrame();
    for (int i = 0; i < 2000 && (s.view->LoadProgress() < 1.0f || progress.empty()); ++i) {
        s.RunFrame();
        progress.push_back(s.view->LoadProgress());
    }
    ASSERT_GT(progress.size(), 2u) << "8000 spawns do not fit in one frame's budget";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(s.Mediator().AllyViews().size(), 4000u);
    EXPECT_EQ(s.Mediator().HurdleViews().size(), 4000u);
    s.RunSeconds(1.6f);
    EXPECT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::Playing);
}

// The fixture's constructor has already chosen a level, so it is taken away before the scene
// loads. Load() is not used, as it would go on to wait for a finished set-up.
TEST(GamePlayMediatorTest, WithoutALevelTheLoadGoesBackToTheMainHub) {
    GamePlaySceneFixture s;
    s.remote.CurrentLevel.SetValue(nullptr);
    engine::LogCapture log;
    engine::AsyncOperationPtr op = s.game.runtime.Scenes().LoadSceneAsync("gameplay");
    for (int i = 0; i < 20 && !op->IsDone(); ++i) s.RunFrame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level not selected."));
    EXPECT_EQ(s.LoadingProgress(), ELoadingProgress::MainHub);
}

// The log is read right after the value is set, with no frame between, so the mediator has to
// react inside SetValue. The model then holds Continue while the running state object is still the
// playing one.
TEST(GamePlayMediatorTest, ContinueHasNoStateItIsLoggedAndPlayGoesOn) {
    GamePlaySceneFixture s;
    s.LoadAndPlay();
    engine::LogCapture log;
    s.Model().GamePlayState.SetValue(EGamePlayState::Continue);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "State[Continue] case is missing from above cases."));
    EXPECT_TRUE(s.Mediator().IsCurrentState<view::GamePlayMediator::GamePlayStatePlaying>());
}

// Health as the playing state sees it: any health of 0 or less is a death, also one whose whole
// number stays 0 (the darkness setting 0.4 to 0 once left the bubble alive on an empty bar).
TEST(GamePlayMediatorTest, DeathFollowsAnyHealthOfZeroOrLess) {
    struct Case {
        std::vector<float> healths;
        bool dies;
        const char* label; // the loss label last shown, "" for none
    };
    const std::vector<Case> cases = {
        {{0.4f}, false, "-99"}, // 100 -> 0.4 shows a loss of 99.6 as -99
        {{0.4f, -0.9f}, true, "-99"}, // the whole number stays 0: no second label, but a death
        {{0.4f, 0.0f}, true, "-99"}, // the darkness setting 0.4 to 0
        {{57.0f, -3.0f}, true, "-60"}, // a hit straight from 57 to -3 kills and shows a loss of 60
    };
    for (const Case& c : cases) {
        GamePlaySceneFixture s;
        s.LoadAndPlay();
        // No frame runs between the values, so state and label come from the reaction to each
        // change alone. In the last row the loss of 43 comes first and the loss of 60 replaces it,
        // so only the final label is compared.
        for (float health : c.healths) s.Model().CurrentHealth.SetValue(health);
        SCOPED_TRACE(testing::PrintToString(c.healths));
        EXPECT_EQ(s.Model().GamePlayState.Value(), c.dies ? EGamePlayState::Death : EGamePlayState::Playing);
        EXPECT_EQ(s.healthLabel->GetText(), c.label);
    }
}

// Whatever the path, a bubble that gets beyond a wall or below the darkness dies there: one
// carried past a wall or under the darkness (kinematic here: no contact is needed), and one with
// 0.4 health left that falls onto the darkness, whose touch sets a health of 0.
TEST(GamePlayMediatorTest, ABubbleBeyondAWallOrBelowTheDarknessOrTouchingItWithLittleHealthDies) {
    struct Case {
        glm::vec3 at;
        bool carried; // moved there by hand, else it falls there under gravity
        const char* line;
    };
    // The walls stand at x = -5 and 5, the darkness's middle at y = -10 (its top at -5).
    const Case cases[] = {{{6.0f, 20.0f, 0.0f}, true, "beyond a wall"},
                          {{-5.5f, 3.0f, 0.0f}, true, "beyond a wall"},
                          {{0.0f, -12.0f, 0.0f}, true, "below the darkness"},
                          {{2.0f, -3.0f, 0.0f}, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<float>{c.at.x, c.at.y}));
        GamePlaySceneFixture s;
        s.LoadAndPlay();
        engine::LogCapture log;
        // Set before the move, so that in the last row a single touch, worth 20 by the level's
        // DarkTouchDamage, is more than the health left.
        s.Model().CurrentHealth.SetValue(0.4f);
        // A kinematic body ignores gravity and stays where it is put. The last row leaves it
        // dynamic, so it drops from y = -3 to the darkness's top at -5 within the second that
        // follows.
        s.bubble->BubbleBody->SetIsKinematic(c.carried);
        s.PlaceBubble(c.at);
        s.RunSeconds(1.0f);
        EXPECT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::Death);
        EXPECT_EQ(s.Model().CurrentHealth.Value(), 0.0f);
        if (c.line != nullptr) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.line));
        }
    }
}

// The bubble is held 110 above the darkness to force the pull-up. The new gap of 20 is below the
// limit of 40, so the next second shows plain rising at DarkSpeed, 1 unit per second.
TEST(GamePlayMediatorTest, TheDarknessRisesAtItsSpeedAndIsPulledUpWhenItTrailsTooFar) {
    GamePlaySceneFixture s;
    s.LoadAndPlay();
    s.Model().MoveDark = true;
    s.bubble->BubbleBody->SetIsKinematic(true); // keep the bubble where the test puts it
    s.bubble->Transform().SetPosition({0.0f, 100.0f, 0.1f});
    s.RunFrame();
    // 100 - (-10) > 4 x 10: put at 100 - 2 x 10, then one frame of rising.
    EXPECT_NEAR(s.view->Dark->Position().y, 80.0f + s.level->DarkSpeed * GamePlaySceneFixture::FrameSeconds, 1e-3f);
    // 50 more frames add 1 unit to 80.02 and give 81.02; the tolerance is wider as many small
    // float steps are summed.
    s.RunSeconds(1.0f);
    EXPECT_NEAR(s.view->Dark->Position().y, 81.0f + s.level->DarkSpeed * GamePlaySceneFixture::FrameSeconds, 1e-2f);
    EXPECT_NEAR(s.rig->Transform().Position().y, 100.0f, 1e-4f) << "the camera follows the bubble";
    s.Model().MoveDark = false;
    const float held = s.view->Dark->Position().y;
    s.RunSeconds(1.0f);
    EXPECT_EQ(s.view->Dark->Position().y, held);
}

} // namespace

namespace {

using namespace zem::quellar;
using namespace zem::quellar::gametest;

// The levels differ so much in size that a mix would show: objects left over from the first
// set-up, or still spawned by it, would push the counts above 10 and 3.
TEST(GamePlayMediatorLoadTest, ALevelChosenWhileTheSetUpRunsReplacesTheHalfBuiltOne) {
    GamePlaySceneFixture s(MakeLevel("1", 4000, 4000));
    engine::AsyncOperationPtr op = s.game.runtime.Scenes().LoadSceneAsync("gameplay");
    // False while the view is null, so the loop can call it before the scene is built. The
    // assertion after the loop makes sure the level is switched during the set-up and not after
    // it.
    auto midway = [&] { return s.view != nullptr && s.view->LoadProgress() > 0.0f && s.view->LoadProgress() < 1.0f; };
    for (int i = 0; i < 200 && !midway(); ++i) s.RunFrame();
    ASSERT_TRUE(midway());
    auto small = MakeLevel("2", 10, 3);
    s.remote.CurrentLevel.SetValue(small);
    for (int i = 0; i < 200 && s.view->LoadProgress() < 1.0f; ++i) s.RunFrame();
    EXPECT_EQ(s.Mediator().AllyViews().size(), 10u);
    EXPECT_EQ(s.Mediator().HurdleViews().size(), 3u);
    s.RunSeconds(1.6f);
    EXPECT_EQ(s.Model().GamePlayState.Value(), EGamePlayState::Playing);
}

// With allies at 0, 10 and 20 and no hurdles, the first call must choose index 1, making its
// collider the bubble's volume and its Water the targeted element. From 20 there is no ally
// further up.
TEST(GamePlayMediatorMoveToNextTest, MovesTheBubbleIntoTheNextAllyAndStopsAtTheLast) {
    GamePlaySceneFixture s(MakeLevel("1", 3, 0));
    s.LoadAndPlay();
    s.Mediator().MoveToNext(); // from the starting bubble at 0
    EXPECT_EQ(s.bubble->CurrentVolume(), s.Mediator().AllyViews()[1]->Colliders[0].Collider);
    EXPECT_EQ(s.Model().TargetedElement.Value(), EElementalType::Water);
    s.PlaceBubble({0.0f, 20.0f, 0.0f});
    s.RunFrame();
    engine::LogCapture log;
    s.Mediator().MoveToNext();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "End the Game."));
}

} // namespace

namespace {

using namespace zem::quellar;
using namespace zem::quellar::gametest;

// The template is removed after the project is installed but before the scene loads, so the
// request made at the start finds none. The log capture begins before the load to include that
// moment.
TEST(GamePlayMediatorEffectsTest, AnEffectWithoutATemplateIsLoggedOnceAndThePlayGoesOn) {
    GamePlaySceneFixture s;
    s.game.settings->Effects.erase(installer::EEffectType::SmokeEffect);
    engine::LogCapture log;
    s.LoadAndPlay();
    s.RunSeconds(0.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "SmokeEffect"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u) << "no unhandled rejection on top";
}

} // namespace
