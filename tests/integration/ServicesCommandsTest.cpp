// The two listing subcommands over a data folder as a run leaves it.
#include "MenuTestSupport.hpp"

#include "app/AnalyticsCommand.hpp"
#include "app/NotificationsCommand.hpp"
#include "engine/services/LocalNotificationService.hpp"
#include "engine/services/LocalTime.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace zem::quellar {
namespace {

using menutest::TempDataFolder;

TEST(ServicesCommandsTest, NotificationsListsTheScheduledRemindersSoonestFirstWithTheirNames) {
    TempDataFolder folder;
    // One clock reading serves both fire times and the expected text further down. The command
    // reads the clock again later, so the time left it prints is slightly under the full seven
    // days.
    const auto now = std::chrono::system_clock::now();
    {
        // The store lives only in this block, so it is closed before the command opens the same
        // folder.
        engine::device::PreferenceStore store(folder.path);
        engine::services::LocalNotificationService service(store);
        engine::services::LocalNotification reminder;
        reminder.Title = "Lets Play Again.";
        reminder.FireTime = now + std::chrono::hours(24 * 14);
        // The fortnight reminder is sent first and gets id 1, the week's gets id 2. Listing by id
        // would therefore put them the wrong way round, and only sorting by fire time passes. The
        // id is stored under the key that the listing shows as the reminder's name.
        store.SetInt("TwoWeek", service.SendNotification(reminder, "game_play_channel"));
        reminder.FireTime = now + std::chrono::hours(24 * 7);
        store.SetInt("OneWeek", service.SendNotification(reminder, "game_play_channel"));
        ASSERT_TRUE(store.Save());
    }
    std::ostringstream out;
    ASSERT_EQ(app::NotificationsCommand::Run({"--data-dir", folder.path.string()}, out), 0);
    const std::string text = out.str();
    EXPECT_NE(text.find("Scheduled reminders in " + folder.path.string() + ": 2"), std::string::npos) << text;
    const auto week =
        text.find("#2  OneWeek  " + engine::services::LocalTime::FormatRoundTrip(now + std::chrono::hours(24 * 7)));
    const auto fortnight = text.find("#1  TwoWeek");
    ASSERT_NE(week, std::string::npos) << text;
    ASSERT_NE(fortnight, std::string::npos) << text;
    EXPECT_LT(week, fortnight) << "soonest first";
    // Seven days less the moments since the clock was read is 6 d 23 h and some minutes, and the
    // minutes are dropped.
    EXPECT_NE(text.find("in 6 d 23 h"), std::string::npos) << text;

    std::ostringstream empty;
    TempDataFolder none;
    EXPECT_EQ(app::NotificationsCommand::Run({"--data-dir", none.path.string()}, empty), 0);
    EXPECT_NE(empty.str().find("holds no preference store"), std::string::npos);
    // Opening a store here could create the database, so a folder without one has to be recognised
    // first.
    EXPECT_FALSE(std::filesystem::exists(none.path / "prefs.sqlite3")) << "listing creates nothing";
    std::ostringstream bad;
    // A misspelled option is a usage error, exit 2, unlike the empty folder above, which exits 0.
    EXPECT_EQ(app::NotificationsCommand::Run({"--data-dri", "x"}, bad), 2);
}

TEST(ServicesCommandsTest, AnalyticsCountsTheEventsByNameAndTheLevelsStartedFinishedAndFailed) {
    TempDataFolder folder;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the command reads it.
    std::ofstream(folder.path / "analytics.jsonl")
        << R"({"time":"t1","name":"LevelStart","parameters":{"ParameterLevelName":"1"},"screen":"GamePlay","class":"Load"})"
           "\n"
        << R"({"time":"t2","name":"LevelEnd","parameters":{"ParameterLevelName":"1","ParameterSuccess":"False"}})"
           "\n"
        << "a torn line\n"
        << R"({"time":"t3","name":"LevelStart","parameters":{"ParameterLevelName":"1"}})"
           "\n"
        << R"({"time":"t4","name":"LevelEnd","parameters":{"ParameterLevelName":"1","ParameterSuccess":"True"}})"
           "\n"
        << R"({"time":"t5","name":"InfiniteLevelStart","parameters":{"Level":1}})"
           "\n"
        << R"({"time":"t6","name":"InfiniteLevelEnd","parameters":{"Level":1}})"
           "\n"
        << R"({"time":"t7","name":"TutorialBegin","parameters":{}})"
           "\n";
    std::ostringstream out;
    ASSERT_EQ(app::AnalyticsCommand::Run({"--data-dir", folder.path.string()}, out), 0);
    const std::string text = out.str();
    // Eight lines are written and the torn one is not counted, which leaves 7.
    EXPECT_NE(text.find("analytics.jsonl: 7\n  from t1 to t7"), std::string::npos) << text;
    EXPECT_NE(text.find("  LevelStart            2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  LevelEnd              2\n"), std::string::npos) << text;
    // Started is 2 LevelStart plus 1 InfiniteLevelStart. Finished is the one LevelEnd with success
    // "True" plus 1 InfiniteLevelEnd, and the "False" one counts as failed.
    EXPECT_NE(text.find("Levels: started 3, finished 2, failed 1 (endless: started 1, finished 1)"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Tutorial: begun 1, completed 0, skipped 0"), std::string::npos) << text;
    // Lines are numbered from 1 and the torn line is the third.
    EXPECT_NE(text.find("Skipped: " + (folder.path / "analytics.jsonl").string() + ":3: skipped"), std::string::npos)
        << text;
}

// Lines another hand wrote: a number for the time, nesting without end, a FIFO in place of the
// file. The summary is printed (or a clear line), never a crash or a wait.
TEST(ServicesCommandsTest, AnalyticsSurvivesOddLinesAndRefusesAFifo) {
    TempDataFolder folder;
    const auto path = folder.path / "analytics.jsonl";
    std::ofstream(path) << R"({"time":1767225600,"name":"LevelStart"})"
                           "\n"
                        << R"({"time":"t2","name":"LevelEnd","parameters":)" << std::string(100'000, '[') << "\n"
                        << R"({"time":{"at":"t3"},"name":"TutorialBegin"})"
                           "\n";
    std::ostringstream out;
    ASSERT_EQ(app::AnalyticsCommand::Run({"--data-dir", folder.path.string()}, out), 0);
    const std::string text = out.str();
    // A time that is not a string is shown as its JSON text. The deeply nested line adds neither
    // to the count nor to the time range.
    EXPECT_NE(text.find("analytics.jsonl: 2\n  from 1767225600 to {\"at\":\"t3\"}"), std::string::npos) << text;
    EXPECT_NE(text.find(path.string() + ":2: skipped, Invalid JSON: arrays and objects nest deeper than 64 levels"),
              std::string::npos)
        << text;

    std::filesystem::remove(path);
    // The file has to go first, since mkfifo fails on an existing path. Nothing ever writes to
    // this FIFO, so an ordinary blocking open for reading would hang the test.
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    // Clears the first run's summary, because the last check compares the whole output.
    out.str("");
    EXPECT_EQ(app::AnalyticsCommand::Run({"--data-dir", folder.path.string()}, out), 1);
    EXPECT_EQ(out.str(), path.string() + " is a FIFO, not a regular file\n");
}

} // namespace
} // namespace zem::quellar
