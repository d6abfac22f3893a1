#include "game/manager/NotificationsManager.hpp"

#include "engine/base/Error.hpp"
#include "engine/base/Log.hpp"
#include "engine/rx/Timers.hpp"
#include "engine/device/IPreferenceStore.hpp"
#include "game/manager/RateTracker.hpp"
#include "game/view/Constants.hpp"

#include <ctime>

namespace zem::quellar::manager {

void NotificationsManager::Construct(engine::device::IPreferenceStore& store) {
    _store = &store;
    _schedule = std::make_unique<LocalNotificationSchedule>(store);
}

LocalNotificationSchedule& NotificationsManager::Schedule() {
    if (!_schedule) throw engine::Error("NotificationsManager has no preference store (Construct was not called)");
    return *_schedule;
}

void NotificationsManager::Start() {
    Schedule().RegisterChannel({view::Constants::NotificationChannelId, "Play Channel", "High", "Play the Game."});
    _deliveryCheck = engine::Timers::Every(DeliveryCheckSeconds, [this] { DeliverDueNotifications(); }, false,
                                           engine::TimeKind::Real);
}

void NotificationsManager::OnDestroy() { _deliveryCheck.Dispose(); }

void NotificationsManager::DeliverDueNotifications() {
    for (const auto& notification : Schedule().Due(Now())) OnNotificationReceived(notification);
}

void NotificationsManager::OnNotificationReceived(const LocalNotificationSchedule::Notification& notification) {
    engine::Log::Error("Notification received : " + std::to_string(notification.Id) + "\n" +
                       "\n Notification received: " + "\n .Title: " + notification.Title + "\n .Body: " +
                       notification.Text + "\n .Channel: " + notification.ChannelId);
    Schedule().Cancel(notification.Id);
}

void NotificationsManager::ResetNotificationsSchedule() {
    Schedule().CancelAll();
    SchedulePlayRequestNotification("OneWeek", Now() + std::chrono::hours(24 * 7));
    SchedulePlayRequestNotification("TwoWeek", Now() + std::chrono::hours(24 * 14));
    SchedulePlayRequestNotification("OneMonth", AddOneMonth(Now()));
}

void NotificationsManager::SchedulePlayRequestNotification(const std::string& notificationName,
                                                           Clock::time_point time) {
    ScheduleNotification(notificationName, ReminderTitle, ReminderText, time);
}

void NotificationsManager::ScheduleNotification(const std::string& notificationName, const std::string& title,
                                                const std::string& text, Clock::time_point time) {
    LocalNotificationSchedule::Notification notification;
    notification.Title = title;
    notification.Text = text;
    notification.FireTime = RateTracker::FormatRoundTrip(time);
    notification.SmallIcon = "icon_1";
    notification.LargeIcon = "icon_2";
    notification.IntentData = "{Data: \"Data\"}";
    notification.ChannelId = view::Constants::NotificationChannelId;
    const int32_t id = Schedule().Schedule(std::move(notification));
    _store->SetInt(notificationName, id);
    _store->Save();
}

NotificationsManager::Clock::time_point NotificationsManager::AddOneMonth(Clock::time_point time) {
    const std::time_t seconds = Clock::to_time_t(time);
    const auto fraction = time - Clock::from_time_t(seconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    int year = local.tm_year + 1900;
    int month = local.tm_mon + 1; // 1..12
    month += 1;
    if (month > 12) {
        month = 1;
        year += 1;
    }
    const unsigned lastDay =
        static_cast<unsigned>((std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                               std::chrono::last)
                                  .day());
    std::tm next = local;
    next.tm_year = year - 1900;
    next.tm_mon = month - 1;
    next.tm_mday = std::min(local.tm_mday, static_cast<int>(lastDay));
    next.tm_isdst = -1; // let the calendar decide daylight saving of the new date
    return Clock::from_time_t(std::mktime(&next)) + fraction;
}

} // namespace zem::quellar::manager
