#pragma once
// PNG pictures of the screen: the backend's last frame written with stb_image_write.
#include <cstdint>
#include <span>
#include <string>

namespace engine::render {

class RenderSystem;

class Screenshot {
public:
    // Writes RGBA8 pixels (top row first) as an opaque PNG. False, after an error line with the
    // system's reason, when the file cannot be written whole (a partly written file is removed)
    // or the size does not match.
    static bool SavePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);
    // Writes the screen's last frame. False, after an error line, when the backend makes no
    // pictures (null backend) or nothing was drawn yet.
    static bool Capture(RenderSystem& system, const std::string& path);
    // Writes `bytes` to `path` with every step checked; false after an error line naming the step
    // and the system's reason.
    static bool WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);
};

} // namespace engine::render
