/*
 * Builds shared materials from a few inputs: a plain one, a glowing look worked out from a single
 * colour, or a separate copy.
 */
#include "engine/render/Material.hpp"

#include <algorithm>

namespace engine::render {

MaterialPtr Material::Create(std::string name, const Color& baseColor) {
    auto material = std::make_shared<Material>();
    material->Name = std::move(name);
    material->BaseColor = baseColor;
    return material;
}

MaterialPtr Material::Glowing(std::string name, const Color& color, float emission, float fresnel) {
    auto material = Create(std::move(name), color);
    material->Emission = Color(color.r * emission, color.g * emission, color.b * emission, 1.0f);
    material->FresnelColor = Color::Lerp(color, Color::White(), 0.5f);
    material->FresnelIntensity = fresnel;
    material->FresnelPower = 2.5f;
    // The halo follows the rim strength but stops at alpha 0.35: a `fresnel` of 0.5 gives 0.175,
    // while 1.2 still gives 0.35.
    material->HaloColor = Color(color.r, color.g, color.b, 0.35f * std::min(1.0f, fresnel));
    return material;
}

MaterialPtr Material::Clone() const {
    return std::make_shared<Material>(*this);
}

} // namespace engine::render
