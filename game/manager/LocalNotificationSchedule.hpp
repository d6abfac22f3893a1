#pragma once
// LocalNotificationSchedule: the device's local notifications as this game keeps them without a
// platform service: the scheduled notifications of the app, kept in the preference store (key
// "notifications.scheduled", a JSON list; the next identifier under "notifications.nextId"), so a
// later run and the app's listing see what an earlier run scheduled. Channels are registered per
// run. Main thread only.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::device {
class IPreferenceStore;
} // namespace engine::device

namespace zem::quellar::manager {

class LocalNotificationSchedule {
public:
    struct Channel {
        std::string Id;
        std::string Name;
        std::string Importance;
        std::string Description;
    };
    struct Notification {
        int32_t Id = 0;
        std::string Title;
        std::string Text;
        // Local time in the round-trip form ("2024-03-05T14:07:00.0000000+01:00").
        std::string FireTime;
        std::string SmallIcon;
        std::string LargeIcon;
        std::string IntentData;
        std::string ChannelId;
    };

    static constexpr const char* ScheduledKey = "notifications.scheduled";
    static constexpr const char* NextIdKey = "notifications.nextId";

    explicit LocalNotificationSchedule(engine::device::IPreferenceStore& store);

    void RegisterChannel(Channel channel);
    const std::vector<Channel>& Channels() const noexcept { return _channels; }

    // Schedules `notification` (its Id is ignored) and returns the identifier given to it.
    int32_t Schedule(Notification notification);
    void Cancel(int32_t id);
    void CancelAll();
    // What is scheduled, in scheduling order. A stored list that cannot be read counts as empty
    // (with an error line). Read from the store once, then kept in step with every change.
    const std::vector<Notification>& Scheduled() const;
    // The scheduled notifications whose fire time is not after `now` (they have arrived).
    std::vector<Notification> Due(std::chrono::system_clock::time_point now) const;

private:
    void Store(std::vector<Notification> notifications);

    engine::device::IPreferenceStore& _store;
    mutable std::optional<std::vector<Notification>> _scheduled;
    std::vector<Channel> _channels;
};

} // namespace zem::quellar::manager
