#pragma once
#include "game/model/data/ETutorialType.hpp"

#include <vector>

namespace zem::quellar::installer {

// One tutorial step and the height of the shaft at which it starts.
struct TutorialTuple {
    ETutorialType TutorialType = ETutorialType::None;
    float PositionY = 0.0f;
};

// The authored tutorial steps, in authored order.
struct Tutorials {
    std::vector<TutorialTuple> TutorialTuples;
};

} // namespace zem::quellar::installer
