#pragma once
// ServiceEvent<Args...>: an event of a platform service (an ad loaded, a notification received);
// see engine/rx/ListenerList. A listener may destroy the service while it runs.
#include "engine/rx/ListenerList.hpp"

namespace engine::services {

template <typename... Args>
using ServiceEvent = ListenerList<Args...>;

} // namespace engine::services
