#pragma once
#include "engine/base/UniformGrid.hpp"
#include "engine/physics/Aabb.hpp"

#include <cstdint>
#include <vector>

namespace engine::physics {

// Finds the static colliders near a region without visiting the others: the shared uniform grid
// over x and y, with each entry's box kept so that a query answers exactly. Ids are small dense
// integers chosen by the caller (the world uses its collider slots).
class StaticIndex {
public:
    explicit StaticIndex(float cellSize = UniformGrid::DefaultCellSize,
                         int maxCellsPerEntry = UniformGrid::DefaultMaxCellsPerEntry)
        : _grid(cellSize, maxCellsPerEntry) {}

    // Inserting a present id updates it.
    void Insert(std::uint32_t id, const Aabb& box);
    void Update(std::uint32_t id, const Aabb& box);
    void Remove(std::uint32_t id) { _grid.Remove(id); }
    bool Contains(std::uint32_t id) const { return _grid.Contains(id); }
    const Aabb& BoxOf(std::uint32_t id) const;
    std::size_t Size() const { return _grid.Size(); }

    // Calls visit(id) exactly once for every entry whose box overlaps the query box.
    template <typename Visit>
    void Query(const Aabb& query, Visit&& visit) {
        _grid.Query({query.Min.x, query.Min.y}, {query.Max.x, query.Max.y}, [&](std::uint32_t id) {
            if (_boxes[id].Overlaps(query)) visit(id);
        });
    }

private:
    UniformGrid _grid;
    std::vector<Aabb> _boxes;
};

} // namespace engine::physics
