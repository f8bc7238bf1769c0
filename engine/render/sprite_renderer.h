#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class Camera;

// The quad the backend draws for a sprite: corners bottom left, bottom right, top right, top left (of the
// sprite as authored), each with its texture coordinate.
struct SpriteQuad {
    std::array<Vector3, 4> positions;
    std::array<Vector2, 4> uvs;
    Color color;
};

// Draws a sprite tinted by `color`, `size()` world units large, around the sprite's pivot. In its
// transform's plane (local x right, local y up, as ground tiles and cells lie), or as a billboard that
// faces the camera (then the transform only gives the position and the scale).
class SpriteRenderer : public Renderer {
public:
    Color color = Color::white();
    bool flipX = false, flipY = false;
    Facing facing = Facing::InPlane;

    RendererKind kind() const override { return RendererKind::Sprite; }

    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(Sprite* sprite) { sprite_ = sprite; }
    // The sprite `spriteName` of the atlas asset at `atlasPath` (Resources::LoadAsset). When there is none
    // the sprite is cleared, the miss is logged, and false returned.
    bool SetSprite(std::string_view atlasPath, std::string_view spriteName);

    // The sprite's own size in world units until SetSize is called (bars and tiled floors resize it);
    // zero without a sprite.
    Vector2 size() const;
    void SetSize(Vector2 size) { size_ = size; }
    void ResetSize() { size_.reset(); }

    // The quad in world space; billboards need the camera they face (without one they lie in plane).
    SpriteQuad BuildQuad(const Camera* camera) const;

private:
    Ref<Sprite> sprite_;
    std::optional<Vector2> size_;
};

}  // namespace engine
