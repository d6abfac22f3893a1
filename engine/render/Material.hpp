#pragma once
// How a surface looks in the one shader family: a base colour lit by a soft key light, an
// emission added on top (the glow of an element), and a fresnel rim that brightens the edges
// facing away from the viewer. Transparent materials are blended with their colour's alpha and
// drawn after the opaque ones, back to front. Materials are shared between renderers through
// MaterialPtr ("shared materials"); MeshRenderer::GetMaterial makes a renderer its own copy.
#include "engine/render/Color.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace engine::render {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    std::string Name = "Material";
    Color BaseColor = Color::White();
    // Added to the lit colour; its alpha is unused.
    Color Emission = Color::Black();
    // Rim light: colour x intensity x (1 - |n . v|)^power.
    Color FresnelColor = Color::White();
    float FresnelPower = 3.0f;
    float FresnelIntensity = 0.0f;
    // A soft camera-facing glow behind the object, HaloScale times its size, added to what lies
    // behind it (alpha 0: none). Objects more than 2.5 times as long as wide get none.
    Color HaloColor = Color::Clear();
    float HaloScale = 1.7f;
    // 0: flat colour (no key light); 1: fully lit.
    float Lighting = 1.0f;
    bool Transparent = false;
    // Draw order within the opaque or transparent group (lower first).
    std::int32_t RenderQueue = 0;

    static MaterialPtr Create(std::string name, const Color& baseColor);
    // A glowing look: the base colour, a matching emission, rim and halo (the element materials).
    static MaterialPtr Glowing(std::string name, const Color& color, float emission = 0.35f, float fresnel = 1.2f);
    MaterialPtr Clone() const;
};

} // namespace engine::render
