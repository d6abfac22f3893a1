#pragma once
// INotificationService: the device's local notifications as the game sees them: channels,
// scheduled notifications with icons and intent data, cancelling, the notification whose tap
// opened the app, and notifications that arrive while the app runs. Main thread only.
#include "engine/services/ServiceEvent.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::services {

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Importance; // "Low", "Default", "High"
    std::string Description;
};

struct LocalNotification {
    std::int32_t Id = 0; // given by the service when scheduled
    std::string Title;
    std::string Text;
    std::chrono::system_clock::time_point FireTime;
    std::string SmallIcon;
    std::string LargeIcon;
    std::string IntentData;
    std::string ChannelId;
};

class INotificationService {
public:
    virtual ~INotificationService() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The notification whose tap opened the app, if it was opened that way.
    virtual std::optional<LocalNotification> LastNotificationIntent() const = 0;
    virtual void CancelAllNotifications() = 0;
    // Schedules `notification` on `channelId` (its Id is ignored) and returns its identifier.
    virtual std::int32_t SendNotification(LocalNotification notification, const std::string& channelId) = 0;
    virtual void CancelNotification(std::int32_t id) = 0;
    // What is scheduled and not yet arrived, in scheduling order.
    virtual std::vector<LocalNotification> ScheduledNotifications() const = 0;

    // A notification that arrived while the app runs.
    ServiceEvent<const LocalNotification&> OnNotificationReceived;
};

} // namespace engine::services
