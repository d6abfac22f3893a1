#include "game/manager/RateTracker.hpp"

#include "engine/base/Log.hpp"
#include "engine/device/IPreferenceStore.hpp"
#include "game/view/Constants.hpp"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace zem::quellar::manager {

namespace {

constexpr std::string_view DisabledSuffix = ".disabled";
constexpr std::string_view VersionSuffix = ".version";
constexpr std::string_view CountSuffix = ".count";
constexpr std::string_view DateSuffix = ".date";

bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

} // namespace

RateTracker::RateTracker(engine::device::IPreferenceStore& store) : _store(store) {}

const std::string& RateTracker::GameVersion() { return view::Constants::GameVersion; }

std::string RateTracker::FormatRoundTrip(Clock::time_point time) {
    using namespace std::chrono;
    using Ticks = duration<int64_t, std::ratio<1, 10000000>>;
    const Ticks ticks = duration_cast<Ticks>(time.time_since_epoch());
    auto seconds = duration_cast<std::chrono::seconds>(ticks);
    Ticks fraction = ticks - duration_cast<Ticks>(seconds);
    if (fraction.count() < 0) { // times before 1970
        fraction += std::chrono::seconds(1);
        seconds -= std::chrono::seconds(1);
    }
    const std::time_t asTimeT = static_cast<std::time_t>(seconds.count());
    std::tm local{};
    localtime_r(&asTimeT, &local);
    const long offsetMinutes = local.tm_gmtoff / 60;
    const char sign = offsetMinutes < 0 ? '-' : '+';
    const long absOffset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%c%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(fraction.count()), sign, static_cast<int>(absOffset / 60),
                  static_cast<int>(absOffset % 60));
    return buffer;
}

std::optional<RateTracker::Clock::time_point> RateTracker::ParseRoundTrip(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm
    if (text.size() != 33 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.' || (text[27] != '+' && text[27] != '-') || text[30] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second, fraction, offsetHours, offsetMinutes;
    if (!ParseInt(text.substr(0, 4), year) || !ParseInt(text.substr(5, 2), month) || !ParseInt(text.substr(8, 2), day) ||
        !ParseInt(text.substr(11, 2), hour) || !ParseInt(text.substr(14, 2), minute) ||
        !ParseInt(text.substr(17, 2), second) || !ParseInt(text.substr(20, 7), fraction) ||
        !ParseInt(text.substr(28, 2), offsetHours) || !ParseInt(text.substr(31, 2), offsetMinutes))
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok() || hour > 23 || minute > 59 || second > 60 || offsetMinutes > 59) return std::nullopt;
    const int offsetSign = text[27] == '-' ? -1 : 1;
    const auto utc = sys_days(date) + hours(hour) + minutes(minute) + seconds(second) -
                     offsetSign * (hours(offsetHours) + minutes(offsetMinutes));
    const auto ticks = duration<int64_t, std::ratio<1, 10000000>>(fraction);
    return time_point_cast<Clock::duration>(utc + ticks);
}

void RateTracker::Trace(std::string_view operation, std::string_view outcome) const {
    if (debug) engine::Log::Info("RateTracker.{0}: {1}", operation, outcome);
}

void RateTracker::WriteDate(Clock::time_point date) {
    _store.SetString(Key(DateSuffix), FormatRoundTrip(date));
    _store.Save();
}

bool RateTracker::Check() {
    if (_store.GetString(Key(DisabledSuffix), "false") == "true") {
        Trace("Check", "no, disabled");
        return false;
    }
    if (_store.GetString(Key(VersionSuffix), "") == GameVersion()) {
        Trace("Check", "no, this version was rated");
        return false;
    }
    int count = 0;
    if (!ParseInt(_store.GetString(Key(CountSuffix), "0"), count)) {
        engine::Log::Error("RateTracker: the stored count '{0}' is not a number; counting again from 0",
                           _store.GetString(Key(CountSuffix), "0"));
        count = 0;
    }
    count += 1;
    _store.SetString(Key(CountSuffix), std::to_string(count));
    _store.Save();
    if (count < minCount) {
        Trace("Check", "no, count " + std::to_string(count));
        return false;
    }
    const std::string dateText = _store.GetString(Key(DateSuffix), "null");
    if (dateText == "null") {
        WriteDate(Now());
        Trace("Check", "no, first date stored");
        return false;
    }
    const auto date = ParseRoundTrip(dateText);
    if (!date) {
        // A text of another form cannot be compared; start the wait again rather than ask at once.
        engine::Log::Error("RateTracker: the stored date '{0}' cannot be read; it is set to now", dateText);
        WriteDate(Now());
        return false;
    }
    if (Now() < *date) {
        Trace("Check", "no, too early");
        return false;
    }
    Trace("Check", "yes");
    return true;
}

void RateTracker::Init() {
    WriteDate(Now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::ratio<60>>(minMinutess)));
    Trace("Init", "date set");
}

void RateTracker::SetFirstDate(Clock::time_point date) {
    WriteDate(date);
    Trace("SetFirstDate", "date set");
}

void RateTracker::AskLater() {
    WriteDate(Now() + std::chrono::hours(24) * askLaterDays);
    Trace("AskLater", "date set");
}

void RateTracker::DisableRate() {
    _store.SetString(Key(DisabledSuffix), "true");
    _store.Save();
    Trace("DisableRate", "disabled");
}

void RateTracker::RegisterUserRated() {
    _store.SetString(Key(VersionSuffix), GameVersion());
    WriteDate(Now());
    Trace("RegisterUserRated", "version stored");
}

void RateTracker::Reset() {
    _store.DeleteKey(Key(DateSuffix));
    _store.DeleteKey(Key(DisabledSuffix));
    _store.DeleteKey(Key(CountSuffix));
    _store.DeleteKey(Key(VersionSuffix));
    _store.Save();
    Trace("Reset", "keys deleted");
}

} // namespace zem::quellar::manager
