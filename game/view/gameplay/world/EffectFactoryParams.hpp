#pragma once
#include "core/assets/FactoryObjectParams.hpp"

#include <glm/vec3.hpp>

namespace zem::quellar::view {

// Spawn parameters of an effect: the world position it plays at.
struct EffectFactoryParams : zem::core::assets::FactoryObjectParams {
    EffectFactoryParams() = default;
    explicit EffectFactoryParams(const glm::vec3& position) : Position(position) {}

    glm::vec3 Position{0.0f};
};

} // namespace zem::quellar::view
