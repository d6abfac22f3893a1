// RateTracker's bookkeeping in the preference store: when Check asks, and what each answer writes.
#include "game/manager/RateTracker.hpp"

#include "engine/device/PreferenceStore.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace {

using zem::quellar::manager::RateTracker;
using namespace std::chrono_literals;

// Runs the tracker on a bare store with a clock the tests move by hand. The store is declared
// before the tracker that is built on it.
class RateTrackerTest : public ::testing::Test {
protected:
    engine::device::PreferenceStore store;
    RateTracker tracker{store};
    RateTracker::Clock::time_point now = RateTracker::Clock::time_point(std::chrono::seconds(1'750'000'000));

    void SetUp() override {
        // Captures the fixture, not the value, so a later change to now is seen by the tracker's
        // next check.
        tracker.Now = [this] { return now; };
    }
    // The fallback text tells a key that is missing from one that holds an empty string.
    std::string Get(const char* suffix) { return store.GetString(std::string("ratetracker") + suffix, "<absent>"); }
};

// Each Check counts before it decides, even when it answers no: four early calls, one at 14
// minutes and two at 15 make 7. Both conditions must hold, and exactly 15 minutes is enough.
TEST_F(RateTrackerTest, ANewPlayerIsAskedAfterFiveChecksAndTheDelay) {
    tracker.Init();
    for (int call = 1; call <= 4; ++call) EXPECT_FALSE(tracker.Check()) << "count " << call;
    EXPECT_EQ(Get(".count"), "4");
    now += 14min;
    EXPECT_FALSE(tracker.Check()) << "count 5 but still inside the 15 minutes";
    now += 1min;
    EXPECT_TRUE(tracker.Check());
    EXPECT_TRUE(tracker.Check()) << "nothing is written on a yes";
    EXPECT_EQ(Get(".count"), "7");
}

// Without Init no date is stored. The first check that meets the count writes the current time and
// answers no; no delay is added, so the next one passes at the same instant.
TEST_F(RateTrackerTest, WithoutADateTheFirstPassingCheckStoresNowAndTheNextAsks) {
    tracker.minCount = 1;
    EXPECT_FALSE(tracker.Check());
    EXPECT_EQ(RateTracker::ParseRoundTrip(Get(".date")), now);
    EXPECT_TRUE(tracker.Check());
}

TEST_F(RateTrackerTest, AnswersPostponeOrStopTheAsking) {
    tracker.minCount = 1;
    tracker.SetFirstDate(now);
    ASSERT_TRUE(tracker.Check());

    tracker.AskLater();
    EXPECT_EQ(RateTracker::ParseRoundTrip(Get(".date")), now + 24h * 7);
    // One second short of the seven days still answers no, and the exact moment answers yes.
    now += 24h * 7 - 1s;
    EXPECT_FALSE(tracker.Check());
    now += 1s;
    EXPECT_TRUE(tracker.Check());

    tracker.RegisterUserRated();
    EXPECT_EQ(Get(".version"), "1.0.0");
    EXPECT_FALSE(tracker.Check()) << "this version was rated";
    const std::string countAfterRating = Get(".count");
    store.SetString("ratetracker.version", "0.9.0"); // an older version was rated
    EXPECT_TRUE(tracker.Check());

    tracker.DisableRate();
    EXPECT_EQ(Get(".disabled"), "true");
    EXPECT_FALSE(tracker.Check());
    // Only the check after the version change added to the count; the one made while disabled
    // returned before counting.
    EXPECT_EQ(Get(".count"), std::to_string(std::stoi(countAfterRating) + 1)) << "a disabled check counts nothing";

    tracker.Reset();
    for (const char* suffix : {".date", ".disabled", ".count", ".version"})
        EXPECT_EQ(Get(suffix), "<absent>") << suffix;
}

TEST_F(RateTrackerTest, DatesAreLocalRoundTripTextWithSevenFractionalDigitsAndTheOffset) {
    // 1234567 units of 100 ns are 0.1234567 s. As now is a whole second, the text must end in
    // exactly those seven digits before the offset.
    const auto time = now + std::chrono::duration_cast<RateTracker::Clock::duration>(
                                std::chrono::duration<int64_t, std::ratio<1, 10000000>>(1234567));
    const std::string text = RateTracker::FormatRoundTrip(time);
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.1234567[+-]\d\d:\d\d)"))) << text;
    EXPECT_EQ(RateTracker::ParseRoundTrip(text), time);
    // 14:07 at +01:00 is 13:07 UTC, whatever zone the machine is in, because the offset in the
    // text decides.
    EXPECT_EQ(RateTracker::ParseRoundTrip("2024-03-05T14:07:00.0000000+01:00"),
              RateTracker::Clock::time_point(std::chrono::sys_days(std::chrono::year(2024) / 3 / 5) + 13h + 7min));
    for (const char* bad : {"null", "2024-03-05 14:07:00", "2024-13-05T14:07:00.0000000+01:00", ""})
        EXPECT_EQ(RateTracker::ParseRoundTrip(bad), std::nullopt) << bad;
}

// Unreadable text is treated like a missing date: it is overwritten with the current time and this
// check answers no.
TEST_F(RateTrackerTest, AnUnreadableStoredDateIsReportedAndRestartsTheWait) {
    tracker.minCount = 1;
    store.SetString("ratetracker.date", "next tuesday");
    EXPECT_FALSE(tracker.Check());
    EXPECT_EQ(RateTracker::ParseRoundTrip(Get(".date")), now);
}

// A remote appreview_delay too large for the clock means "never": it once wrapped into a date in
// the past, and the dialog showed at the first passing check.
TEST_F(RateTrackerTest, AHugeDelayNeverComesDue) {
    tracker.minCount = 1;
    // 2e9 minutes is about 3800 years, while a 64-bit count of nanoseconds reaches only some 292
    // years from 1970. 1e300 does not even fit a 64-bit integer, so the limit has to be applied
    // before any conversion.
    for (const double minutes : {2e9, 1e18, 1e300}) {
        SCOPED_TRACE(minutes);
        tracker.minMinutess = minutes;
        tracker.Init();
        EXPECT_FALSE(tracker.Check());
        now += std::chrono::hours(24 * 365 * 100);
        EXPECT_FALSE(tracker.Check()) << "a century later";
        // Goes back to the start so the centuries do not add up; three of them from 2025 would
        // themselves pass the end of a nanosecond clock in 2262.
        now = RateTracker::Clock::time_point(std::chrono::seconds(1'750'000'000));
    }
}

} // namespace
