#pragma once
// The role of the project settings record as the framework sees it: state-machine mediators and their states
// receive it by injection (see ServiceRole.hpp). The game's class derives from it and binds
// itself under it in the project context.
#include "core/ServiceRole.hpp"

namespace zem::core {

class IProjectSettings : public ServiceRole<IProjectSettings> {};

} // namespace zem::core
