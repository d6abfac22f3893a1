#pragma once
// NotificationsManager: brings lapsed players back with local reminders. At every start the boot
// cancels what was scheduled before and schedules three reminders, one week, two weeks and one
// calendar month ahead, each at the same local clock time (also across a daylight-saving change).
// The channel they use is registered on the manager's first frame, where a notification that
// opened the app is logged; one that arrives while the game runs is logged and removed at once.
// A component on its own object of the project's holder scene, alive for the run.
#include "engine/device/Fwd.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/rx/Subscription.hpp"
#include "engine/services/Fwd.hpp"

#include <chrono>
#include <functional>
#include <string>

namespace zem::quellar::manager {

class NotificationsManager final : public engine::Component {
public:
    using Clock = std::chrono::system_clock;

    static constexpr const char* ReminderTitle = "Lets Play Again.";
    static constexpr const char* ReminderText =
        "Hey Saviour, We are missing you. Come save the Universe from the Dark.";

    void Construct(engine::device::IPreferenceStore& store, engine::services::INotificationService& service);

    // Registers the "game_play_channel" channel, logs the notification that opened the app and
    // starts listening for arriving ones.
    void Start() override;
    void OnDestroy() override;

    // Cancels every notification of the app, then schedules "OneWeek" (7 days ahead), "TwoWeek"
    // (14 days) and "OneMonth" (one calendar month, the day clamped to that month's last).
    void ResetNotificationsSchedule();
    // Schedules one notification and stores its identifier as an integer under `notificationName`.
    void ScheduleNotification(const std::string& notificationName, const std::string& title, const std::string& text,
                              Clock::time_point time);
    void SchedulePlayRequestNotification(const std::string& notificationName, Clock::time_point time);

    // The device clock; tests replace it.
    std::function<Clock::time_point()> Now = [] { return Clock::now(); };

    engine::services::INotificationService& Service();

private:
    void OnNotificationReceived(const engine::services::LocalNotification& notification);

    engine::device::IPreferenceStore* _store = nullptr;
    engine::services::INotificationService* _service = nullptr;
    engine::Subscription _received;
};

} // namespace zem::quellar::manager
