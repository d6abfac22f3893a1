#include "engine/render/Screenshot.hpp"

#include "engine/base/Log.hpp"
#include "engine/render/RenderSystem.hpp"

#include <stb_image_write.h>

#include <vector>

namespace engine::render {

bool Screenshot::SavePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        Log::Error("Screenshot: {0}x{1} pixels do not match {2} bytes", width, height, rgba.size());
        return false;
    }
    // The screen is opaque; blending may have left lower alpha values in the frame buffer.
    std::vector<std::uint8_t> opaque(rgba.begin(), rgba.end());
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    if (stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4) == 0) {
        Log::Error("Screenshot: cannot write {0}", path);
        return false;
    }
    return true;
}

bool Screenshot::Capture(RenderSystem& system, const std::string& path) {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    if (!system.Backend().ReadScreen(width, height, pixels)) return false;
    if (!SavePng(path, width, height, pixels)) return false;
    Log::Info("Screenshot: wrote {0} ({1}x{2})", path, width, height);
    return true;
}

} // namespace engine::render
