#pragma once
// A TrueType font read through SDL2_ttf, with a glyph atlas: every glyph drawn is rasterised
// once per pixel size into one shared atlas texture (one byte of coverage per pixel, sampled as
// white), so a text run draws as one batch (plain-colour images sample a white corner of the
// same atlas, so they batch with text). The atlas starts at InitialAtlasSize and doubles as
// glyphs fill it, up to MaxAtlasSize; when that is full it starts over, at most once a frame
// (without allocating); glyphs that still do not fit are left out with an error line. Each
// growth and start-over moves glyph coordinates: Generation() grows and texts lay themselves
// out again. Main thread only.
//
// The default fonts are DejaVu Sans and DejaVu Sans Bold from fonts-dejavu-core
// (/usr/share/fonts/truetype/dejavu/); QUELLAR_FONT_DIR in the environment names another
// folder. A font file that cannot be read is reported once as an error line; such a font has
// no glyphs and texts using it draw nothing.
#include "engine/render/Texture.hpp"
#include "engine/runtime/Rect.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::ui {

struct Glyph {
    engine::Rect Uv; // in the atlas; empty for blank glyphs (space)
    float Width = 0.0f; // bitmap size in pixels
    float Height = 0.0f;
    float BearingX = 0.0f; // pen position to the bitmap's left edge
    float Top = 0.0f; // baseline to the bitmap's top edge (up positive)
    float Advance = 0.0f; // pen movement
    bool Valid = false; // false: the font has no such glyph
};

struct FontMetrics {
    float Ascent = 0.0f; // baseline to the top of the line
    float Descent = 0.0f; // baseline to the bottom (negative)
    float LineSkip = 0.0f; // baseline-to-baseline distance
};

class Font {
public:
    static constexpr int InitialAtlasSize = 256;
    static constexpr int MaxAtlasSize = 2048;
    static constexpr int MaxPixelSize = 256;

    // DejaVu Sans / DejaVu Sans Bold, opened on first use.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> DefaultBold();
    // A font file; never null (an unreadable file gives a font without glyphs).
    static std::shared_ptr<Font> Load(const std::string& path);

    explicit Font(std::string path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const noexcept { return _path; }
    bool IsLoaded();

    // Pixel sizes are clamped to [1, MaxPixelSize]. A glyph the font lacks comes back with
    // Valid false (its advance is that of the font's replacement glyph, if any).
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    FontMetrics Metrics(int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize);

    // The atlas all fonts share (the same texture for the run, resized as it grows), its
    // generation (grows each time glyph coordinates change), its side in pixels, and how often
    // it started over.
    static const render::TexturePtr& Atlas();
    static int AtlasSize() noexcept;
    static std::uint64_t StartOvers() noexcept;
    // A spot of the atlas that is plain white: untextured images sample it, so that they and
    // texts share one texture and a whole canvas can draw in one batch.
    static engine::Rect WhiteUv() noexcept;
    static std::uint64_t Generation() noexcept;

private:
    struct SizeFace;
    SizeFace* Face(int pixelSize);
    // Drops the kept glyphs after a start-over; rescales their coordinates after a growth.
    void SyncWithAtlas();

    std::string _path;
    std::unordered_map<int, std::unique_ptr<SizeFace>> _faces;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    std::uint64_t _glyphStartOvers = 0;
    int _glyphAtlasSize = InitialAtlasSize;
    bool _reported = false;
};

using FontPtr = std::shared_ptr<Font>;

} // namespace engine::ui
