#pragma once
// The role of the analytics manager as the framework sees it: state-machine mediators and their states
// receive it by injection (see ServiceRole.hpp). The game's class derives from it and binds
// itself under it in the project context.
#include "core/ServiceRole.hpp"

namespace zem::core {

class IAnalyticsManager : public ServiceRole<IAnalyticsManager> {};

} // namespace zem::core
