/*
 * Keeps a list of timed notifications as JSON in a preference store and raises those whose time
 * has come to listeners. Scheduled reads the store once into a cache; sending or cancelling one
 * copies that list, edits the copy and hands it to Store, which writes the store first and the
 * cache after it. DeliverDue works on the same list but removes nothing: an entry stays until it
 * is cancelled, and _raised keeps it from being raised twice in one run.
 */
#include "engine/services/LocalNotificationService.hpp"

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/IPreferenceStore.hpp"
#include "engine/rx/TimerScheduler.hpp"
#include "engine/rx/Timers.hpp"
#include "engine/services/LocalTime.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace engine::services {

LocalNotificationService::LocalNotificationService(device::IPreferenceStore& store,
                                                   std::function<Clock::time_point()> now)
    : Now(std::move(now)),
      _store(store) {
    const auto current = Now();
    for (const LocalNotification& n : Scheduled()) {
        // The strict comparison keeps the first stored entry when two share the earliest time. The
        // intent is a copy, so cancelling the notification later does not clear it.
        if (n.FireTime <= current && (!_launchIntent || n.FireTime < _launchIntent->FireTime)) _launchIntent = n;
    }
    // Without a current timer scheduler no periodic check starts, and the owner has to call
    // StartWatching or DeliverDue later.
    if (TimerScheduler::Current() != nullptr) StartWatching();
}

std::vector<LocalNotification> LocalNotificationService::ReadScheduled(const device::IPreferenceStore& store,
                                                                       std::string* problem) {
    std::vector<LocalNotification> result;
    if (!store.HasKey(ScheduledKey)) return result;
    try {
        const nlohmann::json list = ParseJson(store.GetString(ScheduledKey)); // depth-bounded: outside data
        // One bad entry rejects the whole list: a missing field, a wrong type or a failed check
        // throws, and the handler clears what was read so far.
        for (const auto& item : list) {
            LocalNotification n;
            const nlohmann::json& id = item.at("Id");
            // Read as a 32-bit id only when it is one: 1e20 or 2^40 would not fit (and a float
            // past the range is undefined to convert).
            constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
            constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
            // Parsed integers that are not negative are held as unsigned, so they are compared as
            // such first: 3000000000 is above 2147483647 and is refused. A negative number takes
            // the second branch, where 5.0 is refused too because it is a float.
            const bool fits = id.is_number_unsigned() ? id.get<std::uint64_t>() <= static_cast<std::uint64_t>(high)
                                                      : id.is_number_integer() && id.get<std::int64_t>() >= low &&
                                                            id.get<std::int64_t>() <= high;
            if (!fits) throw std::runtime_error(fmt::format("the id {0} is not a 32-bit whole number", id.dump()));
            n.Id = id.get<std::int32_t>();
            n.Title = item.at("Title").get<std::string>();
            n.Text = item.at("Text").get<std::string>();
            const std::string fireTime = item.at("FireTime").get<std::string>();
            const auto parsed = LocalTime::ParseRoundTrip(fireTime);
            if (!parsed)
                throw std::runtime_error(fmt::format("the fire time '{0}' is not a round-trip date", fireTime));
            n.FireTime = *parsed;
            n.SmallIcon = item.at("SmallIcon").get<std::string>();
            n.LargeIcon = item.at("LargeIcon").get<std::string>();
            n.IntentData = item.at("IntentData").get<std::string>();
            n.ChannelId = item.at("Channel").get<std::string>();
            result.push_back(std::move(n));
        }
    } catch (const std::exception& error) {
        if (problem != nullptr) *problem = error.what();
        result.clear();
    }
    return result;
}

const std::vector<LocalNotification>& LocalNotificationService::Scheduled() const {
    if (_scheduled) return *_scheduled;
    std::string problem;
    // The cache is filled even after a failed read, so the error is logged once and later calls
    // return the empty list.
    _scheduled = ReadScheduled(_store, &problem);
    if (!problem.empty())
        Log::Error("The stored notification schedule ({0}) cannot be read: {1}; it counts as empty", ScheduledKey,
                   problem);
    return *_scheduled;
}

void LocalNotificationService::Store(std::vector<LocalNotification> notifications) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : notifications) {
        // ReadScheduled requires each of these keys through at(), so renaming or dropping one here
        // makes the stored list unreadable. ChannelId is stored as "Channel".
        list.push_back({{"Id", n.Id},
                        {"Title", n.Title},
                        {"Text", n.Text},
                        {"FireTime", LocalTime::FormatRoundTrip(n.FireTime)},
                        {"SmallIcon", n.SmallIcon},
                        {"LargeIcon", n.LargeIcon},
                        {"IntentData", n.IntentData},
                        {"Channel", n.ChannelId}});
    }
    _store.SetString(ScheduledKey, ToJsonCompact(list));
    _store.Save();
    _scheduled = std::move(notifications);
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    for (auto& existing : _channels) {
        // A known Id is replaced in place, so Ids stay unique in the list.
        if (existing.Id == channel.Id) {
            existing = channel;
            return;
        }
    }
    _channels.push_back(channel);
}

std::int32_t LocalNotificationService::SendNotification(LocalNotification notification, const std::string& channelId) {
    const std::int32_t id = _store.GetInt(NextIdKey, 1);
    // After the last id the count starts again at 1 (those scheduled so long ago are gone).
    _store.SetInt(NextIdKey, id == std::numeric_limits<std::int32_t>::max() ? 1 : id + 1);
    // Whatever Id and ChannelId the caller filled in are replaced. The counter set above is saved
    // together with the list, by the Save in Store.
    notification.Id = id;
    notification.ChannelId = channelId;
    auto notifications = Scheduled();
    notifications.push_back(std::move(notification));
    Store(std::move(notifications));
    return id;
}

void LocalNotificationService::CancelNotification(std::int32_t id) {
    auto notifications = Scheduled();
    std::erase_if(notifications, [id](const LocalNotification& n) { return n.Id == id; });
    Store(std::move(notifications));
}

void LocalNotificationService::CancelAllNotifications() {
    // Writes an empty JSON array: the key stays in the store, and the id counter goes on from
    // where it was.
    Store({});
}

void LocalNotificationService::StartWatching() {
    _watch = Timers::Every(
        CheckPeriodSeconds, [this] { DeliverDue(); }, true, TimeKind::Real);
}

void LocalNotificationService::DeliverDue() {
    const auto now = Now();
    // The due entries are copied first, because a listener that sends or cancels makes Store
    // replace the cached list, which would break a loop running over it.
    std::vector<LocalNotification> due;
    for (const auto& n : Scheduled())
        if (n.FireTime <= now) due.push_back(n);
    // A tray shows a notification once: one that nobody removes is not raised again.
    for (const auto& n : due) {
        if (std::find(_raised.begin(), _raised.end(), n.Id) != _raised.end()) continue;
        const auto& list = Scheduled(); // a listener may have cancelled it meanwhile
        if (std::none_of(list.begin(), list.end(), [&n](const LocalNotification& s) { return s.Id == n.Id; })) continue;
        // Marked before the call, so a listener that calls DeliverDue itself does not raise the
        // same entry again.
        _raised.push_back(n.Id);
        OnNotificationReceived.Invoke(n);
    }
}

} // namespace engine::services
