/*
 * Cuts named rectangles out of an atlas texture. SpriteAtlas::AddSprite checks a request and
 * creates the Sprite, which the atlas owns, while the sprite points back at the atlas for its
 * texture name and size.
 */
#include "engine/render/sprite.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

Sprite::Sprite(const SpriteAtlas& atlas, std::string name, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : Object(std::move(name)), atlas_(&atlas), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

const std::string& Sprite::textureName() const {
    return atlas_->name();
}

// The atlas constructor keeps both sizes at 1 or more, so the divisions are defined. A 64 x 32
// rectangle at (128, 0) in a 256 x 256 texture gives (0.5, 0, 0.25, 0.125).
Rect Sprite::uvRect() const {
    const float w = static_cast<float>(atlas_->textureWidth()),
                h = static_cast<float>(atlas_->textureHeight());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

void Sprite::SetBorder(Vector4 b) {
    auto clamp = [](float v, float limit) { return std::clamp(v, 0.0f, limit); };
    border_ = {clamp(b.x, rect_.width), clamp(b.y, rect_.height), clamp(b.z, rect_.width),
               clamp(b.w, rect_.height)};
}

SpriteAtlas::SpriteAtlas(std::string name, int textureWidth, int textureHeight)
    : ScriptableObject(std::move(name)),
      textureWidth_(std::max(1, textureWidth)),
      textureHeight_(std::max(1, textureHeight)) {}

SpriteAtlas::~SpriteAtlas() = default;

Sprite* SpriteAtlas::AddSprite(std::string spriteName, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    auto refuse = [&](const std::string& why) -> Sprite* {
        Log::Error("SpriteAtlas '" + name() + "': sprite '" + spriteName + "' " + why);
        return nullptr;
    };
    if (spriteName.empty()) return refuse("has no name");
    if (GetSprite(spriteName)) return refuse("already exists");
    // The size test is negated so that a NaN width or height is refused too.
    if (!(rect.width > 0 && rect.height > 0) || rect.x < 0 || rect.y < 0 || rect.xMax() > textureWidth_ ||
        rect.yMax() > textureHeight_)
        return refuse("does not fit the texture");
    if (!(pixelsPerUnit > 0)) return refuse("needs a positive pixels-per-unit");
    // The constructor is private and open to SpriteAtlas as a friend, but not to std::make_unique,
    // hence the plain new. Each sprite has its own allocation, so pointers returned earlier stay
    // valid when the vector grows.
    sprites_.push_back(
        std::unique_ptr<Sprite>(new Sprite(*this, std::move(spriteName), rect, pivot, pixelsPerUnit)));
    return sprites_.back().get();
}

Sprite* SpriteAtlas::GetSprite(std::string_view spriteName) const {
    for (const auto& s : sprites_)
        if (s->name() == spriteName) return s.get();
    return nullptr;
}

}  // namespace engine
