#pragma once
// A text label: UTF-8 text in a font and size (canvas units), a colour, an alignment inside
// the RectTransform and optional word wrapping. Glyphs are rasterised at the size they have on
// the screen (size x canvas scale) so they stay sharp; the whole run is one batch of the glyph
// atlas. The layout is kept and redone only when the text, its settings, the rectangle, the
// scale or the atlas change, so steady frames allocate nothing.
#include "engine/ui/Font.hpp"
#include "engine/ui/Graphic.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class TextWrap : std::uint8_t { Overflow, Wrap };

class Text : public Graphic {
public:
    Text();

    const std::string& GetText() const noexcept { return _text; }
    void SetText(std::string_view text);
    const FontPtr& GetFont() const noexcept { return _font; }
    // nullptr: the default font.
    void SetFont(FontPtr font);
    float FontSize() const noexcept { return _fontSize; }
    // Sizes below 1 become 1.
    void SetFontSize(float size);
    TextAnchor Alignment() const noexcept { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    TextWrap Wrap() const noexcept { return _wrap; }
    void SetWrap(TextWrap wrap);
    float LineSpacing() const noexcept { return _lineSpacing; }
    void SetLineSpacing(float spacing);

    // Size the text needs without wrapping (canvas units) at the canvas's current scale.
    float PreferredWidth();
    float PreferredHeight();
    // Lines of the current layout.
    std::size_t LineCount();

    // Where a caret before byte `index` of the text stands, in the rectangle's local space:
    // the bottom of the line and its height.
    struct CaretPlace {
        glm::vec2 Bottom{0.0f};
        float Height = 0.0f;
    };
    CaretPlace CaretAt(std::size_t index);

    void Populate(render::DrawList2D& list, float alpha, float scale) override;

private:
    struct GlyphQuad {
        engine::Rect Local; // in the rectangle's local space
        engine::Rect Uv;
    };
    struct Line {
        std::size_t FirstByte = 0;
        std::size_t EndByte = 0;
        float Width = 0.0f;
        float OffsetX = 0.0f; // alignment shift
        float Baseline = 0.0f; // local y
    };
    // Lays the text out again if anything it depends on changed.
    void Refresh(float scale);
    void Layout(float scale);
    float CurrentScale() const;

    std::string _text;
    FontPtr _font;
    float _fontSize = 36.0f;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    TextWrap _wrap = TextWrap::Wrap;
    float _lineSpacing = 1.0f;

    std::vector<GlyphQuad> _quads;
    std::vector<Line> _lines;
    std::vector<float> _caretX; // per byte of text: x of a caret before it (local units)
    float _preferredWidth = 0.0f;
    float _preferredHeight = 0.0f;
    float _lineHeight = 0.0f;
    // What the kept layout was made for.
    bool _dirty = true;
    float _laidScale = 0.0f;
    glm::vec2 _laidSize{-1.0f};
    std::uint64_t _laidGeneration = ~0ull;
};

} // namespace engine::ui
