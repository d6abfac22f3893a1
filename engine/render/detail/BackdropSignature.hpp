#pragma once
// What a camera's backdrop shows, kept so that its picture is made again only when that changes:
// the viewport's size, the background colour and, for each part in drawing order, its mesh (and
// the mesh's version), what its material draws and where it lands in clip space. Parts that are
// lit or have a rim also keep their orientation in the world, since the key light is fixed there.
// Placements are compared within a small tolerance: a part fixed to a moving view, recomputed from
// the camera every frame, differs in its last bits from frame to frame, far below a pixel; the
// comparison is always with the placement the picture was made with, so a slow drift still counts
// once it adds up. Steady frames allocate nothing (both part lists keep their storage).
#include "engine/render/Color.hpp"
#include "engine/render/IRenderBackend.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine::render::detail {

class BackdropSignature {
public:
    // Largest difference of a clip-space matrix entry (or of a lit part's orientation entry) that
    // still counts as the same placement: at most a twentieth of a pixel on a 1000-pixel view.
    static constexpr float Tolerance = 1e-4f;

    // True when `draws`, seen through `pass`, show something else than at the last call that
    // returned true (or than nothing, before the first); then they are kept as the new state.
    bool Update(const RenderPass& pass, std::span<const MeshDraw> draws);

private:
    struct Part {
        std::uint64_t Mesh = 0, MeshVersion = 0;
        glm::mat4 Clip{1.0f};
        glm::mat3 Orientation{0.0f}; // zero for a part with neither light nor rim
        Color Base, Emission, Fresnel;
        float FresnelPower = 0.0f, FresnelIntensity = 0.0f, Lighting = 0.0f;
        bool Transparent = false;
    };
    static bool Same(const Part& a, const Part& b);

    std::vector<Part> _parts, _next;
    int _width = -1, _height = -1;
    Color _background;
};

} // namespace engine::render::detail
