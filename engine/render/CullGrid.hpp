#pragma once
// A coarse uniform grid over x and y that finds the renderers whose boxes overlap a region
// without visiting the others, so that culling costs what is near the cameras, not what the
// whole level holds. Entries are keyed by small dense ids chosen by the caller. An entry that
// covers too many cells (a wall running up the whole shaft) sits in one list that every query
// visits, so one long object never fills the grid.
#include "engine/render/Bounds.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::render {

class CullGrid {
public:
    explicit CullGrid(float cellSize = 8.0f, int maxCellsPerEntry = 64);

    // Inserting a present id updates it.
    void Insert(std::uint32_t id, const Bounds& box);
    void Remove(std::uint32_t id);
    bool Contains(std::uint32_t id) const noexcept { return id < _entries.size() && _entries[id].Present; }
    std::size_t Size() const noexcept { return _count; }

    // Number of cells a query of this region would visit.
    long long CellsCovered(const glm::vec2& min, const glm::vec2& max) const noexcept;
    // Calls visit(id) once for every entry whose cells overlap the region (a superset of the
    // boxes overlapping it: the caller tests the boxes precisely).
    template <typename Visit>
    void Query(const glm::vec2& min, const glm::vec2& max, Visit&& visit);

private:
    struct Entry {
        int MinX = 0, MinY = 0, MaxX = -1, MaxY = -1;
        std::uint32_t Stamp = 0;
        bool Present = false;
        bool Large = false;
    };
    static long long Key(int x, int y) noexcept { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(y); }
    int Cell(float v) const noexcept;
    void Unlink(std::uint32_t id);

    float _cellSize;
    int _maxCellsPerEntry;
    std::vector<Entry> _entries;
    std::unordered_map<long long, std::vector<std::uint32_t>> _cells;
    std::vector<std::uint32_t> _large;
    std::size_t _count = 0;
    std::uint32_t _stamp = 0;
};

template <typename Visit>
void CullGrid::Query(const glm::vec2& min, const glm::vec2& max, Visit&& visit) {
    if (++_stamp == 0) {  // wrapped: no entry may keep a stamp that looks current
        for (Entry& e : _entries) e.Stamp = 0;
        _stamp = 1;
    }
    for (const std::uint32_t id : _large) visit(id);
    const int x0 = Cell(min.x), x1 = Cell(max.x), y0 = Cell(min.y), y1 = Cell(max.y);
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            auto it = _cells.find(Key(x, y));
            if (it == _cells.end()) continue;
            for (const std::uint32_t id : it->second) {
                Entry& e = _entries[id];
                if (e.Stamp == _stamp) continue;
                e.Stamp = _stamp;
                visit(id);
            }
        }
    }
}

} // namespace engine::render
