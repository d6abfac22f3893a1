// AnalyticsManager before its service is ready: built-in defaults, and how they steer advertising
// and the rating delay.
#include "tests/game/GameTestSupport.hpp"

#include "engine/base/Error.hpp"
#include "game/manager/AdsMediation.hpp"
#include "game/manager/AnalyticsManager.hpp"
#include "game/manager/RateTracker.hpp"

#include "engine/base/Log.hpp"
#include "engine/services/AnalyticsEventLog.hpp"
#include "engine/services/LocalAnalyticsService.hpp"
#include "game/signal/LogEventSignal.hpp"
#include "tests/engine/device/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

using namespace zem::quellar::manager;

// The manager stands alone here, with no project around it and no frame run, so the answers can
// only come from its built-in table. That table holds text: the same kind of string comes back
// whether a key is asked for by enum or by name, and a numeric read parses it on demand.
TEST(AnalyticsManagerTest, ReadsAnswerTheBuiltInDefaultsUntilTheServiceIsReady) {
    AnalyticsManager analytics;
    EXPECT_FALSE(analytics.IsReady());
    EXPECT_EQ(analytics.GetValue(ERemoteConfigKey::interstitial_cooldown), "30");
    EXPECT_EQ(analytics.GetValue("reset_interstitial_cooldown_at_max"), "true");
    EXPECT_EQ(analytics.GetValue(ERemoteConfigKey::Test), "None");
    EXPECT_FLOAT_EQ(analytics.GetFloatValue(ERemoteConfigKey::rewarded_no_thanks_delay), 3.0f);
    // Text that does not parse makes the numeric read throw rather than answer 0, and an unknown
    // name throws as well. A caller that wants a fallback has to catch the error itself.
    EXPECT_THROW(analytics.GetFloatValue(ERemoteConfigKey::controller_type), engine::Error) << "\"Both\" is no number";
    EXPECT_THROW(analytics.GetValue("no_such_key"), engine::Error);
}

// SetRemoteValues is called directly and no frame is run, so the values it pushes into the two
// other managers are the defaults. The fields first get values that differ from the expected ones
// (55 against 30, 0 against 60, 3 against 15), so a skipped assignment shows.
TEST(AnalyticsManagerTest, RemoteValuesRestartTheCooldownAndSetTheRatingDelay) {
    zem::quellar::gametest::GameProject game;
    auto& ads = game.Resolve<AdsMediation>();
    auto& rating = game.Resolve<RateTracker>();
    ads.interstitialCooldown = 55.0f; // grown during the run
    ads.maxCooldown = 0.0f;
    rating.minMinutess = 3.0;
    game.Resolve<AnalyticsManager>().SetRemoteValues();
    EXPECT_FLOAT_EQ(ads.defaultAdInterval, 30.0f);
    EXPECT_FLOAT_EQ(ads.interstitialCooldown, 30.0f);
    EXPECT_FLOAT_EQ(ads.adIntervalChange, 0.0f);
    EXPECT_FLOAT_EQ(ads.maxCooldown, 60.0f);
    EXPECT_TRUE(ads.resetCooldown);
    EXPECT_DOUBLE_EQ(rating.minMinutess, 15.0);
}

} // namespace

// With the local service: readiness, the remote values of a data folder and the event lines.
namespace {

using namespace zem::quellar::manager;
using engine::LogLevel;
using engine::services::AnalyticsEventLog;

// Reads the folder's event file back in the order written. A line that could not be read fails the
// calling test without ending it, since EXPECT_TRUE lets the function go on and return what was
// read.
std::vector<nlohmann::json> EventsIn(const std::filesystem::path& folder) {
    std::vector<std::string> problems;
    auto events = AnalyticsEventLog::ReadAll(folder / AnalyticsEventLog::FileName, problems);
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    return events;
}

// Follows one fetch through its two stages. After 0.5 s of frames the manager is ready but still
// answers defaults; after 2.5 s the fetched values are active and have been handed on to
// AdsMediation and RateTracker.
TEST(AnalyticsManagerTest, RemoteValuesArriveAsTextAndAValueOfTheWrongKindFallsBackToItsDefault) {
    engine::device::testing::TempFolder folder;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the project that reads it is built.
    std::ofstream(folder.Path() / "remote_config.json") << R"({
        "interstitial_cooldown": 45,
        "ad_interval_change": 2.5,
        "max_interstitial_cooldown": "90",
        "reset_interstitial_cooldown_at_max": "ON",
        "appreview_delay": 20.5,
        "rewarded_no_thanks_delay": [1, 2],
        "app_version": null,
        "controller_type": true
    })";
    // The capture starts before the project exists, so lines logged during construction are caught
    // too.
    engine::LogCapture log;
    zem::quellar::gametest::GameProject game({}, nullptr, folder.Path());
    auto& analytics = game.Resolve<AnalyticsManager>();
    auto& ads = game.Resolve<AdsMediation>();
    game.runtime.RunFrames(5, 0.1); // ready at once: defaults applied, the fetch under way
    ASSERT_TRUE(analytics.IsReady());
    EXPECT_EQ(analytics.GetValue(ERemoteConfigKey::interstitial_cooldown), "30") << "fetched, not yet activated";
    // Set between readiness and activation: only the later activation can bring 70 down to 45,
    // which shows that the running cool-down is overwritten along with defaultAdInterval.
    ads.interstitialCooldown = 70.0f; // grown by interstitials earlier in the run
    game.runtime.RunFrames(20, 0.1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Fetch is completed."));

    EXPECT_EQ(analytics.GetValue(ERemoteConfigKey::interstitial_cooldown), "45") << "a number as its JSON text";
    EXPECT_EQ(analytics.GetValue(ERemoteConfigKey::ad_interval_change), "2.5");
    EXPECT_EQ(analytics.GetValue(ERemoteConfigKey::controller_type), "true") << "a boolean as true/false";
    EXPECT_FLOAT_EQ(ads.defaultAdInterval, 45.0f);
    EXPECT_FLOAT_EQ(ads.interstitialCooldown, 45.0f) << "the fetch restarts the cool-down's growth";
    EXPECT_FLOAT_EQ(ads.adIntervalChange, 2.5f);
    EXPECT_FLOAT_EQ(ads.maxCooldown, 90.0f) << "a number written as text";
    EXPECT_TRUE(ads.resetCooldown) << "\"ON\" in capitals";
    EXPECT_DOUBLE_EQ(game.Resolve<RateTracker>().minMinutess, 15.0) << "20.5 is no whole number of minutes";
    // This value passes the fetch and is turned down only on conversion, which is why the line can
    // quote its text. The fallback concerns this one setting; the 45, 2.5 and 90 of the same file
    // still take effect.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Remote value appreview_delay = '20.5' is not a whole number; using 15"));
    // A list and a null are refused by the service; their keys keep the defaults.
    EXPECT_EQ(analytics.GetValue(ERemoteConfigKey::rewarded_no_thanks_delay), "3");
    EXPECT_EQ(analytics.GetValue(ERemoteConfigKey::app_version), "1.0.2");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "the value of \"rewarded_no_thanks_delay\" is a list; the key keeps its default"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the value of \"app_version\" is null"));
}

// Each case pairs a cool-down text with a reset text, and the two are judged independently: the
// second case falls back to 30 for the cool-down and still switches the reset on.
TEST(AnalyticsManagerTest, TextThatIsNoNumberFallsBackAndOnlyTrueOrOnSwitchTheResetOn) {
    struct Case {
        const char* json;
        float cooldown;
        bool reset;
    };
    // The texts probe the edges of parsing. "12,5" must not be cut to 12 at the comma, and "nan",
    // which common float parsers accept, must not become a cool-down. For the reset, "yes" gives
    // false although the built-in default is "true": unrecognised text switches it off instead of
    // restoring the default.
    for (const Case c :
         {Case{R"({"interstitial_cooldown": "soon", "reset_interstitial_cooldown_at_max": "yes"})", 30.0f, false},
          Case{R"({"interstitial_cooldown": "12,5", "reset_interstitial_cooldown_at_max": "TRUE"})", 30.0f, true},
          Case{R"({"interstitial_cooldown": "nan", "reset_interstitial_cooldown_at_max": "off"})", 30.0f, false},
          Case{R"({"interstitial_cooldown": "12.5", "reset_interstitial_cooldown_at_max": "On"})", 12.5f, true}}) {
        engine::device::testing::TempFolder folder;
        std::ofstream(folder.Path() / "remote_config.json") << c.json;
        zem::quellar::gametest::GameProject game({}, nullptr, folder.Path());
        // 25 frames of 0.1 s make 2.5 s, the time in which the test above sees its fetch completed
        // and applied.
        game.runtime.RunFrames(25, 0.1);
        const auto& ads = game.Resolve<AdsMediation>();
        EXPECT_FLOAT_EQ(ads.interstitialCooldown, c.cooldown) << c.json;
        EXPECT_EQ(ads.resetCooldown, c.reset) << c.json;
        // An expected 30 marks the three cases with unusable text. The numeric read throws there
        // because the fetched text has replaced the default under its key; the fallback to 30 is
        // made where the value is applied, not in GetFloatValue.
        if (c.cooldown == 30.0f) {
            EXPECT_THROW(game.Resolve<AnalyticsManager>().GetFloatValue(ERemoteConfigKey::interstitial_cooldown),
                         engine::Error)
                << c.json;
        }
    }
}

// remote_config.json as a FIFO, a link or a text nesting without end: the fetch fails at once with
// a line naming why, and every key keeps its default.
TEST(AnalyticsManagerTest, ARemoteFileThatCannotBeUsedFailsTheFetchAndKeepsTheDefaults) {
    // Each entry prepares one kind of unusable file and belongs to the message at the same index
    // in the array below. An ASSERT inside a lambda leaves only that lambda, not the test. The
    // FIFO has no writer, so a plain blocking open for reading would hang instead of failing.
    const std::function<void(const std::filesystem::path&)> make[] = {
        [](const std::filesystem::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
        [](const std::filesystem::path& path) {
            // The link's target is a valid file holding 45, so the 30 expected later shows that
            // the link was not followed, not that its content was bad.
            std::ofstream(path.string() + ".real") << R"({"interstitial_cooldown": 45})";
            std::filesystem::create_symlink(path.string() + ".real", path);
        },
        [](const std::filesystem::path& path) {
            // The usable 45 stands before 90,000 open brackets. It must not be applied from a
            // document that fails further on, and the depth limit of 64 stops the parse long
            // before the nesting could exhaust a recursive parser's stack.
            std::ofstream(path) << R"({"interstitial_cooldown": 45, "x": )" << std::string(90'000, '[') << "}";
        },
    };
    const char* says[] = {" is a FIFO, not a regular file", " is a symbolic link, which is not followed here",
                          ": not JSON (Invalid JSON: arrays and objects nest deeper than 64 levels"};
    for (std::size_t i = 0; i < std::size(make); ++i) {
        engine::device::testing::TempFolder folder;
        const auto path = folder.Path() / "remote_config.json";
        make[i](path);
        engine::LogCapture log;
        zem::quellar::gametest::GameProject game({}, nullptr, folder.Path());
        game.runtime.RunFrames(25, 0.1);
        EXPECT_FLOAT_EQ(game.Resolve<AdsMediation>().interstitialCooldown, 30.0f) << says[i];
        // Exactly one matching line after 25 frames: the failure is reported once, not again on
        // each frame.
        EXPECT_EQ(log.Count(LogLevel::Error, path.string() + says[i]), 1u) << says[i];
    }
}

TEST(AnalyticsManagerTest, EventsBeforeReadinessAreDroppedAndLaterOnesAreLinesWithTheirScreen) {
    engine::device::testing::TempFolder folder;
    zem::quellar::gametest::GameProject game({}, nullptr, folder.Path());
    auto& analytics = game.Resolve<AnalyticsManager>();
    ASSERT_FALSE(analytics.IsReady());
    analytics.LogEvent(EAnalyticEvent::TutorialBegin); // not ready yet: dropped, not queued
    // Neither this call nor the event before it reaches the file; the four events counted at the
    // end all follow readiness.
    analytics.SetCurrentScreen("MainHub", "Main");
    game.runtime.RunFrames(5, 0.1);
    ASSERT_TRUE(analytics.IsReady());

    // Setting the screen writes no event of its own. It supplies the "screen" and "class" that the
    // next events carry.
    analytics.SetCurrentScreen("GamePlay", "Load");
    analytics.LevelStartEvent(7);
    // The integer parameter is stored as the JSON number 3, whereas the level events write their
    // level as the text "7" and their success as the text "False".
    analytics.LogEvent(EAnalyticEvent::RateMeSubmitClicked, "Stars", int64_t{3});
    analytics.LevelEndEvent(7, false);
    game.Signals().Fire(zem::quellar::installer::LogEventSignal{EAnalyticEvent::RewardedClick});
    // Gives the fired signal a tick in which to be delivered before the file is read.
    game.runtime.RunFrame(0.02);

    const auto events = EventsIn(folder.Path());
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["name"], "LevelStart");
    EXPECT_EQ(events[0]["parameters"], nlohmann::json({{"ParameterLevelName", "7"}}));
    EXPECT_EQ(events[0]["screen"], "GamePlay");
    EXPECT_EQ(events[0]["class"], "Load");
    EXPECT_EQ(events[1]["parameters"], nlohmann::json({{"Stars", 3}})) << "an integer stays a number";
    EXPECT_EQ(events[2]["parameters"], nlohmann::json({{"ParameterLevelName", "7"}, {"ParameterSuccess", "False"}}));
    EXPECT_EQ(events[3]["name"], "RewardedClick") << "through the signal";
    EXPECT_TRUE(events[3]["time"].get<std::string>().ends_with("Z"));
}

TEST(AnalyticsManagerTest, AServiceWithoutItsDependenciesLeavesTheManagerOnTheDefaultsForTheRun) {
    engine::device::testing::TempFolder folder;
    std::ofstream(folder.Path() / "remote_config.json") << R"({"interstitial_cooldown": 45})";
    engine::LogCapture log;
    zem::quellar::gametest::GameProject game({}, nullptr, folder.Path());
    // The cast to a reference throws if another kind of service is bound, so the test cannot go on
    // with the wrong one.
    auto& service =
        dynamic_cast<engine::services::LocalAnalyticsService&>(game.Resolve<engine::services::IAnalyticsService>());
    // Has to be set before the first frame, because the manager becomes ready within the first few
    // frames when the dependencies are there.
    service.Settings().Status = engine::services::DependencyStatus::UnavailableMissing;
    // Three seconds is longer than the 2.5 s that suffice for a fetch elsewhere in these tests, so
    // a default read afterwards means that the 45 in the file was not applied, not that it is
    // still on its way.
    game.runtime.RunFrames(30, 0.1);
    auto& analytics = game.Resolve<AnalyticsManager>();
    EXPECT_FALSE(analytics.IsReady());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Could not resolve all analytics service dependencies: UnavailableMissing"));
    analytics.LogEvent(EAnalyticEvent::TutorialBegin);
    // A dropped event does not even create the file.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / AnalyticsEventLog::FileName));
    EXPECT_EQ(analytics.GetValue(ERemoteConfigKey::interstitial_cooldown), "30");
}

} // namespace
