#pragma once
// Finds the renderers whose boxes overlap a region of the x-y plane without visiting the others:
// the shared uniform grid, fed with renderers' world bounds. Entries are keyed by small dense ids
// chosen by the caller (the render system's renderer slots); a query returns candidates by cells,
// which the caller tests precisely against its frustum.
#include "engine/base/UniformGrid.hpp"
#include "engine/render/Bounds.hpp"

#include <cstdint>

namespace engine::render {

class CullGrid : public UniformGrid {
public:
    using UniformGrid::Insert;
    using UniformGrid::UniformGrid;

    // Inserting a present id moves it.
    void Insert(std::uint32_t id, const Bounds& box) {
        const glm::vec3 min = box.Min(), max = box.Max();
        Insert(id, glm::vec2(min), glm::vec2(max));
    }
};

} // namespace engine::render
