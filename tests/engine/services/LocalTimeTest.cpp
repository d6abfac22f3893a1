// Local round-trip dates at the ends of the clock: nothing wraps.
#include "engine/services/LocalTime.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::services::LocalTime;
using Clock = LocalTime::Clock;

// A remote delay of a billion minutes and more once wrapped into a date in 1677 (the rating
// dialog showed at once instead of never); a date past 2262 read back as one before 1970.
TEST(LocalTimeTest, LaterAndParsingStopAtTheClocksEnds) {
    const Clock::time_point now(std::chrono::seconds(1'750'000'000));
    EXPECT_EQ(LocalTime::Later(now, 90.0), now + std::chrono::seconds(90));
    EXPECT_EQ(LocalTime::Later(now, 60.0 * 1e9), Clock::time_point::max()); // 1e9 minutes
    EXPECT_EQ(LocalTime::Later(now, 1e300), Clock::time_point::max());
    EXPECT_EQ(LocalTime::Later(now, std::numeric_limits<double>::infinity()), Clock::time_point::max());
    EXPECT_EQ(LocalTime::Later(now, -1e300), Clock::time_point::min());
    EXPECT_EQ(LocalTime::Later(now, std::nan("")), now);
    EXPECT_EQ(LocalTime::ParseRoundTrip("9999-12-31T23:59:59.9999999+00:00"), Clock::time_point::max());
    EXPECT_EQ(LocalTime::ParseRoundTrip("0001-01-01T00:00:00.0000000-14:00"), Clock::time_point::min());
    const Clock::time_point last = Clock::time_point::max();
    const auto back = LocalTime::ParseRoundTrip(LocalTime::FormatRoundTrip(last));
    ASSERT_TRUE(back);
    EXPECT_LE(last - *back, std::chrono::microseconds(1))
        << "the last instant reads back to its tenth of a microsecond";
}

} // namespace
