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
    // nullopt for a text of another form.
    static std::optional<Clock::time_point> ParseRoundTrip(std::string_view text);

    // The same local time of day `days` calendar days later.
    static Clock::time_point AddDays(Clock::time_point time, int days);
    // The same day of the month `months` later (clamped to that month's last day), same time of day.
    static Clock::time_point AddMonths(Clock::time_point time, int months);
};

} // namespace engine::services
