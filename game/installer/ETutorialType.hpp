#pragma once
#include <cstdint>

namespace zem::quellar::installer {

// The tutorial steps a first-time player is taught.
enum class ETutorialType : int32_t {
    None = -1,
    LearnToSwipe = 0,
    Damage = 1,
    DarkDeath = 2,
    SwitchElement = 3,
    JumpInAir = 4,
};

} // namespace zem::quellar::installer
