/*
 * Builds the geometry of sprite and texture images and works out their natural size. A sprite's
 * pixel sizes are converted to canvas units through one density ratio, which native size, layout
 * preferences and sliced borders share. Mesh building tries the sliced form first, then fits the
 * aspect ratio, then draws either a full quad or the filled part. In each form positions and
 * texture coordinates are cut together, so a partial fill crops the picture instead of squeezing
 * it.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// The rectangle shrunk to the sprite's shape; the room left over is shared out as the pivot says.
Rect FitAspect(Rect r, Vector2 spriteSize, Vector2 pivot) {
    // Written as a negated test so that NaN sizes also leave the rectangle as it was, and the
    // divisions below never see zero.
    if (!(spriteSize.x > 0 && spriteSize.y > 0 && r.width > 0 && r.height > 0)) return r;
    const float spriteAspect = spriteSize.x / spriteSize.y;
    const float rectAspect = r.width / r.height;
    // A wide rectangle loses width, a tall one height. A square sprite in a 200 by 100 rectangle
    // with pivot x 0.5 becomes 100 wide and moves right by 50.
    if (rectAspect > spriteAspect) {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

// Triangles from the centre of `r` to its outline, over the arc that starts at `startDeg` and turns by
// `sweepDeg` (counter-clockwise when positive). Between two consecutive corners the outline is one edge, so
// the fan is exact.
void RadialFan(UIMesh& mesh, Rect r, Rect uv, float startDeg, float sweepDeg, Color32 color) {
    const Vector2 c = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (!(hw > 0 && hh > 0)) return;
    auto onOutline = [&](float deg) {
        const float a = deg * Mathf::Deg2Rad;
        const float dx = std::cos(a), dy = std::sin(a);
        // Distance along the ray to the vertical edges, and below to the horizontal ones. A ray
        // nearly parallel to an edge gets a huge distance, so the minimum picks the other edge.
        const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vector2{c.x + dx * t, c.y + dy * t};
    };
    auto vertex = [&](Vector2 p) {
        // Texture coordinates follow from the position within the full rectangle, so the picture
        // stays put while the arc grows.
        const Vector2 n = r.PointToNormalized(p);
        return UIVertex{p, Lerp2(uv.min(), uv.max(), n), color};
    };
    const float dir = sweepDeg >= 0 ? 1.0f : -1.0f;
    const float sweep = std::fabs(sweepDeg);
    // Angles are kept as distances travelled from the start in the turning direction, so both
    // directions share the sorting and the loop.
    std::vector<float> steps{0.0f, sweep};
    const float cornerDeg = std::atan2(hh, hw) * Mathf::Rad2Deg;
    // Corners inside the arc become extra steps, or a triangle would cut across them. For a
    // square, start 270 and sweep -180 give the steps 0, 45, 135, 180: three triangles covering
    // the left half.
    for (float corner : {cornerDeg, 180.0f - cornerDeg, 180.0f + cornerDeg, 360.0f - cornerDeg}) {
        float s = std::fmod((corner - startDeg) * dir, 360.0f);
        // fmod keeps the sign of its first operand, so negative results are moved into the range
        // from 0 to 360.
        if (s < 0) s += 360.0f;
        if (s > 0 && s < sweep) steps.push_back(s);
    }
    std::sort(steps.begin(), steps.end());
    const UIVertex centre = vertex(c);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        if (steps[i + 1] - steps[i] <= 0) continue;
        mesh.AddTriangle(centre, vertex(onOutline(startDeg + dir * steps[i])),
                         vertex(onOutline(startDeg + dir * steps[i + 1])));
    }
}
}  // namespace

bool Image::SetSprite(std::string_view atlasPath, std::string_view name) {
    // Cleared before the lookup, so a failure leaves no sprite rather than the old one.
    sprite_ = nullptr;
    auto* atlas = Resources::LoadAsset<SpriteAtlas>(atlasPath);
    Sprite* s = atlas ? atlas->GetSprite(name) : nullptr;
    if (!s) {
        Log::Error("Image: no sprite '" + std::string(name) + "' in atlas '" + std::string(atlasPath) + "'");
        return false;
    }
    sprite_ = s;
    return true;
}

void Image::SetFillAmount(float amount) {
    // NaN and infinities become 0, because clamp would let NaN through into the geometry.
    fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

Texture2D* Image::mainTexture() const {
    const Sprite* s = sprite_.get();
    if (!s) return nullptr;
    // The lookup by name is repeated when the sprite changes and also while no texture is held, so
    // a texture that appears later is still picked up.
    if (textureFor_ != s || !texture_) {
        textureFor_ = s;
        texture_ = Texture2D::Find(s->textureName());
    }
    return texture_.get();
}

// Sprite pixels per canvas unit. A sprite of 200 pixels per unit on a canvas with reference 100
// gives 2, so 64 pixels measure 32 units. Off a canvas the reference is 100.
float Image::PixelsPerUnit() const {
    const Sprite* s = sprite_.get();
    if (!s) return 1;
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit : 100.0f;
    return s->pixelsPerUnit() / reference;
}

Vector2 Image::nativeSize() const {
    const Sprite* s = sprite_.get();
    return s ? s->rect().size() / PixelsPerUnit() : Vector2::zero();
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform& rt = rectTransform();
    const Vector2 size = nativeSize();
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

// Without a sprite the answer is negative, which layout reads as no preference, whereas
// nativeSize() would report zero.
float Image::preferredWidth() const {
    return sprite_ ? nativeSize().x : -1.0f;
}
float Image::preferredHeight() const {
    return sprite_ ? nativeSize().y : -1.0f;
}

void Image::PopulateMesh(UIMesh& mesh, Color tint) const {
    const RectTransform& rt = rectTransform();
    Rect r = rt.rect();
    const Color32 c(color * tint);
    const Sprite* s = sprite_.get();
    const Rect uv = s ? s->uvRect() : Rect(0, 0, 1, 1);
    const Vector2 spriteSize = s ? s->rect().size() : Vector2::zero();

    // One positive border side is enough for slicing; otherwise the code falls through to the
    // plain quad.
    if (type == Type::Sliced && s &&
        (s->border().x > 0 || s->border().y > 0 || s->border().z > 0 || s->border().w > 0)) {
        const Vector4 b = s->border();
        // The lower bound keeps a zero or negative multiplier from causing a division by zero or
        // turning the borders inside out.
        const float scale = PixelsPerUnit() * std::max(pixelsPerUnitMultiplier, 1e-3f);
        float left = b.x / scale, bottom = b.y / scale, right = b.z / scale, top = b.w / scale;
        // Borders wider than the rectangle shrink together rather than overlap.
        if (left + right > r.width && left + right > 0) {
            // Borders of 30 and 10 in a rectangle 20 wide are scaled by 0.5 to 15 and 5, leaving
            // no middle column.
            const float k = r.width / (left + right);
            left *= k;
            right *= k;
        }
        if (bottom + top > r.height && bottom + top > 0) {
            const float k = r.height / (bottom + top);
            bottom *= k;
            top *= k;
        }
        const float tw = static_cast<float>(s->atlas().textureWidth()),
                    th = static_cast<float>(s->atlas().textureHeight());
        // Four cut lines per axis make a 3 by 3 grid. Positions use the scaled borders, while
        // texture cuts use the unscaled pixel borders over the atlas size, so shrunk borders still
        // show their whole artwork.
        const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
        const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
        const float us[4] = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
        const float vs[4] = {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter) continue;
                // Cells without area are dropped, such as a side with no border or a middle
                // squeezed away.
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                             c);
            }
        }
        return;
    }

    // Done before the fill is cut, so the amount is a share of the fitted picture and not of the
    // whole rectangle. Sliced images have already returned and ignore this setting.
    if (preserveAspect && s) r = FitAspect(r, spriteSize, rt.pivot());

    // A complete fill needs no cutting, whatever the method, and is drawn as the plain quad.
    if (type != Type::Filled || fillAmount_ >= 1.0f) {
        mesh.AddQuad(r.min(), r.max(), uv.min(), uv.max(), c);
        return;
    }
    if (fillAmount_ <= 0) return;

    const float f = fillAmount_;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            // Any origin other than OriginRight counts as left. With width 200 and amount 0.25
            // from the right, the quad covers the last 50 units and the last quarter of the
            // texture range.
            const bool fromRight = fillOrigin == OriginRight;
            const float x0 = fromRight ? r.xMax() - r.width * f : r.xMin();
            const float x1 = fromRight ? r.xMax() : r.xMin() + r.width * f;
            const float u0 = uv.xMin() + (x0 - r.xMin()) / r.width * uv.width;
            const float u1 = uv.xMin() + (x1 - r.xMin()) / r.width * uv.width;
            mesh.AddQuad({x0, r.yMin()}, {x1, r.yMax()}, {u0, uv.yMin()}, {u1, uv.yMax()}, c);
            break;
        }
        case FillMethod::Vertical: {
            const bool fromTop = fillOrigin == OriginTop;
            const float y0 = fromTop ? r.yMax() - r.height * f : r.yMin();
            const float y1 = fromTop ? r.yMax() : r.yMin() + r.height * f;
            const float v0 = uv.yMin() + (y0 - r.yMin()) / r.height * uv.height;
            const float v1 = uv.yMin() + (y1 - r.yMin()) / r.height * uv.height;
            mesh.AddQuad({r.xMin(), y0}, {r.xMax(), y1}, {uv.xMin(), v0}, {uv.xMax(), v1}, c);
            break;
        }
        case FillMethod::Radial360: {
            static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
            // Origins outside 0 to 3 are clamped, which keeps the table index valid.
            const float start = kStart[std::clamp(fillOrigin, 0, 3)];
            // Angles grow counter-clockwise, so a clockwise fill sweeps negatively.
            RadialFan(mesh, r, uv, start, (fillClockwise ? -360.0f : 360.0f) * f, c);
            break;
        }
    }
}

// `uvRect` is used unclamped, so a range beyond 0 to 1 reaches the mesh as given.
void RawImage::PopulateMesh(UIMesh& mesh, Color tint) const {
    const Rect r = rectTransform().rect();
    mesh.AddQuad(r.min(), r.max(), uvRect.min(), uvRect.max(), Color32(color * tint));
}

}  // namespace engine
