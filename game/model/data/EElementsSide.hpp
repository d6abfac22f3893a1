#pragma once
#include <cstdint>

namespace zem::quellar::model::remote {

// Screen edge at which the element buttons stand. Stored in the player record as 0 or 1.
enum class EElementsSide : int32_t {
    Left = 0,
    Right = 1,
};

} // namespace zem::quellar::model::remote
