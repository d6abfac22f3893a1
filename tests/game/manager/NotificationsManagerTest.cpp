// The reminder schedule rebuilt at every start.
#include "../GameTestSupport.hpp"

#include "engine/base/Log.hpp"
#include "engine/runtime/GameObject.hpp"
#include "game/manager/NotificationsManager.hpp"
#include "game/manager/RateTracker.hpp"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using zem::quellar::manager::NotificationsManager;
using zem::quellar::manager::RateTracker;

std::tm LocalOf(NotificationsManager::Clock::time_point time) {
    const std::time_t t = NotificationsManager::Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

TEST(NotificationsManagerTest, EveryStartLeavesExactlyTheThreeRemindersOfThatStart) {
    zem::quellar::gametest::GameProject game;
    auto& manager = game.Resolve<NotificationsManager>();
    const auto first = NotificationsManager::Clock::now();
    manager.Now = [first] { return first; };
    manager.ResetNotificationsSchedule();
    manager.Now = [first] { return first + std::chrono::hours(30); };
    manager.ResetNotificationsSchedule();

    const auto scheduled = manager.Schedule().Scheduled();
    ASSERT_EQ(scheduled.size(), 3u);
    const auto second = first + std::chrono::hours(30);
    EXPECT_EQ(scheduled[0].FireTime, RateTracker::FormatRoundTrip(second + std::chrono::hours(24 * 7)));
    EXPECT_EQ(scheduled[1].FireTime, RateTracker::FormatRoundTrip(second + std::chrono::hours(24 * 14)));
    for (const auto& n : scheduled) {
        EXPECT_EQ(n.Title, "Lets Play Again.");
        EXPECT_EQ(n.Text, "Hey Saviour, We are missing you. Come save the Universe from the Dark.");
        EXPECT_EQ(n.IntentData, "{Data: \"Data\"}");
        EXPECT_EQ(n.ChannelId, "game_play_channel");
        EXPECT_EQ(n.SmallIcon, "icon_1");
        EXPECT_EQ(n.LargeIcon, "icon_2");
    }
    EXPECT_EQ(game.store->GetInt("OneWeek"), scheduled[0].Id);
    EXPECT_EQ(game.store->GetInt("TwoWeek"), scheduled[1].Id);
    EXPECT_EQ(game.store->GetInt("OneMonth"), scheduled[2].Id);

    game.runtime.RunFrame(0.02); // the first frame registers the channel
    ASSERT_EQ(manager.Schedule().Channels().size(), 1u);
    EXPECT_EQ(manager.Schedule().Channels()[0].Name, "Play Channel");
}

TEST(NotificationsManagerTest, AReminderThatArrivesWhileTheGameRunsIsLoggedAndRemoved) {
    zem::quellar::gametest::GameProject game;
    auto& manager = game.Resolve<NotificationsManager>();
    const auto start = NotificationsManager::Clock::now();
    manager.Now = [start] { return start; };
    manager.ResetNotificationsSchedule();
    game.runtime.RunFrame(0.02); // the manager starts watching

    manager.Now = [start] { return start + std::chrono::hours(24 * 8); }; // a week and a day later
    engine::LogCapture log;
    game.runtime.RunFrames(40, 1.0); // past one check period of real time
    const auto remaining = manager.Schedule().Scheduled();
    ASSERT_EQ(remaining.size(), 2u);
    const int32_t oneWeek = game.store->GetInt("OneWeek");
    for (const auto& n : remaining) EXPECT_NE(n.Id, oneWeek);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Notification received : "), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Notification received : " + std::to_string(oneWeek) +
                                                          "\n\n Notification received: \n .Title: Lets Play Again."
                                                          "\n .Body: Hey Saviour"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\n .Channel: game_play_channel"));
}

TEST(NotificationsManagerTest, OneMonthAheadKeepsTheDayOrClampsItToTheMonthsEnd) {
    struct Case {
        int year, month, day, wantMonth, wantDay;
    };
    for (const Case c : {Case{2027, 1, 31, 2, 28}, Case{2028, 1, 31, 2, 29}, Case{2027, 12, 15, 1, 15},
                         Case{2027, 3, 31, 4, 30}}) {
        std::tm start{};
        start.tm_year = c.year - 1900;
        start.tm_mon = c.month - 1;
        start.tm_mday = c.day;
        start.tm_hour = 9;
        start.tm_min = 30;
        start.tm_isdst = -1;
        const auto from = NotificationsManager::Clock::from_time_t(std::mktime(&start));
        const std::tm got = LocalOf(NotificationsManager::AddOneMonth(from));
        EXPECT_EQ(got.tm_mon + 1, c.wantMonth) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(got.tm_mday, c.wantDay) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(got.tm_hour, 9);
        EXPECT_EQ(got.tm_min, 30);
    }
}

} // namespace
