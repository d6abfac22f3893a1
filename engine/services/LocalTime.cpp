/*
 * Converts between clock times and a 33-character local date text with a UTC offset, and moves
 * times by seconds, days or months. Formatting takes the offset from the system's time zone, while
 * parsing uses the one in the text, so a stored time stays the same instant after the zone
 * changes. Later adds elapsed seconds, whereas days and months go through Shift, which works on
 * the local calendar. Parsing and Later return the clock's first or last instant when the result
 * would not fit.
 */
#include "engine/services/LocalTime.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace engine::services {

namespace {

// The whole piece has to be a number: "07" gives 7, while "7a", " 7" and an empty text fail.
bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// `local` moved by whole days and months in the calendar, with the same wall-clock time; the
// library decides whether daylight saving holds on the new date.
LocalTime::Clock::time_point Shift(LocalTime::Clock::time_point time, int days, int months) {
    using Clock = LocalTime::Clock;
    const std::time_t seconds = Clock::to_time_t(time);
    // A tm holds whole seconds only, so the rest is set aside here and added back at the end.
    const auto fraction = time - Clock::from_time_t(seconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::tm next = local;
    if (months != 0) {
        // Counts months from January 1900. For 31 January 2024 plus one month, 124 * 12 + 0 + 1 =
        // 1489 gives 2024 and month 2, and the day is then cut from 31 to 29.
        const int monthIndex = local.tm_year * 12 + local.tm_mon + months;
        const int year = monthIndex / 12 + 1900, month = monthIndex % 12 + 1;
        const unsigned lastDay = static_cast<unsigned>(
            (std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) / std::chrono::last).day());
        next.tm_year = year - 1900;
        next.tm_mon = month - 1;
        next.tm_mday = std::min(local.tm_mday, static_cast<int>(lastDay));
    }
    // mktime carries days past the end of the month, so 30 January plus 3 becomes 2 February. The
    // daylight flag copied from the old date is dropped, since keeping it could put a shift across
    // a clock change an hour off.
    next.tm_mday += days;
    next.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&next)) + fraction;
}

} // namespace

std::string LocalTime::FormatRoundTrip(Clock::time_point time) {
    using namespace std::chrono;
    using Ticks = duration<int64_t, std::ratio<1, 10000000>>;
    const Ticks ticks = duration_cast<Ticks>(time.time_since_epoch());
    auto seconds = duration_cast<std::chrono::seconds>(ticks);
    Ticks fraction = ticks - duration_cast<Ticks>(seconds);
    // A quarter second before 1970 is -2500000 ticks: seconds 0 and fraction -2500000 become -1
    // and 7500000, so the printed fraction is never negative.
    if (fraction.count() < 0) { // times before 1970
        fraction += std::chrono::seconds(1);
        seconds -= std::chrono::seconds(1);
    }
    const std::time_t asTimeT = static_cast<std::time_t>(seconds.count());
    std::tm local{};
    localtime_r(&asTimeT, &local);
    const long offsetMinutes = local.tm_gmtoff / 60;
    // The sign is kept apart from the digits, so -210 minutes prints as -03:30 and -30 as -00:30.
    const char sign = offsetMinutes < 0 ? '-' : '+';
    const long absOffset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%c%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(fraction.count()), sign, static_cast<int>(absOffset / 60),
                  static_cast<int>(absOffset % 60));
    return buffer;
}

std::optional<LocalTime::Clock::time_point> LocalTime::ParseRoundTrip(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm
    if (text.size() != 33 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.' || (text[27] != '+' && text[27] != '-') || text[30] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second, fraction, offsetHours, offsetMinutes;
    if (!ParseInt(text.substr(0, 4), year) || !ParseInt(text.substr(5, 2), month) ||
        !ParseInt(text.substr(8, 2), day) || !ParseInt(text.substr(11, 2), hour) ||
        !ParseInt(text.substr(14, 2), minute) || !ParseInt(text.substr(17, 2), second) ||
        !ParseInt(text.substr(20, 7), fraction) || !ParseInt(text.substr(28, 2), offsetHours) ||
        !ParseInt(text.substr(31, 2), offsetMinutes))
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // ok() refuses dates such as 30 February. A second of 60, as in a leap second, is accepted and
    // rolls over, so 23:59:60 is midnight of the next day.
    if (!date.ok() || hour > 23 || minute > 59 || second > 60 || offsetMinutes > 59) return std::nullopt;
    const int offsetSign = text[27] == '-' ? -1 : 1;
    // Local time minus its offset is UTC: 09:30 at +02:00 gives 07:30.
    const auto utc = sys_days(date) + hours(hour) + minutes(minute) + seconds(second) -
                     offsetSign * (hours(offsetHours) + minutes(offsetMinutes));
    // In tenths of a microsecond any four-digit year fits; the clock's nanoseconds end in 2262, so
    // a later date (a stored "9999-12-31...") is the clock's last instant rather than a wrap.
    using Ticks = duration<int64_t, std::ratio<1, 10000000>>;
    const Ticks at = duration_cast<Ticks>(utc.time_since_epoch()) + Ticks(fraction);
    if (at >= duration_cast<Ticks>(Clock::duration::max())) return Clock::time_point::max();
    if (at <= duration_cast<Ticks>(Clock::duration::min())) return Clock::time_point::min();
    return Clock::time_point(duration_cast<Clock::duration>(at));
}

LocalTime::Clock::time_point LocalTime::Later(Clock::time_point time, double seconds) {
    using namespace std::chrono;
    if (std::isnan(seconds)) return time;
    // The range is checked in floating point first, because casting an out-of-range double to an
    // integer is undefined. Plus infinity ends at the last instant.
    const double at = duration<double>(time.time_since_epoch()).count() + seconds;
    // A second inside the ends, for the rounding of so large a double.
    if (at >= duration<double>(Clock::duration::max()).count() - 1.0) return Clock::time_point::max();
    if (at <= duration<double>(Clock::duration::min()).count() + 1.0) return Clock::time_point::min();
    // Added to the original time rather than built from the double sum, which at present-day dates
    // resolves only about a quarter of a microsecond.
    return time + duration_cast<Clock::duration>(duration<double>(seconds));
}

LocalTime::Clock::time_point LocalTime::AddDays(Clock::time_point time, int days) {
    // A calendar day, not 24 hours: 09:00 stays 09:00 even when a clock change makes the day 23 or
    // 25 hours long.
    return Shift(time, days, 0);
}

LocalTime::Clock::time_point LocalTime::AddMonths(Clock::time_point time, int months) {
    // The cut to the month's last day is not undone: 31 January 2024 moved by one month twice is
    // 29 March, but by two months at once it is 31 March.
    return Shift(time, 0, months);
}

} // namespace engine::services
