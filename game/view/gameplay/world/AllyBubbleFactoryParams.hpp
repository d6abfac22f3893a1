#pragma once
#include "core/assets/FactoryObjectParams.hpp"
#include "game/model/data/AllyObjectData.hpp"

namespace zem::quellar::view {

// Spawn parameters of an ally: its record and its starting health (the level's BubblesLifetime).
struct AllyBubbleFactoryParams : zem::core::assets::FactoryObjectParams {
    AllyBubbleFactoryParams() = default;
    AllyBubbleFactoryParams(const model::data::AllyObjectData& data, float health) : Data(data), Health(health) {}

    model::data::AllyObjectData Data;
    float Health = 0.0f;
};

} // namespace zem::quellar::view
