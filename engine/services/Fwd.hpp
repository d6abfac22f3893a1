#pragma once
// Forward declarations of the classes of engine/services/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace engine::services {

class IAdsService;
class INotificationService;
struct LocalNotification; // INotificationService.hpp

} // namespace engine::services
