#pragma once
// Not used by the game yet: the jump limits and the health come from the level, the same for every
// element. Kept as the record of a per-element tuning, should the elements ever differ.
#include <cstdint>

namespace zem::quellar::model::data {

// Per-element tuning planned for the game; part of the data model, read by no operation yet.
struct ElementLevelData {
    int32_t MaxJump = 0;
    int32_t Health = 0;

    bool operator==(const ElementLevelData&) const = default;
};

} // namespace zem::quellar::model::data
