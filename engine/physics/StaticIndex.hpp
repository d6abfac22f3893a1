#pragma once
#include "engine/physics/Aabb.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::physics {

// Coarse uniform grid over x and y that finds the static colliders near a region without
// visiting the others. Ids are small dense integers chosen by the caller (the world uses its
// collider slots). Entries that cover too many cells (long walls) sit in one list that every
// query tests, so a single huge static never inflates the grid.
class StaticIndex {
public:
    explicit StaticIndex(float cellSize = 8.0f, int maxCellsPerEntry = 64);

    void Insert(std::uint32_t id, const Aabb& box);
    void Update(std::uint32_t id, const Aabb& box);
    void Remove(std::uint32_t id);
    bool Contains(std::uint32_t id) const;
    const Aabb& BoxOf(std::uint32_t id) const;
    std::size_t Size() const { return _count; }

    // Calls visit(id) exactly once for every entry whose box overlaps the query box.
    template <typename Visit> void Query(const Aabb& query, Visit&& visit);

private:
    struct Entry {
        Aabb Box;
        int MinX = 0, MinY = 0, MaxX = -1, MaxY = -1; // cell range; empty when Large
        bool Present = false;
        bool Large = false;
        std::uint32_t Stamp = 0;
    };
    struct CellRange {
        int MinX, MinY, MaxX, MaxY;
        long long Count() const { return (long long)(MaxX - MinX + 1) * (MaxY - MinY + 1); }
    };

    CellRange RangeOf(const Aabb& box) const;
    static std::uint64_t Key(int x, int y);
    void Link(std::uint32_t id, Entry& e);
    void Unlink(std::uint32_t id, Entry& e);

    float _cellSize;
    int _maxCellsPerEntry;
    std::vector<Entry> _entries;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> _cells;
    std::vector<std::uint32_t> _large;
    std::size_t _count = 0;
    std::uint32_t _stamp = 0;
    // Cell range ever populated: queries wider than the level (a narrow shaft) skip the rest.
    int _usedMinX = 0, _usedMinY = 0, _usedMaxX = -1, _usedMaxY = -1;
};

template <typename Visit> void StaticIndex::Query(const Aabb& query, Visit&& visit) {
    if (++_stamp == 0) { // wrapped: old stamps could collide with new ones
        for (Entry& e : _entries) e.Stamp = 0;
        _stamp = 1;
    }
    auto consider = [&](std::uint32_t id) {
        Entry& e = _entries[id];
        if (e.Stamp == _stamp) return;
        e.Stamp = _stamp;
        if (e.Box.Overlaps(query)) visit(id);
    };
    for (std::uint32_t id : _large) consider(id);
    CellRange r = RangeOf(query);
    r.MinX = std::max(r.MinX, _usedMinX);
    r.MinY = std::max(r.MinY, _usedMinY);
    r.MaxX = std::min(r.MaxX, _usedMaxX);
    r.MaxY = std::min(r.MaxY, _usedMaxY);
    if (r.MinX > r.MaxX || r.MinY > r.MaxY) return;
    if (r.Count() > static_cast<long long>(_cells.size())) {
        // A query wider than the populated grid: walking the cells that exist is cheaper.
        for (auto& [key, ids] : _cells)
            for (std::uint32_t id : ids) consider(id);
        return;
    }
    for (int y = r.MinY; y <= r.MaxY; ++y) {
        for (int x = r.MinX; x <= r.MaxX; ++x) {
            auto it = _cells.find(Key(x, y));
            if (it == _cells.end()) continue;
            for (std::uint32_t id : it->second) consider(id);
        }
    }
}

} // namespace engine::physics
