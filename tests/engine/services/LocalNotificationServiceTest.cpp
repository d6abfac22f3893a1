// The reminder schedule as the local notification service keeps it in the store: numbers read
// back only when they fit, and the id count never runs past its type.
#include "engine/services/LocalNotificationService.hpp"
#include "engine/device/PreferenceStore.hpp"
#include "engine/services/LocalTime.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using engine::services::LocalNotification;
using engine::services::LocalNotificationService;

std::string Schedule(const std::string& id, const std::string& fireTime) {
    return R"([{"Id":)" + id + R"(,"Title":"t","Text":"x","FireTime":")" + fireTime +
           R"(","SmallIcon":"","LargeIcon":"","IntentData":"","Channel":"game_play_channel"}])";
}

// A stored id of 1e20 or 2^40 was narrowed into some other id (a float past the range is
// undefined to convert); such a schedule is unreadable and named. A fire time past the clock's
// range is its last instant, not a wrapped date in the past that would fire at once.
TEST(LocalNotificationServiceTest, StoredNumbersAreReadOnlyWhenTheyFit) {
    const std::string when = "2027-03-31T09:30:00.0000000+02:00";
    struct Case {
        std::string Id, FireTime;
        bool Readable;
    };
    for (const Case& c : {Case{"7", when, true}, Case{"-2147483648", when, true}, Case{"1e20", when, false},
                          Case{"1099511627776", when, false}, Case{"18446744073709551615", when, false},
                          Case{"7.5", when, false}, Case{"7", "9999-12-31T23:59:59.9999999+00:00", true}}) {
        SCOPED_TRACE(c.Id + " " + c.FireTime);
        engine::device::PreferenceStore store;
        store.SetString(LocalNotificationService::ScheduledKey, Schedule(c.Id, c.FireTime));
        std::string problem;
        const auto read = LocalNotificationService::ReadScheduled(store, &problem);
        EXPECT_EQ(read.size(), c.Readable ? 1u : 0u);
        EXPECT_EQ(problem.empty(), c.Readable) << problem;
        if (!c.Readable) {
            EXPECT_NE(problem.find("is not a 32-bit whole number"), std::string::npos) << problem;
        } else if (c.FireTime != when) {
            EXPECT_EQ(read[0].FireTime, engine::services::LocalTime::Clock::time_point::max());
        }
    }
}

// A stored schedule nesting without end (here in the id, whose text an error names) is refused
// before it is read: writing it into the error text would overflow the stack.
TEST(LocalNotificationServiceTest, AScheduleNestingWithoutEndIsRefused) {
    engine::device::PreferenceStore store;
    store.SetString(
        LocalNotificationService::ScheduledKey,
        Schedule(std::string(400'000, '[') + std::string(400'000, ']'), "2027-03-31T09:30:00.0000000+02:00"));
    std::string problem;
    EXPECT_TRUE(LocalNotificationService::ReadScheduled(store, &problem).empty());
    EXPECT_NE(problem.find("arrays and objects nest deeper than 64 levels"), std::string::npos) << problem;
}

// The id after the largest starts the count again at 1 (it overflowed).
TEST(LocalNotificationServiceTest, TheIdAfterTheLargestIsOne) {
    engine::device::PreferenceStore store;
    store.SetInt(LocalNotificationService::NextIdKey, std::numeric_limits<std::int32_t>::max());
    LocalNotificationService service(store);
    EXPECT_EQ(service.SendNotification(LocalNotification{}, "game_play_channel"),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetInt(LocalNotificationService::NextIdKey, 0), 1);
    EXPECT_EQ(service.SendNotification(LocalNotification{}, "game_play_channel"), 1);
}

} // namespace
