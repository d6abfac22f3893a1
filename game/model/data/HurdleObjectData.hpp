#pragma once
#include "game/model/data/EHurdleType.hpp"
#include "game/model/data/SceneObjectData.hpp"

#include <cstdint>

namespace zem::quellar::model::data {

// A hurdle across the shaft. x is 0 for ZigZag, -WallDistance for ArrowLR and +WallDistance for
// ArrowRL; y is a whole number. HurdleLevel is 0 in generated hurdles and read by nothing.
struct HurdleObjectData : SceneObjectData {
    EHurdleType HurdleType = EHurdleType::ZigZag;
    int32_t HurdleLevel = 0;

    bool operator==(const HurdleObjectData&) const = default;
};

} // namespace zem::quellar::model::data
