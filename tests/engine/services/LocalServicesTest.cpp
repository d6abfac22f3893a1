// The local services' own files: the event log survives a torn last line, and a bad setting
// names itself and keeps its default.
#include "engine/base/Log.hpp"
#include "engine/services/AnalyticsEventLog.hpp"
#include "engine/services/LocalServicesConfig.hpp"
#include "tests/engine/device/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using namespace engine::services;

TEST(AnalyticsEventLogTest, ALastLineCutShortIsRemovedAndTheNextEventStartsOnAFreshLine) {
    engine::device::testing::TempFolder folder;
    const auto path = folder.Path() / AnalyticsEventLog::FileName;
    std::ofstream(path, std::ios::binary) << "{\"name\":\"LevelStart\"}\n{\"name\":\"Lev";
    engine::LogCapture log;
    AnalyticsEventLog eventLog(folder.Path());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "removed a last line cut short (12 bytes)"));
    eventLog.Append({{"name", "LevelEnd"}});
    std::vector<std::string> problems;
    const auto events = AnalyticsEventLog::ReadAll(path, problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["name"], "LevelEnd");

    // A reader skips a damaged line in the middle and says where it was.
    std::ofstream(path, std::ios::app) << "not json\n";
    eventLog.Append({{"name", "TutorialBegin"}});
    problems.clear();
    EXPECT_EQ(AnalyticsEventLog::ReadAll(path, problems).size(), 3u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(":3: skipped"), std::string::npos) << problems[0];
}

TEST(LocalServicesConfigTest, EntriesOfTheWrongKindOrRangeKeepTheirDefaultsAndAreNamed) {
    engine::LogCapture log;
    const auto config = LocalServicesConfig::Parse(
        R"({"reachable": false,
            "analytics": {"fetchSeconds": 4, "dependencyStatus": "Broken", "fetchFails": "yes"},
            "ads": {"loadSeconds": -1, "fillRate": 0.25, "bannerFillRate": 3, "rewardedSeconds": 6}})",
        "services.json");
    EXPECT_EQ(config.Reachable, false);
    EXPECT_FLOAT_EQ(config.Analytics.FetchSeconds, 4.0f);
    EXPECT_EQ(config.Analytics.Status, DependencyStatus::Available);
    EXPECT_FALSE(config.Analytics.FetchFails);
    EXPECT_FLOAT_EQ(config.Ads.LoadSeconds, 1.0f);
    EXPECT_FLOAT_EQ(config.Ads.FillRate, 0.25f);
    EXPECT_FLOAT_EQ(config.Ads.BannerFillRate, 1.0f);
    EXPECT_FLOAT_EQ(config.Ads.RewardedSeconds, 6.0f);
    for (const char* entry : {"\"analytics.dependencyStatus\"", "\"analytics.fetchFails\"", "\"ads.loadSeconds\"",
                              "\"ads.bannerFillRate\""})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("services.json: ") + entry)) << entry;

    log.Clear();
    const auto broken = LocalServicesConfig::Parse("{\"ads\": ", "services.json");
    EXPECT_FALSE(broken.Reachable);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "services.json: not JSON"));
}

} // namespace
