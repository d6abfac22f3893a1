/*
 * Collects 2D geometry into one vertex array and one index array, cut into batches that each cover
 * a run of indices sharing a texture and clip rectangle. The Add functions ask BatchFor for the
 * batch to extend, then append vertices and indices and raise that batch's count. Drawing order is
 * the order of the calls, so only the last batch can be extended. A mark records the array sizes,
 * so that RewindTo can drop what was added after it.
 */
#include "engine/render/DrawList2D.hpp"

#include <algorithm>

namespace engine::render {

namespace {
engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
    const float x1 = std::min(a.X + a.Width, b.X + b.Width), y1 = std::min(a.Y + a.Height, b.Y + b.Height);
    // Rectangles that do not meet would give a negative size, so it is held at zero: spans 0 to 10
    // and 20 to 25 give x 20 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
} // namespace

void DrawList2D::Clear() {
    _vertices.clear();
    _indices.clear();
    // Batch slots stay allocated for reuse, so their textures must be released here or the list
    // would keep them alive.
    for (std::size_t i = 0; i < _batchCount; ++i) _batches[i].Texture.reset();
    _batchCount = 0;
    _clipStack.clear();
}

DrawList2D::Mark DrawList2D::GetMark() const noexcept {
    // The last batch's index count is saved as well, because later geometry can grow that batch
    // without changing the number of batches.
    return {_vertices.size(), _indices.size(), _batchCount, _clipStack.size(),
            _batchCount > 0 ? _batches[_batchCount - 1].IndexCount : 0u};
}

void DrawList2D::RewindTo(const Mark& mark) {
    _vertices.resize(std::min(mark.Vertices, _vertices.size()));
    _indices.resize(std::min(mark.Indices, _indices.size()));
    for (std::size_t i = mark.Batches; i < _batchCount; ++i) _batches[i].Texture.reset();
    _batchCount = std::min(mark.Batches, _batchCount);
    // Geometry added since may have gone into the batch that was last at the mark.
    if (_batchCount > 0) _batches[_batchCount - 1].IndexCount = mark.LastBatchIndexCount;
    _clipStack.resize(std::min(mark.Clips, _clipStack.size()));
}

void DrawList2D::PushClipRect(const engine::Rect& rect, bool intersect) {
    // Intersecting with the top of the stack is enough to keep a nested clip inside its parents,
    // as the top already includes the limits it was pushed with.
    _clipStack.push_back(intersect && !_clipStack.empty() ? Intersect(_clipStack.back(), rect) : rect);
}

void DrawList2D::PopClipRect() {
    if (!_clipStack.empty()) _clipStack.pop_back();
}

DrawBatch2D& DrawList2D::BatchFor(const TexturePtr& texture) {
    const bool clipped = !_clipStack.empty();
    if (_batchCount > 0) {
        DrawBatch2D& last = _batches[_batchCount - 1];
        // Untextured shapes share a null texture and so merge with each other; the stored clip is
        // compared only when clipping is on.
        if (last.Texture == texture && last.Clipped == clipped && (!clipped || last.Clip == _clipStack.back()))
            return last;
    }
    if (_batchCount == _batches.size()) _batches.emplace_back();
    DrawBatch2D& batch = _batches[_batchCount++];
    batch.Texture = texture;
    batch.Clipped = clipped;
    batch.Clip = clipped ? _clipStack.back() : engine::Rect{};
    // The batch starts at the current end of the index array, so callers must get their batch
    // before appending indices.
    batch.FirstIndex = static_cast<std::uint32_t>(_indices.size());
    batch.IndexCount = 0;
    return batch;
}

void DrawList2D::AddRect(const engine::Rect& rect, const Color& color) {
    AddImage(rect, nullptr, color);
}

void DrawList2D::AddImage(const engine::Rect& rect, const TexturePtr& texture, const Color& tint,
                          const engine::Rect& uv) {
    const glm::vec2 corners[4] = {{rect.X, rect.Y},
                                  {rect.X, rect.Y + rect.Height},
                                  {rect.X + rect.Width, rect.Y + rect.Height},
                                  {rect.X + rect.Width, rect.Y}};
    const glm::vec2 uvs[4] = {
        {uv.X, uv.Y}, {uv.X, uv.Y + uv.Height}, {uv.X + uv.Width, uv.Y + uv.Height}, {uv.X + uv.Width, uv.Y}};
    AddQuad(corners, uvs, tint, texture);
}

void DrawList2D::AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const Color& tint,
                         const TexturePtr& texture) {
    DrawBatch2D& batch = BatchFor(texture);
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    for (int i = 0; i < 4; ++i) _vertices.push_back({corners[i], uvs[i], tint});
    // Two triangles share the diagonal from corner 0 to corner 2, so corners must be given in
    // order around the quad. With base 8 the indices are 8, 9, 10 and 8, 10, 11.
    const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    _indices.insert(_indices.end(), quad, quad + 6);
    batch.IndexCount += 6;
}

void DrawList2D::AddTriangles(std::span<const Vertex2D> vertices, const TexturePtr& texture) {
    // Leftover vertices that do not complete a triangle are dropped: 8 vertices become 6.
    // Returning on zero avoids opening an empty batch.
    const std::size_t count = vertices.size() - vertices.size() % 3;
    if (count == 0) return;
    DrawBatch2D& batch = BatchFor(texture);
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::uint32_t i = 0; i < count; ++i) _indices.push_back(base + i);
    batch.IndexCount += static_cast<std::uint32_t>(count);
}

} // namespace engine::render
