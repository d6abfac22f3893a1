/*
 * Decodes a picture file into RGB bytes and looks pixels up by screen point, and probes for OpenGL
 * by making a tiny hidden window that is dropped at once.
 */
#include "tests/support/PngPicture.hpp"

#include "engine/render/sdl/SdlWindowPlatform.hpp"

#include <stb_image.h>

#include <algorithm>
#include <cstddef>

namespace tests {

PngPicture::PngPicture(const std::string& path) {
    // Asking for 3 channels fixes the stride At() relies on, whatever the file holds; `_channels`
    // receives the file's own count. A failed load leaves null, so check Loaded() before reading
    // pixels.
    _pixels = stbi_load(path.c_str(), &_width, &_height, &_channels, 3);
}

PngPicture::~PngPicture() {
    stbi_image_free(_pixels);
}

Rgb PngPicture::At(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    // The file's rows run from the top down: with a height of 960, y = 0 reads row 959.
    y = std::clamp(_height - 1 - y, 0, _height - 1);
    const unsigned char* p =
        _pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 3u;
    return {p[0], p[1], p[2]};
}

Rgb PngPicture::Brightest(int x, int y, int radius) const {
    Rgb best{0, 0, 0};
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (At(x + dx, y + dy).Sum() > best.Sum()) best = At(x + dx, y + dy);
    return best;
}

bool GlContextAvailable(std::string& why) {
    engine::render::WindowOptions options;
    options.Hidden = true;
    options.Width = options.Height = 16;
    return engine::render::SdlWindowPlatform::Create(options, why) != nullptr;
}

} // namespace tests
