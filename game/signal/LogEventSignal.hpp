#pragma once
#include "game/model/data/EAnalyticEvent.hpp"

namespace zem::quellar::installer {

// Asks the analytics manager to log one event (declared in the project context).
struct LogEventSignal {
    manager::EAnalyticEvent EventName = manager::EAnalyticEvent::TutorialBegin;
};

} // namespace zem::quellar::installer
