/*
 * Holds the list of scheduled notifications in memory and mirrors it as one JSON text in the
 * preference store. Reads go through Scheduled(), which parses the stored text on first use and
 * serves the cached list afterwards. Schedule and Cancel copy that list, change the copy and pass
 * it to Store, which writes the whole list and then replaces the cache. Nothing here shows a
 * notification: Due only compares fire times with the time it is given.
 */
#include "game/manager/LocalNotificationSchedule.hpp"

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/IPreferenceStore.hpp"
#include "game/manager/RateTracker.hpp"

#include <nlohmann/json.hpp>

namespace zem::quellar::manager {

LocalNotificationSchedule::LocalNotificationSchedule(engine::device::IPreferenceStore& store) : _store(store) {}

void LocalNotificationSchedule::RegisterChannel(Channel channel) {
    // A second registration with the same Id replaces the entry in place, so ids stay unique and
    // keep their first position.
    for (auto& existing : _channels) {
        if (existing.Id == channel.Id) {
            existing = std::move(channel);
            return;
        }
    }
    _channels.push_back(std::move(channel));
}

const std::vector<LocalNotificationSchedule::Notification>& LocalNotificationSchedule::Scheduled() const {
    if (_scheduled) return *_scheduled;
    // The cache is filled before anything is read, so a missing key or unreadable text leaves an
    // empty list and is not tried again on the next call.
    std::vector<Notification>& result = _scheduled.emplace();
    if (!_store.HasKey(ScheduledKey)) return result;
    try {
        const nlohmann::json list = nlohmann::json::parse(_store.GetString(ScheduledKey));
        for (const auto& item : list) {
            Notification n;
            n.Id = item.at("Id").get<int32_t>();
            n.Title = item.at("Title").get<std::string>();
            n.Text = item.at("Text").get<std::string>();
            n.FireTime = item.at("FireTime").get<std::string>();
            n.SmallIcon = item.at("SmallIcon").get<std::string>();
            n.LargeIcon = item.at("LargeIcon").get<std::string>();
            n.IntentData = item.at("IntentData").get<std::string>();
            n.ChannelId = item.at("Channel").get<std::string>();
            result.push_back(std::move(n));
        }
    } catch (const std::exception& error) {
        engine::Log::Error("The stored notification schedule cannot be read: {0}", error.what());
        // One bad item discards those read before it as well, so callers see the full list or
        // none. The stored text stays until the next Store overwrites it.
        result.clear();
    }
    return result;
}

void LocalNotificationSchedule::Store(std::vector<Notification> notifications) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : notifications) {
        list.push_back({{"Id", n.Id},
                        {"Title", n.Title},
                        {"Text", n.Text},
                        {"FireTime", n.FireTime},
                        {"SmallIcon", n.SmallIcon},
                        {"LargeIcon", n.LargeIcon},
                        {"IntentData", n.IntentData},
                        {"Channel", n.ChannelId}});
    }
    _store.SetString(ScheduledKey, engine::ToJsonCompact(list));
    _store.Save();
    // Replaced last, so an exception while the text is being built leaves the cached list as it
    // was.
    _scheduled = std::move(notifications);
}

int32_t LocalNotificationSchedule::Schedule(Notification notification) {
    // Identifiers count up from 1 and Cancel does not give them back: after 1, 2, 3 and a
    // cancelled 3, the next is 4.
    const int32_t id = _store.GetInt(NextIdKey, 1);
    _store.SetInt(NextIdKey, id + 1);
    notification.Id = id;
    auto notifications = Scheduled();
    notifications.push_back(std::move(notification));
    Store(std::move(notifications));
    return id;
}

void LocalNotificationSchedule::Cancel(int32_t id) {
    auto notifications = Scheduled();
    std::erase_if(notifications, [id](const Notification& n) { return n.Id == id; });
    Store(std::move(notifications));
}

void LocalNotificationSchedule::CancelAll() { Store({}); }

std::vector<LocalNotificationSchedule::Notification> LocalNotificationSchedule::Due(
    std::chrono::system_clock::time_point now) const {
    std::vector<Notification> due;
    for (const auto& n : Scheduled()) {
        // A FireTime that cannot be parsed is not due. Due removes nothing, so an arrived entry is
        // returned again until it is cancelled.
        const auto fireTime = RateTracker::ParseRoundTrip(n.FireTime);
        if (fireTime && *fireTime <= now) due.push_back(n);
    }
    return due;
}

} // namespace zem::quellar::manager
