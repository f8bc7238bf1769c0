#pragma once

#include <string>
#include <string_view>

#include "engine/math/rect.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "engine/ui/graphic.h"

namespace engine {

// A sprite on a canvas.
//   Simple: the sprite stretched over the rectangle (or fitted into it, keeping its shape, with
//           preserveAspect; the spare room is split by the pivot).
//   Sliced: the sprite's border (Sprite::border) keeps its size at the corners and edges while the middle
//           stretches; borders that do not fit shrink together. Without a border it draws as Simple.
//   Filled: only the part `fillAmount` (0..1) of the picture shows, growing from `fillOrigin` horizontally,
//           vertically or around the centre (Radial360: origin 0 bottom, 1 right, 2 top, 3 left, clockwise
//           unless fillClockwise is false).
// Without a sprite it fills the rectangle with its colour.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal origins; Vertical uses the same numbers for bottom and top.
    static constexpr int OriginLeft = 0, OriginRight = 1, OriginBottom = 0, OriginTop = 1;

    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Divides the sliced border, for a thinner frame from the same sprite.
    float pixelsPerUnitMultiplier = 1;

    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(Sprite* sprite) { sprite_ = sprite; }
    // The sprite `name` of the atlas at `atlasPath`; false (logged, sprite cleared) when there is none.
    bool SetSprite(std::string_view atlasPath, std::string_view name);

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // Sizes the rectangle to the sprite's pixels at the canvas's reference density.
    void SetNativeSize();
    Vector2 nativeSize() const;

    Texture2D* mainTexture() const override;
    void PopulateMesh(UIMesh& mesh, Color tint) const override;
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    float PixelsPerUnit() const;
    Ref<Sprite> sprite_;
    float fillAmount_ = 1;
    // The atlas texture of the sprite it was looked up for.
    mutable Ref<Texture2D> texture_;
    mutable const Sprite* textureFor_ = nullptr;
};

// A whole texture (or a part of it, `uvRect`) on a canvas.
class RawImage : public Graphic {
public:
    Rect uvRect{0, 0, 1, 1};

    Texture2D* texture() const { return texture_.get(); }
    void SetTexture(Texture2D* texture) { texture_ = texture; }

    Texture2D* mainTexture() const override { return texture_.get(); }
    void PopulateMesh(UIMesh& mesh, Color tint) const override;

private:
    Ref<Texture2D> texture_;
};

}  // namespace engine
