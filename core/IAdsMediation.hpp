#pragma once
// The role of the advertising manager as the framework sees it: state-machine mediators and their states
// receive it by injection (see ServiceRole.hpp). The game's class derives from it and binds
// itself under it in the project context.
#include "core/ServiceRole.hpp"

namespace zem::core {

class IAdsMediation : public ServiceRole<IAdsMediation> {};

} // namespace zem::core
