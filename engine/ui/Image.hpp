#pragma once
// A picture or a plain colour filling the RectTransform.
//   Simple  the sprite stretched over the rectangle (no sprite: the colour alone, drawn from
//           the glyph atlas's white spot so it batches with text)
//   Sliced  the sprite's border kept at its size, the middle stretched (rounded panels)
//   Filled  only FillAmount of the rectangle is drawn: Horizontal (origin Left or Right),
//           Vertical (Bottom or Top) or Radial360 (a clock hand sweeping from the origin's
//           side: Bottom, Right, Top or Left; clockwise unless told otherwise)
// A render texture shows as a picture through SetTexture.
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

#include <cstdint>

namespace engine::ui {

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };
// Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial360: Bottom 0, Right 1,
// Top 2, Left 3.
enum class FillOrigin : std::uint8_t { Left = 0, Right = 1, Bottom = 0, Top = 1 };
enum class RadialOrigin : std::uint8_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
public:
    Image() = default;

    const SpritePtr& GetSprite() const noexcept { return _sprite; }
    void SetSprite(SpritePtr sprite) noexcept { _sprite = std::move(sprite); }
    // Shows a whole texture (a render texture too).
    void SetTexture(render::TexturePtr texture) { _sprite = Sprite::FromTexture(std::move(texture)); }

    ImageType Type() const noexcept { return _type; }
    void SetType(ImageType type) noexcept { _type = type; }
    // Sliced only: false leaves the middle out (a frame), for a layer whose middle lies under
    // something that hides it, so its pixels are not blended for nothing.
    bool FillCenter() const noexcept { return _fillCenter; }
    void SetFillCenter(bool fill) noexcept { _fillCenter = fill; }
    FillMethod GetFillMethod() const noexcept { return _fillMethod; }
    void SetFillMethod(FillMethod method) noexcept { _fillMethod = method; }
    // 0..3, read as FillOrigin for the straight fills and RadialOrigin for the radial one.
    int GetFillOrigin() const noexcept { return _fillOrigin; }
    void SetFillOrigin(int origin) noexcept { _fillOrigin = origin; }
    void SetFillOrigin(FillOrigin origin) noexcept { _fillOrigin = static_cast<int>(origin); }
    void SetFillOrigin(RadialOrigin origin) noexcept { _fillOrigin = static_cast<int>(origin); }
    bool FillClockwise() const noexcept { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) noexcept { _fillClockwise = clockwise; }
    float FillAmount() const noexcept { return _fillAmount; }
    // Clamped to [0, 1]; a value that is not a number counts as 0.
    void SetFillAmount(float amount) noexcept;

    void Populate(render::DrawList2D& list, float alpha, float scale) override;

private:
    void AddSimple(render::DrawList2D& list, const render::Color& color, const engine::Rect& rect,
                   const engine::Rect& uv);
    void AddSliced(render::DrawList2D& list, const render::Color& color);
    void AddFilled(render::DrawList2D& list, const render::Color& color);
    void AddRadial(render::DrawList2D& list, const render::Color& color, const engine::Rect& rect,
                   const engine::Rect& uv);

    SpritePtr _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _fillCenter = true;
    float _fillAmount = 1.0f;
};

} // namespace engine::ui
