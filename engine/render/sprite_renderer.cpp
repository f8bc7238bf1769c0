/*
 * Picks a sprite out of an atlas asset and turns it into the world-space corners, texture
 * coordinates and tint of a quad. BuildQuad takes its extent from size(), lays the corners out
 * around the pivot, mirrors them, and places them by the transform or by the camera's rotation.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"

namespace engine {

bool SpriteRenderer::SetSprite(std::string_view atlasPath, std::string_view spriteName) {
    // Cleared first, so both failure paths below leave no sprite instead of the previous one.
    sprite_ = nullptr;
    auto* atlas = Resources::LoadAsset<SpriteAtlas>(atlasPath);
    if (!atlas) {
        Log::Error("SpriteRenderer: no sprite atlas at '" + std::string(atlasPath) + "'");
        return false;
    }
    Sprite* s = atlas->GetSprite(spriteName);
    if (!s) {
        Log::Error("SpriteRenderer: atlas '" + std::string(atlasPath) + "' has no sprite '" +
                   std::string(spriteName) + "'");
        return false;
    }
    sprite_ = s;
    return true;
}

Vector2 SpriteRenderer::size() const {
    if (size_) return *size_;
    const Sprite* s = sprite_.get();
    return s ? s->size() : Vector2::zero();
}

SpriteQuad SpriteRenderer::BuildQuad(const Camera* camera) const {
    const Sprite* s = sprite_.get();
    const Vector2 sz = size();
    // Without a sprite the quad is centred and spans the full 0 to 1 texture range; its size is
    // then zero unless SetSize gave one.
    const Vector2 pivot = s ? s->pivot() : Vector2(0.5f, 0.5f);
    const Rect uv = s ? s->uvRect() : Rect(0, 0, 1, 1);

    // With size (4, 2) and pivot (0.25, 0), x runs from -1 to 3 and y from 0 to 2; flipX then
    // turns the x range into 1 to -3.
    const float x0 = -pivot.x * sz.x, x1 = (1.0f - pivot.x) * sz.x;
    const float y0 = -pivot.y * sz.y, y1 = (1.0f - pivot.y) * sz.y;
    // Flipping mirrors the picture about the pivot, as if the sprite were drawn the other way round.
    const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    const std::array<Vector3, 4> local{Vector3{x0 * fx, y0 * fy, 0}, Vector3{x1 * fx, y0 * fy, 0},
                                       Vector3{x1 * fx, y1 * fy, 0}, Vector3{x0 * fx, y1 * fy, 0}};

    SpriteQuad q;
    q.color = color;
    q.uvs = {Vector2{uv.xMin(), uv.yMin()}, Vector2{uv.xMax(), uv.yMin()}, Vector2{uv.xMax(), uv.yMax()},
             Vector2{uv.xMin(), uv.yMax()}};
    const Transform& t = transform();
    if (facing == Facing::Billboard && camera) {
        const Vector3 origin = t.position();
        // The camera's rotation replaces the transform's own. Scaling comes before the turn, so it
        // acts along the sprite's own axes.
        const Quaternion turn = camera->transform().rotation();
        const Vector3 scale = t.lossyScale();
        for (int i = 0; i < 4; ++i)
            q.positions[i] = origin + turn * Vector3::Scale(scale, local[i]);
    } else {
        for (int i = 0; i < 4; ++i)
            q.positions[i] = t.TransformPoint(local[i]);
    }
    return q;
}

}  // namespace engine
