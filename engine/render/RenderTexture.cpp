/*
 * Creates shared render textures with linear filtering; the size goes straight to the Texture base
 * class.
 */
#include "engine/render/RenderTexture.hpp"

namespace engine::render {

RenderTexture::RenderTexture(int width, int height) : Texture(width, height, TextureFilter::Linear, false) {}

RenderTexturePtr RenderTexture::Create(int width, int height) {
    return std::make_shared<RenderTexture>(width, height);
}

} // namespace engine::render
