#pragma once
// Not used by the game yet: it has no skills. Kept, with SkillData, as the record the planned
// skills are to use.
#include <cstdint>

namespace zem::quellar::model::data {

// Skills planned for the game; part of the data model, not used by any operation yet.
enum class ESkillType : int32_t {
    JumpToNearest = 0,
    Heal = 1,
    DestroyNextHurdle = 2,
    JumpInTheAir = 3,
    LongJump = 4,
    CoinsMagnet = 5,
    TransportToNext = 6,
    TimedIndistructable = 7,
    InvisibleFromHurdles = 8,
    PushBackDark = 9,
};

} // namespace zem::quellar::model::data
