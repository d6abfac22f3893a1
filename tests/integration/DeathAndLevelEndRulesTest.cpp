// Rules of death and the level's end that a player meets and that no other test would catch
// breaking, through the whole game headless (drags and taps through the platform input and the UI
// event system, simulated time through the frame loop): vibration on death, the remote delay of
// "no thanks", the rewarded countdown ended by a restart, when interstitials are asked for, and
// the analytics of the tutorial and of endless levels.
#include "engine/services/AnalyticsEventLog.hpp"
#include "engine/ui/Text.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "tests/integration/GamePlayTestSupport.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zem::quellar;
using namespace zem::quellar::menutest;
using EGamePlayState = model::scene::GamePlayModel::EGamePlayState;
using model::data::EAllyType;
using model::data::EElementalType;

// A white start and a Water ally 7 above it that drains a Fire bubble within two seconds.
void DeadlyAlly(model::data::LevelData& level) {
    level.Allies = {SphereAlly(EAllyType::Indestructible, EElementalType::Combined, 0.0f, 0.0f),
                    SphereAlly(EAllyType::Bubble, EElementalType::Water, 0.0f, 7.0f),
                    SphereAlly(EAllyType::Bubble, EElementalType::Fire, 0.0f, 12.0f)};
    level.Hurdles.clear();
    level.StartingElementalType = EElementalType::Fire;
    level.ElementStayDamage = 60.0f;
    level.BubblesLifetime = 60.0f;
    level.DarkSpeed = 0.0f;
    level.StageLength = 30.0f;
}

// A white start, another white ally 7 above it and the end line just above that.
void ShortClimb(model::data::LevelData& level) {
    level.Allies = {SphereAlly(EAllyType::Indestructible, EElementalType::Combined, 0.0f, 0.0f),
                    SphereAlly(EAllyType::Indestructible, EElementalType::Combined, 0.0f, 7.0f)};
    level.Hurdles.clear();
    level.StartingElementalType = EElementalType::Fire;
    level.DarkSpeed = 0.0f;
    level.StageLength = 9.0f;
}

void StoreRecordWith(const fs::path& folder, bool vibrate) {
    model::data::UserData record;
    record.ShowTutorials = false;
    record.Vibrate = vibrate;
    StoreRecord(folder, record);
}

// Up into the Water ally to the death state.
void Die(HandMadeLevelRun& run) {
    ASSERT_TRUE(run.UntilPlaying()) << "the level never started";
    run.Frames(10);
    run.DragUp();
    ASSERT_TRUE(run.FramesUntil([&] { return run.InState(EGamePlayState::Death); }, 600)) << "at " << run.BubbleAt().y;
}

// Up twice to the end line.
void Finish(HandMadeLevelRun& run) {
    ASSERT_TRUE(run.UntilPlaying()) << "the level never started";
    run.Frames(10);
    run.DragUp();
    run.Frames(60);
    run.DragUp();
    ASSERT_TRUE(run.FramesUntil([&] { return run.InState(EGamePlayState::LevelFinished); }, 600))
        << "at " << run.BubbleAt().y;
}

std::size_t Count(const engine::LogCapture& log, const std::vector<std::string>& texts) {
    std::size_t count = 0;
    for (const auto& line : log.Lines())
        for (const auto& text : texts) count += line.Text == text;
    return count;
}

// Each interstitial request writes one of these: the first of a run is skipped, the rating may
// take its place, the others go on to the cool-down and the ad.
std::size_t InterstitialRequests(const engine::LogCapture& log) {
    return Count(log, {"Rejecting ShowInterstitial: FirstTime", "App Reviewing.", "SHOW ADS"});
}

std::vector<nlohmann::json> Events(const fs::path& folder) {
    std::vector<std::string> problems;
    auto events =
        engine::services::AnalyticsEventLog::ReadAll(folder / engine::services::AnalyticsEventLog::FileName, problems);
    EXPECT_TRUE(problems.empty());
    return events;
}

TEST(DeathAndLevelEndRulesTest, DeathVibratesTheDeviceOnlyWhenTheVibrationSettingIsOn) {
    for (const bool vibrate : {true, false}) {
        TempDataFolder folder;
        StoreRecordWith(folder.path, vibrate);
        HandMadeLevelRun run(folder.path, DeadlyAlly);
        ASSERT_TRUE(run.UntilPlaying());
        run.Frames(10);
        engine::LogCapture log; // from here on: play started (which vibrates too)
        run.DragUp();
        ASSERT_TRUE(run.FramesUntil([&] { return run.InState(EGamePlayState::Death); }, 600));
        run.Frames(2);
        EXPECT_EQ(Count(log, {"Vibrate"}), vibrate ? 1u : 0u) << "vibrate " << vibrate;
    }
}

TEST(DeathAndLevelEndRulesTest, NoThanksComesAfterTheRemoteDelay) {
    for (const int delay : {0, 6}) {
        TempDataFolder folder;
        StoreRecordWith(folder.path, true);
        std::ofstream(folder.path / "remote_config.json")
            << nlohmann::json{{"rewarded_no_thanks_delay", std::to_string(delay)}}.dump();
        HandMadeLevelRun run(folder.path, DeadlyAlly);
        Die(run);
        ASSERT_TRUE(run.FramesUntil([&] { return HandMadeLevelRun::Shown(run.Screen().ShowRewardedButton); }, 200))
            << "no rewarded offer";
        engine::ui::Button* noThanks = run.Screen().NoThanksButton;
        if (delay == 0) {
            run.Frames(2);
            EXPECT_TRUE(HandMadeLevelRun::Shown(noThanks)) << "at once";
            continue;
        }
        run.Frames(delay * 60 - 30);
        EXPECT_FALSE(HandMadeLevelRun::Shown(noThanks)) << "held back " << delay << " s, not the default 3";
        run.Frames(60);
        EXPECT_TRUE(HandMadeLevelRun::Shown(noThanks));
    }
}

TEST(DeathAndLevelEndRulesTest, ARestartEndsTheRewardedCountdown) {
    TempDataFolder folder;
    StoreRecordWith(folder.path, true);
    HandMadeLevelRun run(folder.path, DeadlyAlly);
    Die(run);
    ASSERT_TRUE(run.FramesUntil([&] { return HandMadeLevelRun::Shown(run.Screen().NoThanksButton); }, 400));
    run.TapOn(*run.Screen().NoThanksButton);
    ASSERT_TRUE(HandMadeLevelRun::Shown(run.Screen().RestartLevel));
    run.TapOn(*run.Screen().RestartLevel);
    ASSERT_TRUE(run.UntilPlaying()) << "no restart";
    // The offer's 11 s would have run out here, showing its restart panel over the new try.
    for (int frame = 0; frame < 12 * 60; ++frame) {
        run.Frames(1);
        ASSERT_FALSE(run.Screen().IsShown()) << "the death screen came back " << frame << " frames into the new try";
    }
    EXPECT_TRUE(run.InState(EGamePlayState::Playing));
}

TEST(DeathAndLevelEndRulesTest, AnInterstitialIsAskedForASecondAfterAFinishedLevelAndOnARestartButNotAfterTheTutorial) {
    {
        TempDataFolder folder;
        StoreRecordWith(folder.path, true);
        HandMadeLevelRun run(folder.path, ShortClimb);
        engine::LogCapture log;
        Finish(run);
        run.Frames(54);
        EXPECT_EQ(InterstitialRequests(log), 0u) << "none in play, nor at the finish, nor at 0.9 s";
        run.Frames(12);
        EXPECT_EQ(InterstitialRequests(log), 1u) << "one at 1 s";
    }
    {
        TempDataFolder folder;
        StoreRecordWith(folder.path, true);
        HandMadeLevelRun run(folder.path, ShortClimb, {true, 0});
        engine::LogCapture log;
        Finish(run);
        run.Frames(84);
        EXPECT_EQ(InterstitialRequests(log), 0u) << "none at or after the tutorial's end";
    }
    {
        TempDataFolder folder;
        StoreRecordWith(folder.path, true);
        HandMadeLevelRun run(folder.path, DeadlyAlly);
        engine::LogCapture log;
        Die(run);
        ASSERT_TRUE(run.FramesUntil([&] { return HandMadeLevelRun::Shown(run.Screen().NoThanksButton); }, 400));
        run.TapOn(*run.Screen().NoThanksButton);
        const std::size_t before = InterstitialRequests(log);
        run.TapOn(*run.Screen().RestartLevel);
        EXPECT_EQ(InterstitialRequests(log), before + 1) << "one with the restart";
    }
}

TEST(DeathAndLevelEndRulesTest, TheTutorialLogsSkippedThenCompleteAndItsDeathsLogNoLevelEvent) {
    TempDataFolder folder;
    StoreRecordWith(folder.path, true);
    HandMadeLevelRun run(folder.path, DeadlyAlly, {true, 0});
    Die(run);
    // The tutorial's own respawn, after 1.5 s, with no death screen.
    ASSERT_TRUE(run.FramesUntil([&] { return run.InState(EGamePlayState::Playing); }, 120));
    run.Frames(10);
    ASSERT_TRUE(HandMadeLevelRun::Shown(run.View().BackButton)) << "Skip";
    run.TapOn(*run.View().BackButton);
    ASSERT_TRUE(run.InState(EGamePlayState::LevelFinished));
    run.Frames(5);

    std::vector<std::string> names;
    for (const auto& event : Events(folder.path)) names.push_back(event["name"]);
    const auto at = [&](const char* name) {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    ASSERT_LT(at("TutorialBegin"), names.size()) << nlohmann::json(names).dump();
    ASSERT_LT(at("TutorialSkipped"), names.size()) << nlohmann::json(names).dump();
    EXPECT_EQ(at("TutorialComplete"), at("TutorialSkipped") + 1) << nlohmann::json(names).dump();
    for (std::size_t i = 0; i < at("TutorialComplete"); ++i)
        EXPECT_TRUE(names[i].rfind("Level", 0) != 0 && names[i].rfind("InfiniteLevel", 0) != 0)
            << names[i] << " during the tutorial";
}

// Reached the end line: the tutorial is complete and Skip is gone, so a tap where it stood (the
// flag already cleared would read it as a regular level's Exit) does not send the new player to
// the menu; the level badges keep the tutorial's 0 and 0.
TEST(DeathAndLevelEndRulesTest, TheCompletedTutorialHidesSkipAndATapWhereItStoodGoesOnToTheFirstLevel) {
    TempDataFolder folder;
    StoreRecordWith(folder.path, true);
    HandMadeLevelRun run(folder.path, ShortClimb, {true, 0});
    ASSERT_TRUE(run.UntilPlaying());
    ASSERT_TRUE(HandMadeLevelRun::Shown(run.View().BackButton)) << "Skip";
    const glm::vec2 skipAt = GameRun::CentreOf(*run.View().BackButton);
    Finish(run);
    run.Frames(2);
    EXPECT_EQ(run.View().FinishedText->GetText(), "Tutorial complete");
    EXPECT_FALSE(HandMadeLevelRun::Shown(run.View().BackButton)) << "no Skip once the tutorial is complete";
    EXPECT_EQ(run.View().CurrLevelText->GetText(), "0");
    EXPECT_EQ(run.View().NextLevelText->GetText(), "0");
    run.Tap(skipAt, 3);
    EXPECT_EQ(run.Resolve<model::scene::BootstrapModel>().LoadingProgress.Value(),
              model::scene::BootstrapModel::ELoadingProgress::GamePlay);
    ASSERT_TRUE(run.FramesUntil(
        [&] {
            return run.InState(EGamePlayState::Playing) &&
                   run.Resolve<model::remote::RemoteDataModel>().CurrentLevel.Value()->Id == "1";
        },
        600))
        << "the first campaign level follows the tutorial";
    EXPECT_EQ(run.Resolve<model::scene::BootstrapModel>().LoadingProgress.Value(),
              model::scene::BootstrapModel::ELoadingProgress::GamePlay)
        << "not the main hub";
}

TEST(DeathAndLevelEndRulesTest, AFinishedEndlessLevelLogsInfiniteLevelEndWithItsNumberAsAnInteger) {
    TempDataFolder folder;
    StoreRecordWith(folder.path, true);
    // Endless levels generated short and plain: the starting bubble, a harmless ally 7 above it
    // in the middle of the shaft, the end line above that.
    HandMadeLevelRun run(
        folder.path, [](model::data::LevelData&) {}, {false, 101},
        [](Settings& project) {
            auto& tuning = project.LevelCreatorValues;
            tuning.StageLengthStart = tuning.StageLengthEnd = 9.0f;
            tuning.MinVerticalRangeForElementsStart = tuning.MaxVerticalRangeForElementsStart = 7.0f;
            tuning.MinVerticalRangeForElementsEnd = tuning.MaxVerticalRangeForElementsEnd = 7.0f;
            tuning.MinHorizontalRadiusForElements = tuning.MaxHorizontalRadiusForElements = 0.0f;
            tuning.HudlesBetweenNextStart = tuning.HudlesBetweenNextEnd = 0;
            tuning.MovingBubbleProbabilityStart = tuning.MovingBubbleProbabilityEnd = 0.0f;
            tuning.ElementStayDamageStart = tuning.ElementStayDamageEnd = 0.0f;
            tuning.DarkSpeedStart = tuning.DarkSpeedEnd = 0.0f;
        });
    Finish(run);
    ASSERT_EQ(run.Resolve<model::remote::RemoteDataModel>().GameMode.Value(), model::remote::EGameMode::PusherInfinite);
    run.Frames(5);
    std::vector<nlohmann::json> ends;
    for (const auto& event : Events(folder.path))
        if (event["name"] == "InfiniteLevelEnd" || event["name"] == "LevelEnd") ends.push_back(event);
    ASSERT_EQ(ends.size(), 1u) << nlohmann::json(ends).dump();
    EXPECT_EQ(ends[0]["name"], "InfiniteLevelEnd");
    EXPECT_EQ(ends[0]["parameters"], nlohmann::json({{"Level", 101}})) << "an integer, not text";
}

} // namespace
