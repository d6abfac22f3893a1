#pragma once
// Screen-space drawing for the user interface: coloured and textured quads and triangles with a
// clip rectangle, batched. Positions are screen pixels with the origin at the bottom-left
// corner (y up), the cameras' screen convention. Consecutive items with the same texture and
// clip rectangle share one batch (one draw call).
//
// Painters added with RenderSystem::AddOverlay fill the system's list each rendered frame, after
// the cameras have drawn; the list keeps its storage from frame to frame (no allocation in
// steady play). A list can also be filled and inspected on its own (tests).
#include "engine/render/Color.hpp"
#include "engine/render/Texture.hpp"
#include "engine/runtime/Rect.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine::render {

struct Vertex2D {
    glm::vec2 Position{0.0f}; // screen pixels
    glm::vec2 Uv{0.0f}; // (0, 0) bottom-left of the texture
    Color Tint;
};

struct DrawBatch2D {
    TexturePtr Texture; // nullptr: plain colour
    engine::Rect Clip; // screen pixels; only used when Clipped
    bool Clipped = false;
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
};

class DrawList2D {
public:
    // Empties the list, keeping its storage.
    void Clear();

    // What the list holds at one moment, to go back to: a painter whose geometry went stale while
    // it painted (its texture coordinates moved) takes its part back out and paints it again.
    struct Mark {
        std::size_t Vertices = 0, Indices = 0, Batches = 0, Clips = 0;
        std::uint32_t LastBatchIndexCount = 0;
    };
    Mark GetMark() const noexcept;
    // Drops everything added since `mark` (which must come from this list, with nothing cleared
    // since), keeping the storage.
    void RewindTo(const Mark& mark);

    // Items added from now on are clipped to `rect` (intersected with the current clip unless
    // `intersect` is false) until the matching PopClipRect.
    void PushClipRect(const engine::Rect& rect, bool intersect = true);
    // An unmatched pop is ignored.
    void PopClipRect();
    bool HasClipRect() const noexcept { return !_clipStack.empty(); }
    const engine::Rect& CurrentClipRect() const noexcept { return _clipStack.back(); }

    // An axis-aligned rectangle in one colour.
    void AddRect(const engine::Rect& rect, const Color& color);
    // An axis-aligned picture: the part `uv` of `texture` (default the whole picture), tinted.
    void AddImage(const engine::Rect& rect, const TexturePtr& texture, const Color& tint = Color::White(),
                  const engine::Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    // Any quad: corners lower-left, upper-left, upper-right, lower-right (RectTransform's world
    // corner order) with their texture coordinates.
    void AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const Color& tint,
                 const TexturePtr& texture = nullptr);
    // A triangle list (three vertices per triangle; a trailing partial triangle is dropped).
    void AddTriangles(std::span<const Vertex2D> vertices, const TexturePtr& texture = nullptr);

    std::span<const Vertex2D> Vertices() const noexcept { return _vertices; }
    std::span<const std::uint32_t> Indices() const noexcept { return _indices; }
    std::span<const DrawBatch2D> Batches() const noexcept { return {_batches.data(), _batchCount}; }
    bool Empty() const noexcept { return _batchCount == 0; }

private:
    // The batch new geometry goes into: the last one if texture and clip match, else a new one.
    DrawBatch2D& BatchFor(const TexturePtr& texture);

    std::vector<Vertex2D> _vertices;
    std::vector<std::uint32_t> _indices;
    // Batches beyond _batchCount are kept to reuse their storage (texture references dropped).
    std::vector<DrawBatch2D> _batches;
    std::size_t _batchCount = 0;
    std::vector<engine::Rect> _clipStack;
};

} // namespace engine::render
