#pragma once
// RateTracker: the bookkeeping of the rating request in the preference store. Check() answers
// whether to ask the player now (and counts the call); the other operations record the player's
// answer. Keys (all text values): <prefix>.disabled, .version, .count, .date, with the prefix
// "ratetracker". Dates are local time in the round-trip form with seven fractional digits and the
// offset ("2024-03-05T14:07:00.0000000+01:00").
//
// Every write is saved at once, so the bookkeeping survives a run that ends without another save.
#include "core/Fwd.hpp"
#include "engine/device/Fwd.hpp"
#include "engine/di/Deps.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zem::quellar::manager {

class RateTracker {
public:
    using Clock = std::chrono::system_clock;
    using Inject =
        engine::di::Deps<engine::device::IPreferenceStore, engine::device::Device, zem::core::IProjectSettings>;
    // The store page comes from the project settings (StorePageUrl) and opens through the device.
    RateTracker(engine::device::IPreferenceStore& store, engine::device::Device& device,
                const zem::core::IProjectSettings& settings);
    // Bookkeeping only: SendToRating then has no store page to open (an error line says so).
    explicit RateTracker(engine::device::IPreferenceStore& store);

    std::string prefsPrefixe = "ratetracker";
    // When set, every operation writes a trace line naming itself and its outcome.
    bool debug = false;
    // Calls of Check() needed before the first ask.
    int32_t minCount = 5;
    // Minutes from the creation of the player record to the first possible ask (remote appreview_delay).
    double minMinutess = 15.0;
    // Days to wait after the player chose "later".
    int32_t askLaterDays = 7;
    // The current time; tests replace it.
    std::function<Clock::time_point()> Now = [] { return Clock::now(); };

    static constexpr const char* AndroidAppId = "com.ZemWorks.Quellar3D";
    static constexpr const char* IOSAppId = "undefinedAppId";
    static const std::string& GameVersion();

    bool Check();
    void Init();
    void SetFirstDate(Clock::time_point date);
    void AskLater();
    void DisableRate();
    void RegisterUserRated();
    // Opens the store page of AndroidAppId, then RegisterUserRated.
    void SendToRating();
    // The store page link: the StorePageUrl setting with "{0}" replaced by AndroidAppId.
    std::string StorePage() const;
    void Reset();

    std::string Key(std::string_view suffix) const { return prefsPrefixe + std::string(suffix); }

    // The local-time round-trip text of `time`, and back (nullopt for a text of another form).
    static std::string FormatRoundTrip(Clock::time_point time);
    static std::optional<Clock::time_point> ParseRoundTrip(std::string_view text);

private:
    void WriteDate(Clock::time_point date);
    void Trace(std::string_view operation, std::string_view outcome) const;

    engine::device::IPreferenceStore& _store;
    engine::device::Device* _device = nullptr;
    std::string _storePageUrl;
};

} // namespace zem::quellar::manager
