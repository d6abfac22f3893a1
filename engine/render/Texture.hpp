#pragma once
// A picture the renderer can sample: pixels kept on the CPU and uploaded by the backend on first
// use (and again after a change, only the changed region), so textures can be made before any
// window exists and work the same with the null backend. Pixels are RGBA8, or Alpha8: one byte
// of coverage per pixel, sampled as white with that alpha (a glyph atlas needs no more, at a
// quarter of the memory on both sides of the driver). Pixel rows are given top row first (as images and
// font surfaces come); texture coordinates put (0, 0) at the bottom-left corner of the picture
// and (1, 1) at the top-right, like screen points.
//
// A RenderTexture (RenderTexture.hpp) is a Texture whose pixels a camera draws on the GPU.
// Textures are shared through TexturePtr; main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine::render {

enum class TextureFilter : std::uint8_t { Linear, Nearest };
enum class TextureFormat : std::uint8_t { Rgba8, Alpha8 };

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Texture {
public:
    // A width x height texture; `rgba` holds width * height * 4 bytes (top row first) or is empty
    // for a transparent picture. Throws std::invalid_argument (naming "rgba" or "width") for a
    // wrong pixel count or a size that is not positive.
    static TexturePtr Create(int width, int height, std::span<const std::uint8_t> rgba = {},
                             TextureFilter filter = TextureFilter::Linear);
    // A transparent width x height texture of `format`.
    static TexturePtr CreateBlank(int width, int height, TextureFormat format,
                                  TextureFilter filter = TextureFilter::Linear);
    // A texture whose pixels are made when first needed (the first upload, Pixels() or Update):
    // `fill` gets them transparent and paints them. A run that never draws (headless) never
    // pays for the picture. Throws like CreateBlank, and (naming "fill") for an empty fill.
    using PixelFill = std::function<void(std::span<std::uint8_t> pixels)>;
    static TexturePtr CreateDeferred(int width, int height, TextureFormat format, PixelFill fill,
                                     TextureFilter filter = TextureFilter::Linear);
    // A 1x1 texture of one colour (0xRRGGBBAA).
    static TexturePtr Solid(std::uint32_t rgba);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

    int Width() const noexcept { return _width; }
    int Height() const noexcept { return _height; }
    TextureFilter Filter() const noexcept { return _filter; }
    void SetFilter(TextureFilter filter) noexcept;
    TextureFormat Format() const noexcept { return _format; }
    // 4 for Rgba8, 1 for Alpha8.
    int BytesPerPixel() const noexcept { return _format == TextureFormat::Alpha8 ? 1 : 4; }

    // Replaces a region (x, y from the top-left, in pixels; rows top first) with pixels of the
    // texture's format. Throws std::invalid_argument (naming "region") when the region leaves
    // the texture or the byte count is wrong.
    void Update(int x, int y, int width, int height, std::span<const std::uint8_t> pixels);
    // Makes every pixel transparent, in place (nothing is allocated).
    void Clear();
    // Changes the size, keeping each pixel where it is counted from the top-left corner; new
    // pixels are transparent, pixels beyond a smaller size are dropped. Throws
    // std::invalid_argument (naming "width") for a size that is not positive.
    void Resize(int width, int height);
    // The CPU copy, BytesPerPixel() per pixel (empty for a render texture); a deferred texture
    // paints it now.
    std::span<const std::uint8_t> Pixels() const {
        if (_fill) Paint();
        return _pixels;
    }
    // Whether the pixels exist yet (false only for a deferred texture not yet needed).
    bool HasPixels() const noexcept { return !_fill; }

    virtual bool IsRenderTarget() const noexcept { return false; }

    // Unique for the run; the backend keys its GPU copy by it.
    std::uint64_t Id() const noexcept { return _id; }
    // Grows on every change; the backend re-uploads when it differs from what it has.
    std::uint64_t Version() const noexcept { return _version; }
    // The region changed since the last upload (x, y, w, h from the top-left), or the whole
    // texture; the backend reads it and calls MarkUploaded.
    struct Region {
        int X = 0, Y = 0, Width = 0, Height = 0;
    };
    const Region& DirtyRegion() const noexcept { return _dirty; }
    void MarkUploaded() noexcept { _dirty = {}; }
    // Once the GPU holds the whole picture: a deferred texture whose pixels are still what its
    // fill painted lets them go (they are painted again if anything asks for them), so only the
    // GPU keeps the picture. Other textures keep theirs. Returns whether the pixels went.
    bool ReleasePaintedPixels();

protected:
    Texture(int width, int height, TextureFilter filter, bool keepPixels, TextureFormat format = TextureFormat::Rgba8);

private:
    void Paint() const;

    // A deferred texture's pixels are made once, on the main thread; nothing else changes them
    // behind the caller's back.
    mutable std::vector<std::uint8_t> _pixels;
    mutable PixelFill _fill;
    // A deferred texture's fill, kept after painting while the pixels are still its work (a
    // change through Update, Clear or Resize drops it).
    mutable PixelFill _painter;
    Region _dirty;
    std::uint64_t _id;
    std::uint64_t _version = 1;
    int _width;
    int _height;
    TextureFilter _filter;
    TextureFormat _format;
};

} // namespace engine::render
