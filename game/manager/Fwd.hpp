#pragma once
// Forward declarations of the classes of game/manager/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace zem::quellar::manager {

class AdsMediation;
class AnalyticsManager;
class AudioManager;
class NotificationsManager;
class RateTracker;

} // namespace zem::quellar::manager
