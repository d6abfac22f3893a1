#include "engine/ui/Font.hpp"

#include "engine/base/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine::ui {

struct Font::SizeFace {
    TTF_Font* Handle = nullptr;
    ~SizeFace() {
        if (Handle != nullptr) TTF_CloseFont(Handle);
    }
};

namespace {

constexpr int Padding = 1;
// A white block in the atlas's top-left corner for plain-colour images.
constexpr int WhiteBlock = 4;

// Shelf packing into the one atlas all fonts share. The atlas starts small and doubles while it
// fills (keeping every glyph where it is in pixels), up to Font::MaxAtlasSize; only a full atlas
// of the largest size starts over.
struct AtlasState {
    render::TexturePtr Texture;
    int Size = Font::InitialAtlasSize;
    std::uint64_t Generation = 0;
    std::uint64_t StartOvers = 0;
    int CursorX = Padding;
    int CursorY = Padding;
    int ShelfHeight = 0;
    std::int64_t LastResetFrame = -1;
    std::int64_t ReportedFrame = -1;

    void Ensure() {
        if (Texture) return;
        Texture =
            render::Texture::CreateBlank(Size, Size, render::TextureFormat::Alpha8, render::TextureFilter::Linear);
        PaintWhite();
    }

    void PaintWhite() {
        static const std::array<std::uint8_t, WhiteBlock* WhiteBlock> white = [] {
            std::array<std::uint8_t, WhiteBlock * WhiteBlock> block{};
            block.fill(255);
            return block;
        }();
        Texture->Update(0, 0, WhiteBlock, WhiteBlock, white);
        CursorX = WhiteBlock + Padding;
        CursorY = Padding;
        ShelfHeight = WhiteBlock;
    }

    // Whether a bitmap of width x height fits at the cursor, on this shelf or a new one.
    bool Fits(int width, int height) const {
        if (CursorX + width + Padding <= Size) return CursorY + height + Padding <= Size;
        return CursorY + ShelfHeight + Padding + height + Padding <= Size && width + 2 * Padding <= Size;
    }

    // Finds room for a width x height bitmap: grows the atlas while it can, and starts it over
    // when it is full at its largest, at most once a frame: when the texts on screen need more
    // than the whole atlas, the glyphs that do not fit are left out (an error line says so)
    // instead of every text being laid out again every frame.
    bool Place(int width, int height, int& x, int& y) {
        Ensure();
        if (width + 2 * Padding > Font::MaxAtlasSize || height + 2 * Padding > Font::MaxAtlasSize) return false;
        while (!Fits(width, height) && Size < Font::MaxAtlasSize) Grow();
        if (CursorX + width + Padding > Size) {
            if (CursorY + ShelfHeight + Padding + height + Padding > Size && !MayReset()) return false;
            CursorX = Padding;
            CursorY += ShelfHeight + Padding;
            ShelfHeight = 0;
        }
        if (CursorY + height + Padding > Size) {
            if (!MayReset()) return false;
            Reset();
        }
        x = CursorX;
        y = CursorY;
        CursorX += width + Padding;
        ShelfHeight = std::max(ShelfHeight, height);
        return true;
    }

    // Doubles the size; glyphs keep their pixels, so only their texture coordinates change.
    void Grow() {
        Size *= 2;
        Texture->Resize(Size, Size);
        ++Generation;
    }

    // One start-over per frame (outside a runtime: always).
    bool MayReset() {
        if (Runtime::Current() == nullptr) return true;
        const std::int64_t frame = Time::FrameCount();
        if (frame != LastResetFrame) return true;
        if (ReportedFrame != frame) {
            ReportedFrame = frame;
            Log::Error("Font atlas full: the texts on screen need more glyphs than it holds; some are left out");
        }
        return false;
    }

    void Reset() {
        LastResetFrame = Runtime::Current() != nullptr ? Time::FrameCount() : -1;
        Texture->Clear();
        PaintWhite();
        ++Generation;
        ++StartOvers;
        Log::Info("Font atlas full: starting over (generation {0})", Generation);
    }
};

AtlasState& Atlas() {
    // Never destroyed: a texture freed during static destruction would report its release to
    // the render layer's bookkeeping, which may already be gone.
    static AtlasState* atlas = new AtlasState;
    return *atlas;
}

bool EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        Log::Error("SDL_ttf could not start: {0}", TTF_GetError());
        return false;
    }
    return true;
}

std::string FontFolder() {
    if (const char* dir = std::getenv("QUELLAR_FONT_DIR"); dir != nullptr && *dir != '\0') return dir;
    return "/usr/share/fonts/truetype/dejavu";
}

std::uint64_t GlyphKey(char32_t codepoint, int pixelSize) {
    return (static_cast<std::uint64_t>(pixelSize) << 32) | static_cast<std::uint64_t>(codepoint);
}

} // namespace

Font::Font(std::string path) : _path(std::move(path)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::Default() {
    static const auto font = std::make_shared<Font>(FontFolder() + "/DejaVuSans.ttf");
    return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
    static const auto font = std::make_shared<Font>(FontFolder() + "/DejaVuSans-Bold.ttf");
    return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    return std::make_shared<Font>(path);
}

const render::TexturePtr& Font::Atlas() {
    AtlasState& atlas = ui::Atlas();
    atlas.Ensure();
    return atlas.Texture;
}

engine::Rect Font::WhiteUv() noexcept {
    // The top-left corner of the white block: with clamping at the edges, linear filtering there
    // reads only the corner texel, at every size the atlas grows to.
    return {0.0f, 1.0f, 0.0f, 0.0f};
}

std::uint64_t Font::Generation() noexcept {
    return ui::Atlas().Generation;
}

std::uint64_t Font::StartOvers() noexcept {
    return ui::Atlas().StartOvers;
}

int Font::AtlasSize() noexcept {
    return ui::Atlas().Size;
}

void Font::SyncWithAtlas() {
    const AtlasState& atlas = ui::Atlas();
    if (_glyphStartOvers != atlas.StartOvers) {
        _glyphs.clear(); // their pictures were wiped when the atlas started over
        _glyphStartOvers = atlas.StartOvers;
        _glyphAtlasSize = atlas.Size;
        return;
    }
    if (_glyphAtlasSize != atlas.Size) {
        // Grown: the pixels stayed, counted from the top-left; only the coordinates scale.
        const float scale = static_cast<float>(_glyphAtlasSize) / static_cast<float>(atlas.Size);
        for (auto& [key, glyph] : _glyphs) {
            if (glyph.Uv.Width == 0.0f) continue;
            const float top = 1.0f - (glyph.Uv.Y + glyph.Uv.Height); // from the top, in old units
            glyph.Uv.X *= scale;
            glyph.Uv.Width *= scale;
            glyph.Uv.Height *= scale;
            glyph.Uv.Y = 1.0f - top * scale - glyph.Uv.Height;
        }
        _glyphAtlasSize = atlas.Size;
    }
}

Font::SizeFace* Font::Face(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, MaxPixelSize);
    auto it = _faces.find(pixelSize);
    if (it != _faces.end()) return it->second->Handle != nullptr ? it->second.get() : nullptr;
    auto face = std::make_unique<SizeFace>();
    if (EnsureTtf()) face->Handle = TTF_OpenFont(_path.c_str(), pixelSize);
    if (face->Handle == nullptr && !_reported) {
        _reported = true;
        Log::Error("Font could not be opened: {0} ({1})", _path, TTF_GetError());
    }
    SizeFace* result = face->Handle != nullptr ? face.get() : nullptr;
    _faces.emplace(pixelSize, std::move(face));
    return result;
}

bool Font::IsLoaded() {
    return Face(16) != nullptr;
}

FontMetrics Font::Metrics(int pixelSize) {
    SizeFace* face = Face(pixelSize);
    if (face == nullptr) return {};
    return {static_cast<float>(TTF_FontAscent(face->Handle)), static_cast<float>(TTF_FontDescent(face->Handle)),
            static_cast<float>(TTF_FontLineSkip(face->Handle))};
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    SizeFace* face = Face(pixelSize);
    if (face == nullptr) return 0.0f;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face->Handle, left, right));
}

const Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    static const Glyph none{};
    pixelSize = std::clamp(pixelSize, 1, MaxPixelSize);
    AtlasState& atlas = ui::Atlas();
    SyncWithAtlas();
    const std::uint64_t key = GlyphKey(codepoint, pixelSize);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;

    SizeFace* face = Face(pixelSize);
    if (face == nullptr) return none;
    Glyph glyph;
    glyph.Valid = TTF_GlyphIsProvided32(face->Handle, codepoint) != 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face->Handle, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0)
        glyph.Advance = static_cast<float>(advance);

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face->Handle, codepoint, SDL_Color{255, 255, 255, 255});
    SDL_Surface* surface =
        rendered != nullptr ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered != nullptr) SDL_FreeSurface(rendered);
    if (surface != nullptr) {
        // The surface is a whole line high with the baseline at the ascent: keep only the
        // pixels the glyph covers.
        const int w = surface->w, h = surface->h;
        const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch;
            for (int x = 0; x < w; ++x) {
                if (row[x * 4 + 3] == 0) continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
        int ax = 0, ay = 0;
        if (x1 >= x0 && atlas.Place(x1 - x0 + 1, y1 - y0 + 1, ax, ay)) {
            // Placing it may have grown or started over the atlas: bring the kept glyphs along.
            SyncWithAtlas();
            const int gw = x1 - x0 + 1, gh = y1 - y0 + 1;
            std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh));
            for (int y = 0; y < gh; ++y) {
                const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y + y0) * surface->pitch;
                for (int x = 0; x < gw; ++x) bitmap[static_cast<std::size_t>(y * gw + x)] = row[(x + x0) * 4 + 3];
            }
            atlas.Texture->Update(ax, ay, gw, gh, bitmap);
            const float size = static_cast<float>(atlas.Size);
            // Atlas rows are top first; uv (0, 0) is the bottom-left of the picture.
            glyph.Uv = {static_cast<float>(ax) / size, 1.0f - static_cast<float>(ay + gh) / size,
                        static_cast<float>(gw) / size, static_cast<float>(gh) / size};
            glyph.Width = static_cast<float>(gw);
            glyph.Height = static_cast<float>(gh);
            glyph.BearingX = static_cast<float>(x0);
            glyph.Top = static_cast<float>(TTF_FontAscent(face->Handle) - y0);
        }
        SDL_FreeSurface(surface);
        SyncWithAtlas();
    }
    return _glyphs.emplace(key, glyph).first->second;
}

} // namespace engine::ui
