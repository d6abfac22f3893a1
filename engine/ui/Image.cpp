/*
 * Turns an image's rectangle, colour and sprite into screen-space quads or triangles on a draw
 * list. Populate works out the final colour once and hands it to one of the Add methods according
 * to the image type; filled images are cut down first and then go to AddSimple or AddRadial.
 * Geometry is computed in the rectangle's local space and passes through ToScreen only as vertices
 * are built. Nothing computed here is kept between calls, so changes to the sprite, fill or
 * rectangle show at the next Populate.
 */
#include "engine/ui/Image.hpp"

#include "engine/render/DrawList2D.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/RectTransform.hpp"
#include "engine/ui/Font.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::ui {

namespace {
// What an image samples: its sprite, or without one the white spot of the glyph atlas (so plain
// images batch with text).
const render::TexturePtr& TextureOf(const SpritePtr& sprite) {
    // A sprite without a texture counts as no sprite. UvOf makes the same test, and the two must
    // agree, or sprite coordinates would be looked up in the glyph atlas.
    return sprite && sprite->Texture ? sprite->Texture : Font::Atlas();
}
engine::Rect UvOf(const SpritePtr& sprite) {
    return sprite && sprite->Texture ? sprite->Uv : Font::WhiteUv();
}

// The uv of a local point of `rect`, mapping the rectangle onto `uv`.
glm::vec2 UvAt(const engine::Rect& rect, const engine::Rect& uv, const glm::vec2& p) {
    // A side of zero length maps to the start of the uv range instead of dividing by zero.
    const float u = rect.Width != 0.0f ? (p.x - rect.X) / rect.Width : 0.0f;
    const float v = rect.Height != 0.0f ? (p.y - rect.Y) / rect.Height : 0.0f;
    return {uv.X + u * uv.Width, uv.Y + v * uv.Height};
}

constexpr float Pi = 3.14159265358979f;
} // namespace

void Image::SetFillAmount(float amount) noexcept {
    // The finite test comes first because clamp would let NaN through. Infinity therefore gives 0,
    // not 1.
    _fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::Populate(render::DrawList2D& list, float alpha, float /*scale*/) {
    const render::Color color = DrawColor(alpha);
    if (color.a <= 0.0f) return;
    switch (_type) {
    case ImageType::Simple: AddSimple(list, color, Rect().GetRect(), UvOf(_sprite)); break;
    case ImageType::Sliced:
        // Without a border there is nothing to slice, so the whole picture is stretched as one
        // quad, and _fillCenter has no effect.
        if (_sprite && _sprite->Texture && _sprite->Border != glm::vec4(0.0f))
            AddSliced(list, color);
        else
            AddSimple(list, color, Rect().GetRect(), UvOf(_sprite));
        break;
    case ImageType::Filled: AddFilled(list, color); break;
    }
}

void Image::AddSimple(render::DrawList2D& list, const render::Color& color, const engine::Rect& rect,
                      const engine::Rect& uv) {
    // Also catches the empty strips a tiny fill amount can produce.
    if (rect.Width <= 0.0f || rect.Height <= 0.0f) return;
    const glm::vec2 corners[4] = {ToScreen({rect.X, rect.Y}), ToScreen({rect.X, rect.Y + rect.Height}),
                                  ToScreen({rect.X + rect.Width, rect.Y + rect.Height}),
                                  ToScreen({rect.X + rect.Width, rect.Y})};
    // Must list the corners in the same order as the positions above, or the picture would be
    // twisted.
    const glm::vec2 uvs[4] = {
        {uv.X, uv.Y}, {uv.X, uv.Y + uv.Height}, {uv.X + uv.Width, uv.Y + uv.Height}, {uv.X + uv.Width, uv.Y}};
    list.AddQuad(corners, uvs, color, TextureOf(_sprite));
}

void Image::AddSliced(render::DrawList2D& list, const render::Color& color) {
    const engine::Rect rect = Rect().GetRect();
    if (rect.Width <= 0.0f || rect.Height <= 0.0f) return;
    const Sprite& sprite = *_sprite;
    // A zero or negative density falls back to 1, which keeps the division below valid.
    const float ppu = sprite.PixelsPerUnit > 0.0f ? sprite.PixelsPerUnit : 1.0f;
    // Border in canvas units; shrunk alike when the rectangle is smaller than both borders.
    glm::vec4 border = sprite.Border / ppu;
    const float horizontal = border.x + border.z, vertical = border.y + border.w;
    // With borders of 20 and 40 in a width of 30, both are halved to 10 and 20: their proportion
    // stays and the middle column shrinks to nothing.
    if (horizontal > rect.Width && horizontal > 0.0f) {
        border.x *= rect.Width / horizontal;
        border.z *= rect.Width / horizontal;
    }
    if (vertical > rect.Height && vertical > 0.0f) {
        border.y *= rect.Height / vertical;
        border.w *= rect.Height / vertical;
    }
    const float texW = static_cast<float>(sprite.Texture->Width());
    const float texH = static_cast<float>(sprite.Texture->Height());
    const engine::Rect& uv = sprite.Uv;
    const std::array<float, 4> xs{rect.X, rect.X + border.x, rect.X + rect.Width - border.z, rect.X + rect.Width};
    const std::array<float, 4> ys{rect.Y, rect.Y + border.y, rect.Y + rect.Height - border.w, rect.Y + rect.Height};
    // The uv cuts use the border in texture pixels, not the shrunk one, so a squeezed border still
    // shows all its art. A 16 pixel border on a texture 64 wide takes 0.25 of the uv range,
    // whatever its size on screen.
    const std::array<float, 4> us{uv.X, uv.X + sprite.Border.x / texW, uv.X + uv.Width - sprite.Border.z / texW,
                                  uv.X + uv.Width};
    const std::array<float, 4> vs{uv.Y, uv.Y + sprite.Border.y / texH, uv.Y + uv.Height - sprite.Border.w / texH,
                                  uv.Y + uv.Height};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t col = 0; col < 3; ++col) {
            // Columns or rows without a border, or squeezed out, have no area and add no quad.
            if (xs[col + 1] - xs[col] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) continue;
            if (row == 1 && col == 1 && !_fillCenter) continue;
            const glm::vec2 corners[4] = {ToScreen({xs[col], ys[row]}), ToScreen({xs[col], ys[row + 1]}),
                                          ToScreen({xs[col + 1], ys[row + 1]}), ToScreen({xs[col + 1], ys[row]})};
            const glm::vec2 uvs[4] = {
                {us[col], vs[row]}, {us[col], vs[row + 1]}, {us[col + 1], vs[row + 1]}, {us[col + 1], vs[row]}};
            list.AddQuad(corners, uvs, color, sprite.Texture);
        }
    }
}

void Image::AddFilled(render::DrawList2D& list, const render::Color& color) {
    if (_fillAmount <= 0.0f) return;
    const engine::Rect rect = Rect().GetRect();
    const engine::Rect uv = UvOf(_sprite);
    const float f = _fillAmount;
    switch (_fillMethod) {
    case FillMethod::Horizontal: {
        engine::Rect part = rect;
        engine::Rect partUv = uv;
        // Rectangle and uv are cut by the same fraction, so the picture is uncovered rather than
        // squashed. At 0.25 of a width of 200 from the right, the part is 50 wide and starts 150
        // in, showing the last quarter of the uv range. Origins other than Right fill from the
        // left.
        part.Width = rect.Width * f;
        partUv.Width = uv.Width * f;
        if (_fillOrigin == static_cast<int>(FillOrigin::Right)) {
            part.X = rect.X + rect.Width - part.Width;
            partUv.X = uv.X + uv.Width - partUv.Width;
        }
        AddSimple(list, color, part, partUv);
        break;
    }
    case FillMethod::Vertical: {
        engine::Rect part = rect;
        engine::Rect partUv = uv;
        part.Height = rect.Height * f;
        partUv.Height = uv.Height * f;
        if (_fillOrigin == static_cast<int>(FillOrigin::Top)) {
            part.Y = rect.Y + rect.Height - part.Height;
            partUv.Y = uv.Y + uv.Height - partUv.Height;
        }
        AddSimple(list, color, part, partUv);
        break;
    }
    case FillMethod::Radial360:
        // At a full turn the sweep's start and end coincide, so a plain quad covers the same area.
        if (f >= 1.0f)
            AddSimple(list, color, rect, uv);
        else
            AddRadial(list, color, rect, uv);
        break;
    }
}

void Image::AddRadial(render::DrawList2D& list, const render::Color& color, const engine::Rect& rect,
                      const engine::Rect& uv) {
    if (rect.Width <= 0.0f || rect.Height <= 0.0f) return;
    const glm::vec2 center = rect.Center();
    const glm::vec2 half = rect.Size() * 0.5f;
    // Angles in radians, counter-clockwise from +x; the sweep starts at the origin's side.
    static constexpr float startAngles[4] = {-Pi / 2.0f, 0.0f, Pi / 2.0f, Pi};
    // Origins 0 to 3 start at the bottom, right, top and left; other values are clamped to stay
    // inside the table.
    const float start = startAngles[std::clamp(_fillOrigin, 0, 3)];
    const float direction = _fillClockwise ? -1.0f : 1.0f;
    const float total = _fillAmount * 2.0f * Pi;

    auto boundary = [&](float angle) {
        const glm::vec2 d{std::cos(angle), std::sin(angle)};
        // Distances along the ray to the vertical and horizontal sides; the nearer one is where it
        // leaves the rectangle. A ray parallel to a pair of sides gets a huge distance, so the
        // other pair decides.
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return center + d * std::min(tx, ty);
    };

    // The outline of the swept part: where the sweep starts, the corners it passes, where it ends.
    std::array<glm::vec2, 6> outline{};
    std::array<float, 4> cornerSweep{};
    std::size_t corners = 0;
    const glm::vec2 cornerOffsets[4] = {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
    std::array<glm::vec2, 4> cornerPoints{};
    for (const glm::vec2& offset : cornerOffsets) {
        // How far the sweep turns before it meets this corner. In a square, starting at the bottom
        // (-Pi/2), the top-right corner at Pi/4 is reached after 3Pi/4 counter-clockwise, or 5Pi/4
        // clockwise once the negative remainder is wrapped.
        float s = direction * (std::atan2(offset.y, offset.x) - start);
        s = std::fmod(s, 2.0f * Pi);
        if (s < 0.0f) s += 2.0f * Pi;
        if (s > 0.0f && s < total) {
            std::size_t at = corners;
            // Insertion by sweep angle: the outline must follow the order of passing, which
            // depends on the start and the direction.
            while (at > 0 && cornerSweep[at - 1] > s) {
                cornerSweep[at] = cornerSweep[at - 1];
                cornerPoints[at] = cornerPoints[at - 1];
                --at;
            }
            cornerSweep[at] = s;
            cornerPoints[at] = center + offset;
            ++corners;
        }
    }
    std::size_t count = 0;
    outline[count++] = boundary(start);
    for (std::size_t i = 0; i < corners; ++i) outline[count++] = cornerPoints[i];
    outline[count++] = boundary(start + direction * total);

    // The outline has at most six points, giving five triangles of three vertices.
    std::array<render::Vertex2D, 15> vertices{};
    std::size_t used = 0;
    auto vertex = [&](const glm::vec2& local) {
        render::Vertex2D v;
        v.Position = ToScreen(local);
        // The uv comes from the local position, so the picture stays still while the sweep
        // uncovers it.
        v.Uv = UvAt(rect, uv, local);
        v.Tint = color;
        return v;
    };
    const render::Vertex2D middle = vertex(center);
    // A fan around the centre. Half a turn of a square from the bottom passes two corners, so four
    // outline points give three triangles.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        vertices[used++] = middle;
        vertices[used++] = vertex(outline[i]);
        vertices[used++] = vertex(outline[i + 1]);
    }
    list.AddTriangles(std::span<const render::Vertex2D>(vertices.data(), used), TextureOf(_sprite));
}

} // namespace engine::ui
