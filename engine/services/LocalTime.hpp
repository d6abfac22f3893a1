#pragma once
// Local clock time as text and back: the round-trip form with seven fractional digits and the
// offset from UTC ("2024-03-05T14:07:00.0000000+01:00"), and calendar steps that keep the local
// time of day (a week ahead is the same clock time seven calendar days later, also across a
// daylight-saving change).
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine::services {

class LocalTime {
public:
    using Clock = std::chrono::system_clock;

    static std::string FormatRoundTrip(Clock::time_point time);
    // nullopt for a text of another form. A date past the clock's range (the year 2262 for its
    // nanoseconds) reads as the clock's last instant, one before it as its first.
    static std::optional<Clock::time_point> ParseRoundTrip(std::string_view text);
    // `seconds` after `time`, stopping at the clock's ends instead of wrapping (a remote delay of
    // a billion minutes is "never", not a date in 1677); NaN leaves `time` as it is.
    static Clock::time_point Later(Clock::time_point time, double seconds);

    // The same local time of day `days` calendar days later.
    static Clock::time_point AddDays(Clock::time_point time, int days);
    // The same day of the month `months` later (clamped to that month's last day), same time of day.
    static Clock::time_point AddMonths(Clock::time_point time, int months);
};

} // namespace engine::services
