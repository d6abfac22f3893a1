#include "engine/physics/StaticIndex.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::physics {

namespace {
int CellOf(float v, float cellSize) {
    // Clamp so that absurd coordinates cannot overflow the cell arithmetic; NaN goes to cell 0
    // (its box overlaps nothing, so it is never found either).
    const float c = std::floor(v / cellSize);
    if (std::isnan(c)) return 0;
    return static_cast<int>(std::clamp(c, -1.0e8f, 1.0e8f));
}
} // namespace

StaticIndex::StaticIndex(float cellSize, int maxCellsPerEntry)
    : _cellSize(cellSize > 0.0f ? cellSize : 8.0f),
      _maxCellsPerEntry(std::max(1, maxCellsPerEntry)) {}

StaticIndex::CellRange StaticIndex::RangeOf(const Aabb& box) const {
    return {CellOf(box.Min.x, _cellSize), CellOf(box.Min.y, _cellSize), CellOf(box.Max.x, _cellSize),
            CellOf(box.Max.y, _cellSize)};
}

std::uint64_t StaticIndex::Key(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(y);
}

void StaticIndex::Link(std::uint32_t id, Entry& e) {
    const CellRange r = RangeOf(e.Box);
    e.Large = r.Count() > _maxCellsPerEntry;
    if (e.Large) {
        _large.push_back(id);
        return;
    }
    e.MinX = r.MinX;
    e.MinY = r.MinY;
    e.MaxX = r.MaxX;
    e.MaxY = r.MaxY;
    if (_usedMinX > _usedMaxX) {
        _usedMinX = r.MinX;
        _usedMinY = r.MinY;
        _usedMaxX = r.MaxX;
        _usedMaxY = r.MaxY;
    } else {
        _usedMinX = std::min(_usedMinX, r.MinX);
        _usedMinY = std::min(_usedMinY, r.MinY);
        _usedMaxX = std::max(_usedMaxX, r.MaxX);
        _usedMaxY = std::max(_usedMaxY, r.MaxY);
    }
    for (int y = r.MinY; y <= r.MaxY; ++y)
        for (int x = r.MinX; x <= r.MaxX; ++x) _cells[Key(x, y)].push_back(id);
}

void StaticIndex::Unlink(std::uint32_t id, Entry& e) {
    auto drop = [id](std::vector<std::uint32_t>& ids) {
        auto it = std::find(ids.begin(), ids.end(), id);
        if (it != ids.end()) {
            *it = ids.back();
            ids.pop_back();
        }
    };
    if (e.Large) {
        drop(_large);
        return;
    }
    // Emptied cells keep their storage: a collider moving back and forth reuses it.
    for (int y = e.MinY; y <= e.MaxY; ++y)
        for (int x = e.MinX; x <= e.MaxX; ++x) {
            auto it = _cells.find(Key(x, y));
            if (it != _cells.end()) drop(it->second);
        }
}

void StaticIndex::Insert(std::uint32_t id, const Aabb& box) {
    if (id >= _entries.size()) _entries.resize(static_cast<std::size_t>(id) + 1);
    Entry& e = _entries[id];
    if (e.Present) {
        Update(id, box);
        return;
    }
    e.Box = box;
    e.Present = true;
    Link(id, e);
    ++_count;
}

void StaticIndex::Update(std::uint32_t id, const Aabb& box) {
    if (!Contains(id)) throw std::out_of_range("StaticIndex::Update: unknown id");
    Entry& e = _entries[id];
    const CellRange r = RangeOf(box);
    const bool large = r.Count() > _maxCellsPerEntry;
    const bool sameCells = large == e.Large &&
                           (large || (r.MinX == e.MinX && r.MinY == e.MinY && r.MaxX == e.MaxX &&
                                      r.MaxY == e.MaxY));
    e.Box = box;
    if (sameCells) return;
    Unlink(id, e);
    Link(id, e);
}

void StaticIndex::Remove(std::uint32_t id) {
    if (!Contains(id)) return;
    Entry& e = _entries[id];
    Unlink(id, e);
    e.Present = false;
    --_count;
}

bool StaticIndex::Contains(std::uint32_t id) const {
    return id < _entries.size() && _entries[id].Present;
}

const Aabb& StaticIndex::BoxOf(std::uint32_t id) const {
    if (!Contains(id)) throw std::out_of_range("StaticIndex::BoxOf: unknown id");
    return _entries[id].Box;
}

} // namespace engine::physics
