#pragma once
#include <cstdint>

namespace zem::quellar::model::data {

// Per-element tuning planned for the game; part of the data model, read by no operation yet.
struct ElementLevelData {
    int32_t MaxJump = 0;
    int32_t Health = 0;

    bool operator==(const ElementLevelData&) const = default;
};

} // namespace zem::quellar::model::data
