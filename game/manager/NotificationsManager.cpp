/*
 * Schedules reminders to play and clears notifications that arrive while the game runs. Construct
 * must come before Start, which registers the channel and begins listening for arrivals until
 * OnDestroy. ResetNotificationsSchedule wipes the schedule and sets up three reminders; each
 * passes through ScheduleNotification, which sends it to the service and stores the returned
 * identifier in the preference store under the reminder's name.
 */
#include "game/manager/NotificationsManager.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/IPreferenceStore.hpp"
#include "engine/services/INotificationService.hpp"
#include "engine/services/LocalTime.hpp"
#include "game/common/Constants.hpp"
#include "game/common/Utils.hpp"

#include <nlohmann/json.hpp>

namespace engine::services {

// The JSON form of a notification in log lines.
inline void to_json(nlohmann::json& json, const LocalNotification& n) {
    // The JSON library finds this function through the namespace of LocalNotification, so it has
    // to stay in engine::services. The fire time is a time point and is turned into text first.
    json = {{"Id", n.Id},
            {"Title", n.Title},
            {"Text", n.Text},
            {"FireTime", LocalTime::FormatRoundTrip(n.FireTime)},
            {"SmallIcon", n.SmallIcon},
            {"LargeIcon", n.LargeIcon},
            {"IntentData", n.IntentData},
            {"Channel", n.ChannelId}};
}

} // namespace engine::services

namespace zem::quellar::manager {

using engine::services::LocalTime;

void NotificationsManager::Construct(engine::device::IPreferenceStore& store,
                                     engine::services::INotificationService& service) {
    _store = &store;
    _service = &service;
}

engine::services::INotificationService& NotificationsManager::Service() {
    // Construct sets the service and the store together, so passing this check also means that
    // _store can be used in ScheduleNotification.
    if (_service == nullptr)
        throw engine::Error("NotificationsManager has no notification service (Construct was not called)");
    return *_service;
}

void NotificationsManager::Start() {
    auto& service = Service();
    // ScheduleNotification sends under this same channel id, so the two uses must stay in step.
    service.RegisterChannel({view::Constants::NotificationChannelId, "Play Channel", "High", "Play the Game."});
    if (const auto opened = service.LastNotificationIntent())
        engine::Log::Error("Notification: {0}", view::Utils::ToJson(*opened));
    // The listener captures this; keeping the subscription in _received lets OnDestroy end it
    // before the component is gone.
    _received = service.OnNotificationReceived.AddListener(
        [this](const engine::services::LocalNotification& n) { OnNotificationReceived(n); });
}

void NotificationsManager::OnDestroy() {
    _received.Dispose();
}

void NotificationsManager::OnNotificationReceived(const engine::services::LocalNotification& notification) {
    engine::Log::Error(
        "Notification received : {0}\n\n Notification received: \n .Title: {1}\n .Body: {2}\n .Channel: {3}",
        notification.Id, notification.Title, notification.Text, notification.ChannelId);
    // Not left in the tray while the game is open.
    Service().CancelNotification(notification.Id);
}

void NotificationsManager::ResetNotificationsSchedule() {
    // Cancelling first keeps repeated calls from piling up reminders: the three times always count
    // from the latest call. It also drops notifications scheduled under other names.
    Service().CancelAllNotifications();
    // Calendar steps, not 168 hours: across a daylight-saving change the reminder keeps the
    // player's clock time.
    SchedulePlayRequestNotification("OneWeek", LocalTime::AddDays(Now(), 7));
    SchedulePlayRequestNotification("TwoWeek", LocalTime::AddDays(Now(), 14));
    // A calendar month has 28 to 31 days, so this reminder falls after the 14-day one.
    SchedulePlayRequestNotification("OneMonth", LocalTime::AddMonths(Now(), 1));
}

void NotificationsManager::SchedulePlayRequestNotification(const std::string& notificationName,
                                                           Clock::time_point time) {
    ScheduleNotification(notificationName, ReminderTitle, ReminderText, time);
}

void NotificationsManager::ScheduleNotification(const std::string& notificationName, const std::string& title,
                                                const std::string& text, Clock::time_point time) {
    engine::services::LocalNotification notification;
    notification.Title = title;
    notification.Text = text;
    notification.FireTime = time;
    notification.SmallIcon = "icon_1";
    notification.LargeIcon = "icon_2";
    notification.IntentData = "{Data: \"Data\"}";
    const int32_t id = Service().SendNotification(std::move(notification), view::Constants::NotificationChannelId);
    // The name doubles as the preference key, so scheduling again under "OneWeek" overwrites the
    // earlier identifier; it does not cancel the earlier notification.
    _store->SetInt(notificationName, id);
    _store->Save();
}

} // namespace zem::quellar::manager
