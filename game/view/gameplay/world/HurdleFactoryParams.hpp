#pragma once
#include "core/assets/FactoryObjectParams.hpp"
#include "game/model/data/HurdleObjectData.hpp"

namespace zem::quellar::view {

// Spawn parameters of a hurdle: its record.
struct HurdleFactoryParams : zem::core::assets::FactoryObjectParams {
    HurdleFactoryParams() = default;
    explicit HurdleFactoryParams(const model::data::HurdleObjectData& data) : Data(data) {}

    model::data::HurdleObjectData Data;
};

} // namespace zem::quellar::view
