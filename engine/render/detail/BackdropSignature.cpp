/*
 * Turns the draws of a pass into a list of parts and tells whether that list, the viewport size or
 * the background differs from what was kept. Update fills _next, compares it with _parts entry by
 * entry through Same, and swaps the two only on a difference. Parts are matched by position, so
 * the same draws in another order count as a change.
 */
#include "engine/render/detail/BackdropSignature.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

#include <cmath>

namespace engine::render::detail {

namespace {

template <int Columns, int Rows>
bool Near(const glm::mat<Columns, Rows, float>& a, const glm::mat<Columns, Rows, float>& b) {
    // The negated <= makes a NaN entry count as different, where a plain > would let it pass as
    // equal.
    for (int c = 0; c < Columns; ++c)
        for (int r = 0; r < Rows; ++r)
            if (!(std::abs(a[c][r] - b[c][r]) <= BackdropSignature::Tolerance)) return false;
    return true;
}

// Exact, unlike Near: colours are copied as the material holds them, with no camera arithmetic to
// disturb their last bits.
bool SameColor(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

bool BackdropSignature::Same(const Part& a, const Part& b) {
    return a.Mesh == b.Mesh && a.MeshVersion == b.MeshVersion && a.Transparent == b.Transparent &&
           a.Lighting == b.Lighting && a.FresnelPower == b.FresnelPower && a.FresnelIntensity == b.FresnelIntensity &&
           SameColor(a.Base, b.Base) && SameColor(a.Emission, b.Emission) && SameColor(a.Fresnel, b.Fresnel) &&
           Near(a.Clip, b.Clip) && Near(a.Orientation, b.Orientation);
}

bool BackdropSignature::Update(const RenderPass& pass, std::span<const MeshDraw> draws) {
    const glm::mat4 viewProjection = pass.Projection * pass.View;
    _next.clear();
    for (const MeshDraw& draw : draws) {
        // A skipped draw leaves no part, so gaining or losing one does not count as a change.
        if (draw.MeshData == nullptr || draw.MaterialData == nullptr) continue;
        const Material& m = *draw.MaterialData;
        Part part;
        part.Mesh = draw.MeshData->Id();
        part.MeshVersion = draw.MeshData->Version();
        part.Clip = viewProjection * draw.Model;
        if (m.Lighting != 0.0f || m.FresnelIntensity != 0.0f) part.Orientation = glm::mat3(draw.Model);
        part.Base = m.BaseColor;
        part.Emission = m.Emission;
        part.Fresnel = m.FresnelColor;
        part.FresnelPower = m.FresnelPower;
        part.FresnelIntensity = m.FresnelIntensity;
        part.Lighting = m.Lighting;
        part.Transparent = m.Transparent;
        _next.push_back(part);
    }
    // The starting size of -1 x -1 matches no real viewport, so the first call reports a change
    // even with no draws.
    bool same = pass.ViewportWidth == _width && pass.ViewportHeight == _height &&
                SameColor(pass.Background, _background) && _next.size() == _parts.size();
    // Runs only when the sizes are equal, which keeps _parts[i] in range.
    for (std::size_t i = 0; same && i < _next.size(); ++i) same = Same(_next[i], _parts[i]);
    if (same) return false;
    _parts.swap(_next);
    _width = pass.ViewportWidth;
    _height = pass.ViewportHeight;
    _background = pass.Background;
    return true;
}

} // namespace engine::render::detail
