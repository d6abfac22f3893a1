#pragma once
// NotificationsManager: brings lapsed players back with local reminders. At every start the boot
// cancels what was scheduled before and schedules three reminders, one week, two weeks and one
// calendar month ahead; the channel they use is registered on the manager's first frame. A
// reminder that arrives while the game runs (checked every DeliveryCheckSeconds of real time) is
// logged and removed at once. A component on its own object of the project's holder scene, alive
// for the run.
#include "engine/runtime/Component.hpp"
#include "engine/rx/Subscription.hpp"
#include "game/manager/LocalNotificationSchedule.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine::device {
class IPreferenceStore;
} // namespace engine::device

namespace zem::quellar::manager {

class NotificationsManager final : public engine::Component {
public:
    using Clock = std::chrono::system_clock;

    static constexpr const char* ReminderTitle = "Lets Play Again.";
    static constexpr const char* ReminderText = "Hey Saviour, We are missing you. Come save the Universe from the Dark.";
    static constexpr float DeliveryCheckSeconds = 30.0f;

    void Construct(engine::device::IPreferenceStore& store);

    // Registers the "game_play_channel" channel and starts watching for arriving reminders.
    void Start() override;
    void OnDestroy() override;

    // Cancels every notification of the app, then schedules "OneWeek" (now + 7 days), "TwoWeek"
    // (now + 14 days) and "OneMonth" (now + one calendar month, the day clamped to that month).
    void ResetNotificationsSchedule();
    // Schedules one notification and stores its identifier as an integer under `notificationName`.
    void ScheduleNotification(const std::string& notificationName, const std::string& title,
                              const std::string& text, Clock::time_point time);
    void SchedulePlayRequestNotification(const std::string& notificationName, Clock::time_point time);

    // Delivers the reminders whose time has come: each is logged ("Notification received : ...")
    // and cancelled, so it does not stay in the tray while the game is open.
    void DeliverDueNotifications();
    void OnNotificationReceived(const LocalNotificationSchedule::Notification& notification);

    // The same day of the next month in local time (clamped to its last day), same time of day.
    static Clock::time_point AddOneMonth(Clock::time_point time);

    // The device clock; tests replace it.
    std::function<Clock::time_point()> Now = [] { return Clock::now(); };

    LocalNotificationSchedule& Schedule();

private:
    engine::device::IPreferenceStore* _store = nullptr;
    std::unique_ptr<LocalNotificationSchedule> _schedule;
    engine::Subscription _deliveryCheck;
};

} // namespace zem::quellar::manager
