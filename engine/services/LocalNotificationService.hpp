#pragma once
// LocalNotificationService: the device's local notifications without a platform tray. The
// scheduled notifications of the app live in the preference store (key "notifications.scheduled",
// a JSON list with local fire times in the round-trip form; the next identifier under
// "notifications.nextId"), so a later run and `quellar3d notifications` see what an earlier run
// scheduled. Channels are registered per run.
//
// Arrival: while the app runs, a notification whose time has come (checked every
// CheckPeriodSeconds of real time, and at StartWatching) is raised through OnNotificationReceived;
// one that came due while the app was closed stands for a reminder the player tapped to come back,
// so the earliest of those is the launch intent (LastNotificationIntent), read when the service is
// made, before anything cancels it.
#include "engine/device/Fwd.hpp"
#include "engine/rx/Subscription.hpp"
#include "engine/services/INotificationService.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace engine::services {

class LocalNotificationService final : public INotificationService {
public:
    using Clock = std::chrono::system_clock;
    static constexpr const char* ScheduledKey = "notifications.scheduled";
    static constexpr const char* NextIdKey = "notifications.nextId";
    static constexpr float CheckPeriodSeconds = 30.0f;

    // `now` is the device clock (tests pass their own).
    explicit LocalNotificationService(
        device::IPreferenceStore& store, std::function<Clock::time_point()> now = [] { return Clock::now(); });

    void RegisterChannel(const NotificationChannel& channel) override;
    std::optional<LocalNotification> LastNotificationIntent() const override { return _launchIntent; }
    void CancelAllNotifications() override;
    std::int32_t SendNotification(LocalNotification notification, const std::string& channelId) override;
    void CancelNotification(std::int32_t id) override;
    std::vector<LocalNotification> ScheduledNotifications() const override { return Scheduled(); }

    // Starts the periodic arrival check on real time (needs the runtime's timers).
    void StartWatching();
    // Raises every scheduled notification whose time is not after now.
    void DeliverDue();

    const std::vector<NotificationChannel>& Channels() const noexcept { return _channels; }
    std::function<Clock::time_point()> Now;

    // What `store` holds, for a reader that has no service (the app's listing). A stored list that
    // cannot be read counts as empty, and `problem` says why.
    static std::vector<LocalNotification> ReadScheduled(const device::IPreferenceStore& store, std::string* problem);

private:
    const std::vector<LocalNotification>& Scheduled() const;
    void Store(std::vector<LocalNotification> notifications);

    device::IPreferenceStore& _store;
    mutable std::optional<std::vector<LocalNotification>> _scheduled;
    std::vector<NotificationChannel> _channels;
    std::optional<LocalNotification> _launchIntent;
    std::vector<std::int32_t> _raised; // arrived and raised once
    Subscription _watch;
};

} // namespace engine::services
