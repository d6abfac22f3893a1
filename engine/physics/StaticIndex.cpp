/*
 * Writes each entry to both the box array and the grid; the grid alone decides whether an id is
 * present, since Remove leaves the old box behind.
 */
#include "engine/physics/StaticIndex.hpp"

#include <stdexcept>

namespace engine::physics {

void StaticIndex::Insert(std::uint32_t id, const Aabb& box) {
    // Inserting id 9 into an empty index makes ten boxes.
    if (id >= _boxes.size()) _boxes.resize(static_cast<std::size_t>(id) + 1);
    _boxes[id] = box;
    _grid.Insert(id, {box.Min.x, box.Min.y}, {box.Max.x, box.Max.y});
}

void StaticIndex::Update(std::uint32_t id, const Aabb& box) {
    if (!Contains(id)) throw std::out_of_range("StaticIndex.Update: unknown id");
    Insert(id, box);
}

const Aabb& StaticIndex::BoxOf(std::uint32_t id) const {
    if (!Contains(id)) throw std::out_of_range("StaticIndex.BoxOf: unknown id");
    return _boxes[id];
}

} // namespace engine::physics
