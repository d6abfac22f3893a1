/*
 * Decides whether the player may be asked for a rating now, from a few text values in the
 * preference store. Check passes through its tests in a fixed order (disabled, version already
 * rated, call count, date) and stops at the first that fails; the other operations write the
 * values those tests read. The count and the first date are written by Check itself, so calling it
 * changes state. A "yes" stores no answer, so later calls keep saying yes until AskLater,
 * DisableRate or a rating is recorded.
 */
#include "game/manager/RateTracker.hpp"

#include "engine/base/Log.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/IPreferenceStore.hpp"
#include "engine/device/WebAddress.hpp"
#include "engine/services/LocalTime.hpp"
#include "game/common/Constants.hpp"
#include "game/model/data/ProjectSettingsRecord.hpp"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace zem::quellar::manager {

namespace {

// Key appends these to prefsPrefixe. Changing one leaves the values of existing players unread
// under the old key.
constexpr std::string_view DisabledSuffix = ".disabled";
constexpr std::string_view VersionSuffix = ".version";
constexpr std::string_view CountSuffix = ".count";
constexpr std::string_view DateSuffix = ".date";

// Accepts a text only when all of it is a number in range: "12" passes, while "", "12x" and a
// value too large for int fail. On "12x" `value` is already 12 when false is returned, so callers
// must not use it after a failure.
bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

} // namespace

RateTracker::RateTracker(engine::device::IPreferenceStore& store) : _store(store) {}

RateTracker::RateTracker(engine::device::IPreferenceStore& store, engine::device::Device& device,
                         const zem::core::IProjectSettings& settings)
    : _store(store),
      _device(&device),
      _storePageUrl(settings.As<model::data::ProjectSettingsRecord>().StorePageUrl) {}

std::string RateTracker::StorePage() const {
    std::string url = _storePageUrl;
    // Only the first "{0}" is replaced; a setting without one is used as it stands.
    if (const auto slot = url.find("{0}"); slot != std::string::npos)
        url.replace(slot, 3, engine::device::WebAddress::PercentEncode(AndroidAppId));
    return url;
}

void RateTracker::SendToRating() {
    if (_device == nullptr || _storePageUrl.empty())
        engine::Log::Error("RateTracker.SendToRating: no store page is set up; the player is recorded as having rated");
    else
        _device->OpenUrl(StorePage());
    Trace("SendToRating", StorePage());
    // Runs whether or not a page was opened, so this version does not ask again.
    RegisterUserRated();
}

const std::string& RateTracker::GameVersion() {
    return view::Constants::GameVersion;
}

std::string RateTracker::FormatRoundTrip(Clock::time_point time) {
    return engine::services::LocalTime::FormatRoundTrip(time);
}

std::optional<RateTracker::Clock::time_point> RateTracker::ParseRoundTrip(std::string_view text) {
    return engine::services::LocalTime::ParseRoundTrip(text);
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
    // Only calls that get past the two tests above are counted, and the new count is saved before
    // it is compared. With minCount 5, calls one to four end here and the fifth goes on to the
    // date.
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
        Trace("Check", fmt::format("no, count {0}", count));
        return false;
    }
    // Without an earlier Init or SetFirstDate there is no date yet. This call then stores the
    // present moment and says no, and the next one can say yes.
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
    // The stored date is the earliest moment to ask; reaching it exactly is enough.
    if (Now() < *date) {
        Trace("Check", "no, too early");
        return false;
    }
    Trace("Check", "yes");
    return true;
}

void RateTracker::Init() {
    // LocalTime::Later gets seconds: the default 15 minutes become 900.
    WriteDate(engine::services::LocalTime::Later(Now(), minMinutess * 60.0));
    Trace("Init", "date set");
}

void RateTracker::SetFirstDate(Clock::time_point date) {
    WriteDate(date);
    Trace("SetFirstDate", "date set");
}

void RateTracker::AskLater() {
    // Overwrites the date only. The count stays above its minimum, so after the default 7 days
    // (604800 seconds) the next Check can say yes.
    WriteDate(engine::services::LocalTime::Later(Now(), static_cast<double>(askLaterDays) * 86400.0));
    Trace("AskLater", "date set");
}

void RateTracker::DisableRate() {
    _store.SetString(Key(DisabledSuffix), "true");
    _store.Save();
    Trace("DisableRate", "disabled");
}

void RateTracker::RegisterUserRated() {
    // WriteDate saves the version along with the date. Under a different game version Check goes
    // on to the kept count and this past date, so it can say yes without a new wait.
    _store.SetString(Key(VersionSuffix), GameVersion());
    WriteDate(Now());
    Trace("RegisterUserRated", "version stored");
}

void RateTracker::Reset() {
    // With the date gone too, Check starts from nothing: it counts up to minCount again and then
    // stores a first date, unless Init or SetFirstDate sets one before.
    _store.DeleteKey(Key(DateSuffix));
    _store.DeleteKey(Key(DisabledSuffix));
    _store.DeleteKey(Key(CountSuffix));
    _store.DeleteKey(Key(VersionSuffix));
    _store.Save();
    Trace("Reset", "keys deleted");
}

} // namespace zem::quellar::manager
