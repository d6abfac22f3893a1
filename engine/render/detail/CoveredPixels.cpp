/*
 * Estimates covered pixels from geometry alone, without rasterising. Each function measures areas
 * or rectangles in floating point and drops the fraction only from its final result. There is no
 * depth test, and overlapping triangles or particles are counted once each, so a total can exceed
 * the viewport's own pixel count.
 */
#include "engine/render/detail/CoveredPixels.hpp"

#include <algorithm>
#include <cmath>

namespace engine::render::detail {

std::uint64_t OverlayPixels(const DrawList2D& list, const DrawBatch2D& batch, int screenWidth, int screenHeight) {
    float clipMinX = 0.0f, clipMinY = 0.0f;
    float clipMaxX = static_cast<float>(screenWidth), clipMaxY = static_cast<float>(screenHeight);
    if (batch.Clipped) {
        clipMinX = std::max(clipMinX, batch.Clip.X);
        clipMinY = std::max(clipMinY, batch.Clip.Y);
        clipMaxX = std::min(clipMaxX, batch.Clip.X + batch.Clip.Width);
        clipMaxY = std::min(clipMaxY, batch.Clip.Y + batch.Clip.Height);
    }
    // Covers a clip rectangle that lies off the screen as well as one with no size.
    if (clipMaxX <= clipMinX || clipMaxY <= clipMinY) return 0;
    const auto vertices = list.Vertices();
    const auto indices = list.Indices();
    // Summed in double, since a float total can no longer grow by single pixels past 16,777,216.
    double pixels = 0.0;
    // Cuts a batch that reaches past the index list; the loop's i + 2 < end then drops an
    // incomplete last triangle, so 7 indices give two triangles.
    const std::uint32_t end =
        std::min<std::uint32_t>(batch.FirstIndex + batch.IndexCount, static_cast<std::uint32_t>(indices.size()));
    for (std::uint32_t i = batch.FirstIndex; i + 2 < end; i += 3) {
        const glm::vec2 a = vertices[indices[i]].Position;
        const glm::vec2 b = vertices[indices[i + 1]].Position;
        const glm::vec2 c = vertices[indices[i + 2]].Position;
        // Half the cross product of two edges; the absolute value makes the winding irrelevant.
        const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        if (area <= 0.0f) continue;
        const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
        const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
        const float insideX = std::min(maxX, clipMaxX) - std::max(minX, clipMinX);
        const float insideY = std::min(maxY, clipMaxY) - std::max(minY, clipMinY);
        if (insideX <= 0.0f || insideY <= 0.0f) continue;
        const float box = (maxX - minX) * (maxY - minY);
        // Takes the triangle as spread evenly over its box. One with corners (0,0), (100,0) and
        // (0,100) has area 5000 in a box of 10000; cut at x = 50 it counts 5000 * 5000 / 10000 =
        // 2500, though 3750 is its exact cover there.
        pixels += box > 0.0f ? area * (insideX * insideY) / box : 0.0f;
    }
    return static_cast<std::uint64_t>(pixels);
}

// Projects the eight corners and measures the rectangle around them, which is at least as large as
// the box's outline. The extents are half sizes, measured from the center.
std::uint64_t ProjectedBoxPixels(const glm::mat4& viewProj, const glm::mat4& model, const glm::vec3& center,
                                 const glm::vec3& extents, int width, int height) {
    const glm::mat4 toClip = viewProj * model;
    glm::vec2 low(1e30f), high(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 pick the side on x, y and z: corner 5 gives (1, -1, 1).
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const glm::vec4 clip = toClip * glm::vec4(center + sign * extents, 1.0f);
        // A corner behind the eye: the box may cover anything.
        if (clip.w <= 1e-6f) return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        low = glm::min(low, ndc);
        high = glm::max(high, ndc);
    }
    // A box wholly off the view ends up inverted and counts 0: x from 1.2 to 1.5 becomes low 1.2,
    // high 1.
    low = glm::max(low, glm::vec2(-1.0f));
    high = glm::min(high, glm::vec2(1.0f));
    if (high.x <= low.x || high.y <= low.y) return 0;
    // Normalised coordinates span 2 across the viewport, hence the halves.
    return static_cast<std::uint64_t>((high.x - low.x) * 0.5f * static_cast<float>(width) * (high.y - low.y) * 0.5f *
                                      static_cast<float>(height));
}

std::uint64_t ParticlePixels(std::span<const ParticleInstance> particles, const glm::mat4& view,
                             const glm::mat4& projection, int width, int height) {
    double pixels = 0.0;
    const float halfWidth = 0.5f * static_cast<float>(width), halfHeight = 0.5f * static_cast<float>(height);
    for (const ParticleInstance& p : particles) {
        const glm::vec4 eye = view * glm::vec4(p.Position, 1.0f);
        const float w = (projection * eye).w;
        // Unlike a box corner behind the eye, a particle centred there adds nothing.
        if (w <= 1e-6f) continue;
        // With size 1, projection[0][0] 1.5, w 10 and a width of 800 this is 1 * 1.5 / 10 * 400 =
        // 60 pixels.
        const float across = p.Size * projection[0][0] / w * halfWidth;
        const float up = p.Size * projection[1][1] / w * halfHeight;
        // Caps the size at the viewport's, but does not look at the position: a particle beside
        // the view still counts.
        pixels += std::min(across, 2.0f * halfWidth) * std::min(up, 2.0f * halfHeight);
    }
    return static_cast<std::uint64_t>(pixels);
}

} // namespace engine::render::detail
