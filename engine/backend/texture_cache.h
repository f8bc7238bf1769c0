#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/math/rect.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"

namespace engine {

// GPU copies of the engine's CPU textures: uploaded when first drawn and again when their version moves
// on; dropped when the texture is destroyed (or unused for a while).
//
// Once uploaded, a texture that can make its pixels again (the drawn atlases) lets its CPU copy go, so
// that each atlas is held once, by the renderer. An upload dropped for disuse is made from pixels drawn
// again when next needed.
class TextureCache {
public:
    // `readableUploads`: the renderer keeps each texture as plain pixels in memory (SDL's software
    // renderer keeps an SDL_Surface), so uploads are made streaming and read in place (`ReadUpload`).
    explicit TextureCache(SDL_Renderer* renderer, bool readableUploads = false)
        : renderer_(renderer), readableUploads_(readableUploads) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    SDL_Texture* Get(const Texture2D* texture, std::int64_t frame);
    // The texture registered under a name (an atlas's), cached by name.
    const Texture2D* Find(std::string_view name);
    void Evict(std::int64_t frame, std::int64_t frames);
    // The engine texture an upload of this cache was made from; null for any other texture (text, targets).
    const Texture2D* SourceOf(SDL_Texture* gpu) const;
    // Lets `read` see the pixels of an upload of this cache (straight-alpha RGBA rows, `pitch` bytes
    // apart), from the renderer's own copy when it is readable, else from the engine texture while it holds
    // its CPU copy; false (read not called) when neither is at hand.
    bool ReadUpload(SDL_Texture* gpu, const std::function<void(const void* pixels, int pitch)>& read);
    int count() const { return static_cast<int>(entries_.size()); }

    // The part of a sprite that is not fully transparent, as a rectangle within the sprite normalised to
    // 0..1 (bottom-left origin): quads cut down to it leave the renderer fewer empty pixels to blend.
    Rect OpaqueBounds(const Sprite& sprite, const Texture2D* texture);

    // A soft round dot for particles without a sprite.
    SDL_Texture* dot();

private:
    struct Entry {
        Ref<Texture2D> texture;
        SDL_Texture* gpu = nullptr;
        std::uint64_t version = 0;
        std::int64_t lastUsed = 0;
    };
    SDL_Texture* Upload(Texture2D& texture, SDL_Texture* existing);

    SDL_Renderer* renderer_;
    bool readableUploads_;
    std::unordered_map<const Texture2D*, Entry> entries_;
    std::unordered_map<const SDL_Texture*, const Texture2D*> sources_;
    std::unordered_map<std::string, Ref<Texture2D>> byName_;
    struct Bounds {
        Ref<Sprite> sprite;
        const Texture2D* texture = nullptr;
        std::uint64_t version = 0;
        Rect rect;
    };
    std::unordered_map<const Sprite*, Bounds> bounds_;
    SDL_Texture* dot_ = nullptr;
};

}  // namespace engine
