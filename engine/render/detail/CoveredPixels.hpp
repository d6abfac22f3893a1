#pragma once
// Estimates of the pixels a draw covers, for the backends' frame counters (BackendFrameStats::
// PixelsBlended). Cheap enough to run every frame: a walk over the overlay's triangles and one
// projected box per transparent mesh.
#include "engine/render/DrawList2D.hpp"
#include "engine/render/IRenderBackend.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>

namespace engine::render::detail {

// The overlay's triangles in `batch`, each cut to the batch's clip rectangle and the screen by
// the share of its bounding box that stays inside.
std::uint64_t OverlayPixels(const DrawList2D& list, const DrawBatch2D& batch, int screenWidth, int screenHeight);
// The box `local` placed by `model` and seen through `viewProj`, as a rectangle on a viewport
// of `width` x `height` pixels (cut to it).
std::uint64_t ProjectedBoxPixels(const glm::mat4& viewProj, const glm::mat4& model, const glm::vec3& center,
                                 const glm::vec3& extents, int width, int height);
// Camera-facing particle quads of `size` world units under `projection` (orthographic or not)
// on a viewport of `width` x `height` pixels.
std::uint64_t ParticlePixels(std::span<const ParticleInstance> particles, const glm::mat4& view,
                             const glm::mat4& projection, int width, int height);

} // namespace engine::render::detail
