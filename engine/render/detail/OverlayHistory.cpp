/*
 * Compares a new overlay list with a copy of an earlier one, batch by batch from the front. A
 * batch counts when its key, its indices and the vertices up to its highest index all match. The
 * first mismatch ends the count, so equal batches behind it are not reported. Remember replaces
 * the whole copy, and after Forget the count is 0.
 */
#include "engine/render/detail/OverlayHistory.hpp"

#include <algorithm>
#include <cstring>

namespace engine::render::detail {

OverlayHistory::BatchKey OverlayHistory::KeyOf(const DrawBatch2D& batch) {
    BatchKey key;
    if (batch.Texture) {
        key.Texture = batch.Texture->Id();
        // A render texture's version does not follow what is drawn into it (its passes do).
        key.Version = batch.Texture->IsRenderTarget() ? 0 : batch.Texture->Version();
    }
    key.Clipped = batch.Clipped;
    // An unclipped batch gets an empty rectangle, so leftover Clip values cannot make two equal
    // batches differ.
    key.Clip = batch.Clipped ? batch.Clip : engine::Rect{};
    key.FirstIndex = batch.FirstIndex;
    key.IndexCount = batch.IndexCount;
    return key;
}

std::size_t OverlayHistory::SameLeadingBatches(const DrawList2D& list) const {
    // Eight floats leave no room for padding, whose stray bytes would upset memcmp.
    static_assert(sizeof(Vertex2D) == sizeof(float) * 8, "vertices are compared as plain floats");
    const auto batches = list.Batches();
    const auto indices = list.Indices();
    const auto vertices = list.Vertices();
    // Vertices [0, checked) are known to be the same as the remembered ones.
    std::size_t checked = 0;
    std::size_t same = 0;
    for (; same < batches.size() && same < _batches.size(); ++same) {
        const DrawBatch2D& batch = batches[same];
        if (!(KeyOf(batch) == _batches[same])) break;
        const std::size_t first = batch.FirstIndex, count = batch.IndexCount;
        // The range must fit both lists before memcmp reads either.
        if (first + count > indices.size() || first + count > _indices.size()) break;
        if (count > 0 &&
            std::memcmp(indices.data() + first, _indices.data() + first, count * sizeof(std::uint32_t)) != 0)
            break;
        // The indices are already known to be equal, so one maximum serves both lists.
        std::uint32_t last = 0;
        for (std::size_t i = first; i < first + count; ++i) last = std::max(last, indices[i]);
        const std::size_t end = count > 0 ? std::size_t{last} + 1 : 0;
        // Compares only vertices not yet covered: after a batch using 0 to 3, one using 4 to 7
        // compares just those four. Vertices below the maximum that no batch uses are compared
        // too, which can only shorten the count.
        if (end > checked) {
            if (end > vertices.size() || end > _vertices.size()) break;
            if (std::memcmp(vertices.data() + checked, _vertices.data() + checked,
                            (end - checked) * sizeof(Vertex2D)) != 0)
                break;
            checked = end;
        }
    }
    return same;
}

void OverlayHistory::Remember(const DrawList2D& list) {
    _vertices.assign(list.Vertices().begin(), list.Vertices().end());
    _indices.assign(list.Indices().begin(), list.Indices().end());
    _batches.clear();
    for (const DrawBatch2D& batch : list.Batches()) _batches.push_back(KeyOf(batch));
}

void OverlayHistory::Forget() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
}

} // namespace engine::render::detail
