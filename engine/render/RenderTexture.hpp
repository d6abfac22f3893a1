#pragma once
// A texture that cameras draw into (Camera::SetTargetTexture) and that pictures show (a
// DrawList2D image, a UI picture). It has a colour picture and a depth buffer on the GPU; with
// the null backend it only keeps its size.
#include "engine/render/Texture.hpp"

#include <memory>

namespace engine::render {

class RenderTexture;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

class RenderTexture final : public Texture {
public:
    // Throws std::invalid_argument (naming "width") for a size that is not positive.
    static RenderTexturePtr Create(int width, int height);

    bool IsRenderTarget() const noexcept override { return true; }

    // Frames in which a camera drew into it (0: never drawn, so it shows transparent).
    std::uint64_t DrawCount() const noexcept { return _drawCount; }
    void MarkDrawn() noexcept { ++_drawCount; }

    RenderTexture(int width, int height);

private:
    std::uint64_t _drawCount = 0;
};

} // namespace engine::render
