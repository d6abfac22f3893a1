/*
 * Holds a texture's CPU pixels and records what has to be uploaded again. A deferred texture moves
 * between two states: while _fill is set its pixels are still owed, and while _painter is set they
 * exist and are exactly the fill's work. Update, Clear and Resize paint owed pixels before
 * changing them, drop _painter, then raise _version and widen _dirty. ReleasePaintedPixels returns
 * to the owed state once _dirty is empty.
 */
#include "engine/render/Texture.hpp"

#include "engine/render/detail/GpuResources.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine::render {

namespace {
// Textures are only made through Create; this lets make_shared reach the protected constructor.
struct PixelTexture final : Texture {
    PixelTexture(int width, int height, TextureFilter filter, TextureFormat format = TextureFormat::Rgba8)
        : Texture(width, height, filter, true, format) {}
};
} // namespace

Texture::Texture(int width, int height, TextureFilter filter, bool keepPixels, TextureFormat format)
    : _id(detail::NextResourceId()),
      _width(width),
      _height(height),
      _filter(filter),
      _format(format) {
    // Checked before the casts below, where a negative size would wrap to a huge count.
    if (width <= 0 || height <= 0) throw std::invalid_argument("width and height must be positive");
    if (keepPixels)
        _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                           static_cast<std::size_t>(BytesPerPixel()),
                       0);
    // The whole picture starts out dirty, so the first upload covers all of it.
    _dirty = {0, 0, width, height};
}

Texture::~Texture() {
    detail::ReleaseResource(_id);
}

TexturePtr Texture::Create(int width, int height, std::span<const std::uint8_t> rgba, TextureFilter filter) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("width and height must be positive");
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    if (!rgba.empty() && rgba.size() != expected)
        throw std::invalid_argument("rgba must hold width * height * 4 bytes");
    auto texture = std::make_shared<PixelTexture>(width, height, filter);
    // With no input the zeroes from the constructor remain, which is the transparent picture.
    if (!rgba.empty()) std::memcpy(texture->_pixels.data(), rgba.data(), expected);
    return texture;
}

TexturePtr Texture::CreateBlank(int width, int height, TextureFormat format, TextureFilter filter) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("width and height must be positive");
    return std::make_shared<PixelTexture>(width, height, filter, format);
}

TexturePtr Texture::CreateDeferred(int width, int height, TextureFormat format, PixelFill fill, TextureFilter filter) {
    if (!fill) throw std::invalid_argument("fill must not be empty");
    // CreateBlank checks the size and allocates the pixels for a moment; swapping with an empty
    // vector frees that storage, which clear() would keep.
    TexturePtr texture = CreateBlank(width, height, format, filter);
    // The blank pixels go again until they are needed.
    std::vector<std::uint8_t>().swap(texture->_pixels);
    texture->_fill = std::move(fill);
    return texture;
}

void Texture::Paint() const {
    _painter = std::move(_fill);
    // A moved-from std::function has an unspecified state, so it is emptied by hand. This comes
    // before the painter runs, so a nested Pixels() call does not paint again.
    _fill = nullptr;
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) *
                       static_cast<std::size_t>(BytesPerPixel()),
                   0);
    _painter(_pixels);
}

bool Texture::ReleasePaintedPixels() {
    // Refuses when there is no fill to repaint from, when the pixels are already owed, or while a
    // changed region still waits for upload. The fill can run again after a release, so it must
    // paint the same picture each time.
    if (!_painter || _fill || _dirty.Width != 0) return false;
    std::vector<std::uint8_t>().swap(_pixels);
    _fill = std::move(_painter);
    _painter = nullptr;
    return true;
}

TexturePtr Texture::Solid(std::uint32_t rgba) {
    // Shifts pick the channels whatever the machine's byte order: 0xFF8000FF gives 255, 128, 0,
    // 255.
    const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                                   static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    return Create(1, 1, pixel, TextureFilter::Nearest);
}

void Texture::SetFilter(TextureFilter filter) noexcept {
    if (_filter == filter) return;
    _filter = filter;
    ++_version;
    _dirty = {0, 0, _width, _height};
}

void Texture::Update(int x, int y, int width, int height, std::span<const std::uint8_t> pixels) {
    if (IsRenderTarget()) throw std::invalid_argument("Texture.Update: a render texture has no CPU pixels");
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > _width || y + height > _height)
        throw std::invalid_argument("Texture.Update: the region must lie inside the texture");
    const auto bpp = static_cast<std::size_t>(BytesPerPixel());
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bpp;
    if (pixels.size() != rowBytes * static_cast<std::size_t>(height))
        throw std::invalid_argument(
            fmt::format("Texture.Update: the pixels must hold width * height * {0} bytes", bpp));
    // The region replaces only part of the picture, so the rest must be painted first.
    if (_fill) Paint();
    // The fill can no longer reproduce these pixels, so they must not be released from here on.
    _painter = nullptr;
    for (int row = 0; row < height; ++row) {
        // The target offset is counted in pixels, then scaled: in an 8 pixel wide Rgba8 texture, x
        // 2 and y 3 start at byte (3 * 8 + 2) * 4 = 104.
        std::memcpy(_pixels.data() + (static_cast<std::size_t>(y + row) * static_cast<std::size_t>(_width) +
                                      static_cast<std::size_t>(x)) *
                                         bpp,
                    pixels.data() + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    }
    ++_version;
    // Zero width means nothing is waiting. Otherwise the region grows to the box around both
    // changes: {0, 0, 4, 4} joined with {10, 2, 2, 6} becomes {0, 0, 12, 8}.
    if (_dirty.Width == 0) {
        _dirty = {x, y, width, height};
    } else {
        const int x0 = std::min(_dirty.X, x), y0 = std::min(_dirty.Y, y);
        const int x1 = std::max(_dirty.X + _dirty.Width, x + width),
                  y1 = std::max(_dirty.Y + _dirty.Height, y + height);
        _dirty = {x0, y0, x1 - x0, y1 - y0};
    }
}

void Texture::Clear() {
    if (IsRenderTarget()) return;
    // Gives _pixels its full size again; a _fill left pending would bring the picture back later.
    if (_fill) Paint();
    _painter = nullptr;
    std::fill(_pixels.begin(), _pixels.end(), std::uint8_t{0});
    ++_version;
    _dirty = {0, 0, _width, _height};
}

void Texture::Resize(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("width and height must be positive");
    if (width == _width && height == _height) return;
    // Must run before _width and _height change, because Paint sizes the buffer from them.
    if (_fill) Paint();
    _painter = nullptr;
    if (!IsRenderTarget()) {
        const auto bpp = static_cast<std::size_t>(BytesPerPixel());
        std::vector<std::uint8_t> resized(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bpp, 0);
        // Copies just the overlap: going from 4 x 4 to 6 x 2 takes 4 pixels from each of 2 rows
        // and leaves the 2 new columns zero.
        const std::size_t rowBytes = static_cast<std::size_t>(std::min(width, _width)) * bpp;
        for (int row = 0; row < std::min(height, _height); ++row)
            std::memcpy(resized.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * bpp,
                        _pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(_width) * bpp,
                        rowBytes);
        _pixels = std::move(resized);
    }
    _width = width;
    _height = height;
    ++_version;
    _dirty = {0, 0, _width, _height};
}

} // namespace engine::render
