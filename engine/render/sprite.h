#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"

namespace engine {

class SpriteAtlas;

// A named region of an atlas texture: its rectangle in texture pixels (bottom-left origin), its pivot
// (normalised within the rectangle; (0.5, 0.5) is the centre) and how many pixels make one world unit.
// The pixels themselves belong to the backend, which draws the atlas texture by the atlas's name.
class Sprite : public Object {
public:
    const SpriteAtlas& atlas() const { return *atlas_; }
    // The name of the texture the sprite is cut from: its atlas's name.
    const std::string& textureName() const;
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vector2 size() const { return rect_.size() / pixelsPerUnit_; }
    // The rectangle in normalised texture coordinates.
    Rect uvRect() const;
    // The edges that stay unstretched when an interface image draws the sprite sliced, in pixels from
    // each side: x left, y bottom, z right, w top. Zero (not sliceable) unless set.
    Vector4 border() const { return border_; }
    // Each edge is clamped to 0 and to the sprite's width or height.
    void SetBorder(Vector4 border);

private:
    friend class SpriteAtlas;
    Sprite(const SpriteAtlas& atlas, std::string name, Rect rect, Vector2 pivot, float pixelsPerUnit);
    const SpriteAtlas* atlas_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    Vector4 border_;
};

// A texture of a given size and the named sprites cut from it. Atlases are assets: registered with
// Resources (RegisterAsset) by the code that draws the art, and looked up by path.
class SpriteAtlas : public ScriptableObject {
public:
    SpriteAtlas(std::string name, int textureWidth, int textureHeight);
    ~SpriteAtlas() override;

    int textureWidth() const { return textureWidth_; }
    int textureHeight() const { return textureHeight_; }

    // A new sprite, or null (logged) when the name is taken, the rectangle leaves the texture or is empty,
    // or pixelsPerUnit is not positive.
    Sprite* AddSprite(std::string name, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    // The sprite of that name, or null.
    Sprite* GetSprite(std::string_view name) const;
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    const std::vector<std::unique_ptr<Sprite>>& sprites() const { return sprites_; }

private:
    int textureWidth_, textureHeight_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace engine
