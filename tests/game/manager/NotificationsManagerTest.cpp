// The reminder schedule rebuilt at every start, over the local notification service.
#include "tests/game/GameTestSupport.hpp"

#include "engine/base/Log.hpp"
#include "engine/services/INotificationService.hpp"
#include "engine/services/LocalNotificationService.hpp"
#include "engine/services/LocalTime.hpp"
#include "game/manager/NotificationsManager.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using zem::quellar::manager::NotificationsManager;
using Clock = NotificationsManager::Clock;
using engine::services::LocalTime;

// Splits a time into local calendar fields under the time zone in force at the call, with tm_mon
// counted from 0. Fractions of a second are lost on the way through time_t.
std::tm LocalOf(Clock::time_point time) {
    const std::time_t t = Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// Builds a time from local calendar fields. A tm counts years from 1900 and months from 0, so May
// 2027 is stored as 127 and 4. The -1 lets mktime work out whether daylight saving applies; a
// fixed 0 would put summer dates an hour off in zones that have it.
Clock::time_point LocalDate(int year, int month, int day, int hour, int minute) {
    std::tm start{};
    start.tm_year = year - 1900;
    start.tm_mon = month - 1;
    start.tm_mday = day;
    start.tm_hour = hour;
    start.tm_min = minute;
    start.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&start));
}

// Central European time with its daylight saving (last Sunday of March to the last of October),
// as a POSIX rule, so the test needs no time-zone database; the zone before it comes back after.
class CentralEuropeanTime {
public:
    CentralEuropeanTime() {
        // The text is copied because the pointer from getenv may no longer be valid once setenv
        // has changed the variable.
        if (const char* tz = std::getenv("TZ")) _previous = tz;
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
    }
    // TZ belongs to the whole process, so a zone left behind would shift the local times of later
    // tests. The final tzset makes the C library take up the restored value.
    ~CentralEuropeanTime() {
        if (_previous)
            ::setenv("TZ", _previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at all, which is not the same as being set to an empty string.
    std::optional<std::string> _previous;
};

// Two starts are played on one project by moving the manager's clock. The second must replace the
// first one's reminders; if it only added its own, six would be left.
TEST(NotificationsManagerTest, EveryStartLeavesExactlyTheThreeRemindersOfThatStart) {
    zem::quellar::gametest::GameProject game;
    auto& manager = game.Resolve<NotificationsManager>();
    const auto first = LocalDate(2027, 5, 3, 18, 20);
    manager.Now = [first] { return first; };
    manager.ResetNotificationsSchedule();
    // 30 hours after 3 May 18:20 is 5 May 00:20, so one month ahead lands on 5 June 00:20. The
    // first start's month would end on 3 June, which tells the two schedules apart.
    const auto second = first + std::chrono::hours(30);
    manager.Now = [second] { return second; };
    manager.ResetNotificationsSchedule();

    const auto scheduled = manager.Service().ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 3u);
    // A fixed number of hours matches calendar days only while no clock change lies between. The
    // daylight saving test below covers the other case.
    EXPECT_EQ(scheduled[0].FireTime, second + std::chrono::hours(24 * 7));
    EXPECT_EQ(scheduled[1].FireTime, second + std::chrono::hours(24 * 14));
    EXPECT_EQ(scheduled[2].FireTime, LocalDate(2027, 6, 5, 0, 20)) << "4 May 00:20 plus one month";
    for (const auto& n : scheduled) {
        EXPECT_EQ(n.Title, "Lets Play Again.");
        EXPECT_EQ(n.Text, "Hey Saviour, We are missing you. Come save the Universe from the Dark.");
        EXPECT_EQ(n.IntentData, "{Data: \"Data\"}");
        EXPECT_EQ(n.ChannelId, "game_play_channel");
        EXPECT_EQ(n.SmallIcon, "icon_1");
        EXPECT_EQ(n.LargeIcon, "icon_2");
    }
    // The ids are kept in the preference store, one key for each reminder, so they outlive the
    // manager object.
    EXPECT_EQ(game.store->GetInt("OneWeek"), scheduled[0].Id);
    EXPECT_EQ(game.store->GetInt("TwoWeek"), scheduled[1].Id);
    EXPECT_EQ(game.store->GetInt("OneMonth"), scheduled[2].Id);

    game.runtime.RunFrame(0.02); // the first frame registers the channel
    auto& service = dynamic_cast<engine::services::LocalNotificationService&>(manager.Service());
    ASSERT_EQ(service.Channels().size(), 1u);
    EXPECT_EQ(service.Channels()[0].Name, "Play Channel");
    EXPECT_EQ(service.Channels()[0].Importance, "High");

    // A later run (a new service over the same store) sees the same three.
    engine::services::LocalNotificationService later(*game.store, [second] { return second; });
    EXPECT_EQ(later.ScheduledNotifications().size(), 3u);
    // At the time given to this service the nearest reminder is still a week off, so none has come
    // due and there is no intent to report.
    EXPECT_FALSE(later.LastNotificationIntent());
}

// Two clocks are involved: the manager's sets the fire times and the service's decides what is
// due. Both start at the same moment, then only the service's moves on.
TEST(NotificationsManagerTest, AReminderThatArrivesWhileTheGameRunsIsLoggedAndRemoved) {
    zem::quellar::gametest::GameProject game;
    auto& manager = game.Resolve<NotificationsManager>();
    auto& service = dynamic_cast<engine::services::LocalNotificationService&>(manager.Service());
    const auto start = Clock::now();
    manager.Now = [start] { return start; };
    service.Now = [start] { return start; };
    manager.ResetNotificationsSchedule();
    game.runtime.RunFrame(0.02); // the manager starts listening

    // Day 8 lies past the 7-day reminder but before the 14-day and one-month ones, hence two
    // remain.
    service.Now = [start] { return start + std::chrono::hours(24 * 8); }; // a week and a day later
    engine::LogCapture log;
    game.runtime.RunFrames(40, 1.0); // past one check period of real time
    const auto remaining = service.ScheduledNotifications();
    ASSERT_EQ(remaining.size(), 2u);
    const int32_t oneWeek = game.store->GetInt("OneWeek");
    for (const auto& n : remaining) EXPECT_NE(n.Id, oneWeek);
    // One match in 40 frames shows that the reminder is reported once. The text has a space before
    // the colon, which the heading inside the message body lacks, so that heading does not match.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Notification received : "), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Notification received : " + std::to_string(oneWeek) +
                                                          "\n\n Notification received: \n .Title: Lets Play Again."
                                                          "\n .Body: Hey Saviour"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\n .Channel: game_play_channel"));
}

// Plays two runs over one store. An earlier service schedules a reminder and is gone by the end of
// its block; the store then moves into a new project, which finds the reminder already due.
TEST(NotificationsManagerTest, AReminderThatCameDueWhileTheGameWasClosedIsLoggedAsTheOneThatOpenedIt) {
    auto store = std::make_unique<engine::device::PreferenceStore>();
    // Scheduled ten days ago with a fire time seven days later, the reminder came due three days
    // before now.
    const auto scheduledAt = Clock::now() - std::chrono::hours(24 * 10);
    {
        engine::services::LocalNotificationService earlier(*store, [scheduledAt] { return scheduledAt; });
        engine::services::LocalNotification n;
        n.Title = "Lets Play Again.";
        n.FireTime = scheduledAt + std::chrono::hours(24 * 7);
        n.IntentData = "{Data: \"Data\"}";
        earlier.SendNotification(n, "game_play_channel");
    }
    engine::LogCapture log;
    zem::quellar::gametest::GameProject game({}, std::move(store)); // three days after it came due
    game.runtime.RunFrame(0.02);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Notification: {\"Channel\":\"game_play_channel\""));
    // The notification is logged as JSON, so the intent data, itself text with quotes in it,
    // appears as an escaped string.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"IntentData\":\"{Data: \\\"Data\\\"}\""));
}

// Adding one to the month alone would make 31 January into 31 February, which mktime turns into 3
// March 2027. The result must stay in the next month: 28 February, 29 in the leap year 2028, and
// 30 April from 31 March. December must roll over into January.
TEST(NotificationsManagerTest, OneMonthAheadKeepsTheDayOrClampsItToTheMonthsEnd) {
    struct Case {
        int year, month, day, wantMonth, wantDay;
    };
    for (const Case c :
         {Case{2027, 1, 31, 2, 28}, Case{2028, 1, 31, 2, 29}, Case{2027, 12, 15, 1, 15}, Case{2027, 3, 31, 4, 30}}) {
        const std::tm got = LocalOf(LocalTime::AddMonths(LocalDate(c.year, c.month, c.day, 9, 30), 1));
        EXPECT_EQ(got.tm_mon + 1, c.wantMonth) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(got.tm_mday, c.wantDay) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(got.tm_hour, 9);
        EXPECT_EQ(got.tm_min, 30);
    }
}

TEST(NotificationsManagerTest, RemindersKeepTheClockTimeAcrossADaylightSavingChange) {
    // Declared before the project and before any date is built, so that all local times here use
    // this zone. Being declared first, it is destroyed last, after the project.
    const CentralEuropeanTime zone;
    zem::quellar::gametest::GameProject game;
    auto& manager = game.Resolve<NotificationsManager>();
    // Wednesday 24 March 2027, 09:30 winter time; summer time starts on Sunday the 28th.
    const auto start = LocalDate(2027, 3, 24, 9, 30);
    manager.Now = [start] { return start; };
    manager.ResetNotificationsSchedule();
    const auto scheduled = manager.Service().ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 3u);

    const std::tm oneWeek = LocalOf(scheduled[0].FireTime);
    EXPECT_EQ(oneWeek.tm_mday, 31);
    EXPECT_EQ(oneWeek.tm_hour, 9) << "seven calendar days later at the same clock time";
    EXPECT_EQ(oneWeek.tm_min, 30);
    // Seven days would be 168 hours, but the night of the 28th skips one, so keeping 09:30 on the
    // clock leaves 167. Adding 168 hours would give 10:30.
    EXPECT_EQ(scheduled[0].FireTime - start, std::chrono::hours(24 * 7 - 1)) << "the night of the change is short";
    EXPECT_EQ(LocalTime::FormatRoundTrip(scheduled[0].FireTime), "2027-03-31T09:30:00.0000000+02:00");
    EXPECT_EQ(LocalOf(scheduled[1].FireTime).tm_hour, 9);
    EXPECT_EQ(LocalTime::FormatRoundTrip(scheduled[2].FireTime), "2027-04-24T09:30:00.0000000+02:00");

    // And back in autumn: 27 October 2027 (summer time ends on the 31st).
    const auto autumn = LocalDate(2027, 10, 27, 21, 0);
    // Here the night is an hour longer: 21:00 at +02:00 to 21:00 at +01:00 spans 169 hours.
    EXPECT_EQ(LocalTime::FormatRoundTrip(LocalTime::AddDays(autumn, 7)), "2027-11-03T21:00:00.0000000+01:00");
}

} // namespace
