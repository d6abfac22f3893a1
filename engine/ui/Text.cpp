/*
 * Turns a UTF-8 string into positioned glyph quads, line records and caret positions, and adds the
 * quads to a 2D draw list. The setters store a value and mark the layout stale; painting,
 * measuring and caret lookup go through Refresh, which runs Layout when something it depends on
 * has changed. Layout first breaks the text into lines, then aligns them and places their glyphs,
 * in the rectangle's local units with y growing upwards. Glyph metrics are in pixels, so they are
 * scaled by font size / pixel size to become local units.
 */
#include "engine/ui/Text.hpp"

#include "engine/render/DrawList2D.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/detail/Utf8.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// Rounds to whole pixels: size 36 at scale 1.25 gives 45. The lower bound of 1 also keeps Layout
// and CaretAt from dividing by zero when they derive their unit from it.
int PixelSizeFor(float fontSize, float scale) {
    return std::clamp(static_cast<int>(std::lround(fontSize * scale)), 1, Font::MaxPixelSize);
}
} // namespace

Text::Text() : _font(Font::Default()) {}

void Text::SetText(std::string_view text) {
    if (text == _text) return;
    _text.assign(text);
    _dirty = true;
}

void Text::SetFont(FontPtr font) {
    _font = font ? std::move(font) : Font::Default();
    _dirty = true;
}

void Text::SetFontSize(float size) {
    // NaN and infinity end up as 1 as well, so they cannot spread into the layout's coordinates.
    const float clamped = std::isfinite(size) ? std::max(size, 1.0f) : 1.0f;
    if (clamped == _fontSize) return;
    _fontSize = clamped;
    _dirty = true;
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    _dirty = true;
}

void Text::SetWrap(TextWrap wrap) {
    if (wrap == _wrap) return;
    _wrap = wrap;
    _dirty = true;
}

void Text::SetLineSpacing(float spacing) {
    if (!std::isfinite(spacing) || spacing == _lineSpacing) return;
    _lineSpacing = spacing;
    _dirty = true;
}

float Text::CurrentScale() const {
    const Canvas* canvas = FindCanvas();
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

float Text::PreferredWidth() {
    Refresh(CurrentScale());
    return _preferredWidth;
}

// Measures the lines as they are laid out, wrapped ones included, so with wrapping on the result
// depends on the rectangle's width.
float Text::PreferredHeight() {
    Refresh(CurrentScale());
    return _preferredHeight;
}

std::size_t Text::LineCount() {
    Refresh(CurrentScale());
    return _lines.size();
}

Text::CaretPlace Text::CaretAt(std::size_t index) {
    Refresh(CurrentScale());
    index = std::min(index, _text.size());
    if (_lines.empty()) return {};
    // Takes the last line that starts at or before `index`. At a break inside a word the same byte
    // ends one line and starts the next, and the caret then stands at the start of the lower line.
    const Line* line = &_lines.front();
    for (const Line& candidate : _lines)
        if (candidate.FirstByte <= index) line = &candidate;
    const FontMetrics metrics = _font->Metrics(PixelSizeFor(_fontSize, _laidScale));
    const float unit = _fontSize / static_cast<float>(PixelSizeFor(_fontSize, _laidScale));
    return {{_caretX[index], line->Baseline + metrics.Descent * unit}, (metrics.Ascent - metrics.Descent) * unit};
}

void Text::Refresh(float scale) {
    const glm::vec2 size = Rect().GetRect().Size();
    if (!_dirty && scale == _laidScale && size == _laidSize && Font::Generation() == _laidGeneration) return;
    Layout(scale);
    // Rasterising new glyphs may have started the atlas over, losing the first ones: once more.
    if (Font::Generation() != _laidGeneration) Layout(scale);
    // A text that alone needs more than the whole atlas keeps what it got rather than starting
    // the atlas over again every frame.
    _laidGeneration = Font::Generation();
}

void Text::Layout(float scale) {
    const engine::Rect rect = Rect().GetRect();
    _dirty = false;
    _laidScale = scale;
    _laidSize = rect.Size();
    // Read before the first glyph is requested, so that Refresh can tell from a changed number
    // that this very layout disturbed the atlas.
    _laidGeneration = Font::Generation();
    _quads.clear();
    _lines.clear();
    _caretX.assign(_text.size() + 1, rect.X);

    const int pixelSize = PixelSizeFor(_fontSize, scale);
    const float unit = _fontSize / static_cast<float>(pixelSize); // local units per glyph pixel
    const FontMetrics metrics = _font->Metrics(pixelSize);
    _lineHeight = metrics.LineSkip * unit * _lineSpacing;
    // 0 means no wrapping, which is also what a rectangle of zero width gets.
    const float limit = _wrap == TextWrap::Wrap ? rect.Width : 0.0f;
    const std::string_view text = _text;

    auto advanceOf = [&](char32_t cp, char32_t previous) {
        float advance = _font->GetGlyph(cp, pixelSize).Advance;
        if (previous != 0) advance += _font->Kerning(previous, cp, pixelSize);
        return advance * unit;
    };

    // Lines: greedy breaking at spaces, inside a word when it alone is too wide.
    _preferredWidth = 0.0f;
    {
        // Example with a limit of 100, 20 per glyph and no kerning, for "aaa bbb": the space at
        // byte 3 is noted with width 60, the first b brings x to 100 and still fits, the second
        // would reach 120. The line {0, 3, 60} is stored and the scan goes back to byte 4, so
        // "bbb" is measured again from x = 0.
        std::size_t lineStart = 0, i = 0, lastSpace = std::string_view::npos;
        float x = 0.0f, widthAtSpace = 0.0f, hardWidth = 0.0f;
        char32_t previous = 0;
        while (i < text.size()) {
            const detail::Decoded d = detail::DecodeUtf8(text, i);
            if (d.CodePoint == U'\n') {
                _lines.push_back({lineStart, i, x});
                hardWidth = std::max(hardWidth, x);
                i += d.Length;
                lineStart = i;
                x = 0.0f;
                lastSpace = std::string_view::npos;
                previous = 0;
                continue;
            }
            const float advance = advanceOf(d.CodePoint, previous);
            // x > 0 lets a glyph wider than the limit stand alone on its line; without it the loop
            // would break before that glyph forever. The small tolerance absorbs rounding when a
            // line fits exactly, and a space never causes a break but may hang over the edge.
            if (limit > 0.0f && x > 0.0f && x + advance > limit + 1e-3f && d.CodePoint != U' ') {
                if (lastSpace != std::string_view::npos) {
                    _lines.push_back({lineStart, lastSpace, widthAtSpace});
                    // The space broken at belongs to neither line: it is not drawn and does not
                    // count in the width that alignment uses.
                    i = lastSpace + 1;
                } else {
                    _lines.push_back({lineStart, i, x});
                }
                lineStart = i;
                x = 0.0f;
                lastSpace = std::string_view::npos;
                previous = 0;
                continue;
            }
            if (d.CodePoint == U' ') {
                lastSpace = i;
                widthAtSpace = x;
            }
            x += advance;
            previous = d.CodePoint;
            i += d.Length;
        }
        // Pushed unconditionally, so even an empty text has one line, and _lines.size() - 1 below
        // cannot wrap around. A text ending in a line break gets an empty last line.
        _lines.push_back({lineStart, text.size(), x});
        for (const Line& line : _lines) hardWidth = std::max(hardWidth, line.Width);
        _preferredWidth = hardWidth;
    }
    // The wrapped lines are too narrow for this and lack the spaces they broke at, so the text is
    // measured again: "aaa bbb" from the example gives 140, though its lines are 60 wide each.
    if (limit > 0.0f) {
        // The width without wrapping: the longest stretch between hard line breaks.
        float x = 0.0f;
        char32_t previous = 0;
        for (std::size_t i = 0; i < text.size();) {
            const detail::Decoded d = detail::DecodeUtf8(text, i);
            if (d.CodePoint == U'\n') {
                x = 0.0f;
                previous = 0;
            } else {
                x += advanceOf(d.CodePoint, previous);
                previous = d.CodePoint;
                _preferredWidth = std::max(_preferredWidth, x);
            }
            i += d.Length;
        }
    }

    const float ascent = metrics.Ascent * unit, descent = metrics.Descent * unit;
    // The line height counts only between baselines, so three lines with a line height of 40 and
    // an ascent - descent of 38 need 2 * 40 + 38 = 118.
    const float blockHeight = static_cast<float>(_lines.size() - 1) * _lineHeight + (ascent - descent);
    _preferredHeight = blockHeight;
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, giving row 1
    // and column 2.
    const int row = static_cast<int>(_alignment) / 3, column = static_cast<int>(_alignment) % 3;
    float top = rect.Y + rect.Height;
    if (row == 1) top = rect.Y + rect.Height * 0.5f + blockHeight * 0.5f;
    if (row == 2) top = rect.Y + blockHeight;

    for (std::size_t n = 0; n < _lines.size(); ++n) {
        Line& line = _lines[n];
        line.Baseline = top - ascent - static_cast<float>(n) * _lineHeight;
        // Negative when the line is wider than the rectangle: centred text then spills over both
        // sides, right-aligned text over the left.
        line.OffsetX = column == 0 ? 0.0f : column == 1 ? (rect.Width - line.Width) * 0.5f : rect.Width - line.Width;
        float pen = rect.X + line.OffsetX;
        char32_t previous = 0;
        std::size_t i = line.FirstByte;
        while (i < line.EndByte) {
            const detail::Decoded d = detail::DecodeUtf8(text, i);
            const Glyph& glyph = _font->GetGlyph(d.CodePoint, pixelSize);
            if (previous != 0) pen += _font->Kerning(previous, d.CodePoint, pixelSize) * unit;
            // The bytes of a multi-byte character share one x, so an index inside it puts the
            // caret before the character.
            for (std::size_t b = i; b < i + d.Length && b < _caretX.size(); ++b) _caretX[b] = pen;
            if (glyph.Width > 0.0f && glyph.Height > 0.0f) {
                // Top is measured up from the baseline, so a glyph with Top 20 and Height 25 has
                // its lower edge 5 pixels below it.
                _quads.push_back({{pen + glyph.BearingX * unit, line.Baseline + (glyph.Top - glyph.Height) * unit,
                                   glyph.Width * unit, glyph.Height * unit},
                                  glyph.Uv});
            }
            pen += glyph.Advance * unit;
            previous = d.CodePoint;
            i += d.Length;
        }
        // A caret after the line's last character (and on the break that ends it).
        if (line.EndByte < _caretX.size()) _caretX[line.EndByte] = pen;
    }
}

void Text::Populate(render::DrawList2D& list, float alpha, float scale) {
    if (_text.empty()) return;
    Refresh(scale);
    const render::Color color = DrawColor(alpha);
    if (color.a <= 0.0f || _quads.empty()) return;
    const glm::mat4& toScreen = Rect().LocalToWorldMatrix();
    const render::TexturePtr& atlas = Font::Atlas();
    auto screen = [&](float x, float y) {
        const glm::vec4 p = toScreen * glm::vec4(x, y, 0.0f, 1.0f);
        return glm::vec2(p.x, p.y);
    };
    for (const GlyphQuad& q : _quads) {
        // Corners and uvs must keep the same order: lower left, upper left, upper right, lower
        // right. Each corner is transformed by itself, so a rotated label is drawn rotated.
        const glm::vec2 corners[4] = {screen(q.Local.X, q.Local.Y), screen(q.Local.X, q.Local.Y + q.Local.Height),
                                      screen(q.Local.X + q.Local.Width, q.Local.Y + q.Local.Height),
                                      screen(q.Local.X + q.Local.Width, q.Local.Y)};
        const glm::vec2 uvs[4] = {{q.Uv.X, q.Uv.Y},
                                  {q.Uv.X, q.Uv.Y + q.Uv.Height},
                                  {q.Uv.X + q.Uv.Width, q.Uv.Y + q.Uv.Height},
                                  {q.Uv.X + q.Uv.Width, q.Uv.Y}};
        list.AddQuad(corners, uvs, color, atlas);
    }
}

} // namespace engine::ui
