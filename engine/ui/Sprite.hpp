#pragma once
// A picture for an Image: a texture, the part of it to show, and a border (in texture pixels:
// left, bottom, right, top) that sliced images keep unstretched. PixelsPerUnit says how many
// texture pixels make one canvas unit for the border.
#include "engine/render/Texture.hpp"
#include "engine/runtime/Rect.hpp"

#include <glm/glm.hpp>

#include <memory>

namespace engine::ui {

struct Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

struct Sprite {
    render::TexturePtr Texture;
    engine::Rect Uv{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 Border{0.0f}; // left, bottom, right, top (texture pixels)
    float PixelsPerUnit = 1.0f;

    // The whole texture (a render texture too) as a sprite without border.
    static SpritePtr FromTexture(render::TexturePtr texture) {
        auto sprite = std::make_shared<Sprite>();
        sprite->Texture = std::move(texture);
        return sprite;
    }
    // Size of the shown part in texture pixels.
    glm::vec2 PixelSize() const noexcept {
        if (!Texture) return glm::vec2(0.0f);
        return {Uv.Width * static_cast<float>(Texture->Width()), Uv.Height * static_cast<float>(Texture->Height())};
    }
};

} // namespace engine::ui
