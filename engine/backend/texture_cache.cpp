#include "engine/backend/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/log.h"

namespace engine {

SDL_Texture* TextureCache::Upload(Texture2D& t, SDL_Texture* existing) {
    SDL_Texture* gpu = existing;
    if (gpu) {
        int w = 0, h = 0;
        SDL_QueryTexture(gpu, nullptr, nullptr, &w, &h);
        if (w != t.width() || h != t.height()) {
            SDL_DestroyTexture(gpu);
            gpu = nullptr;
        }
    }
    if (!gpu) {
        // Streaming on a renderer that keeps plain pixels costs nothing more and lets them be read in place;
        // elsewhere a streaming texture keeps a second copy for writing, so uploads stay static.
        const int access = readableUploads_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
        gpu = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, t.width(), t.height());
        if (!gpu) {
            Log::Error("texture '" + t.name() + "': " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(gpu, SDL_ScaleModeLinear);
    }
    // Color32 is four bytes r, g, b, a: SDL's RGBA32 on any byte order.
    SDL_UpdateTexture(gpu, nullptr, t.pixels().data(), t.width() * 4);
    // Where the pixels can be made again, the renderer's copy is the only one needed.
    if (t.holdsPixels() && t.ReleasePixels()) {
#ifdef __GLIBC__
        // An atlas's pixels are megabytes in the middle of the heap, which the C library would keep.
        malloc_trim(0);
#endif
    }
    return gpu;
}

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        if (e.gpu) SDL_DestroyTexture(e.gpu);
    if (dot_) SDL_DestroyTexture(dot_);
}

SDL_Texture* TextureCache::Get(const Texture2D* texture, std::int64_t frame) {
    if (!texture) return nullptr;
    auto it = entries_.find(texture);
    if (it != entries_.end() && it->second.texture.get() != texture) {
        // A new texture where a destroyed one used to live.
        sources_.erase(it->second.gpu);
        if (it->second.gpu) SDL_DestroyTexture(it->second.gpu);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry e;
        e.texture = const_cast<Texture2D*>(texture);
        e.version = texture->version();
        e.gpu = Upload(*e.texture, nullptr);
        it = entries_.emplace(texture, e).first;
        if (e.gpu) sources_[e.gpu] = texture;
    } else if (it->second.version != texture->version()) {
        sources_.erase(it->second.gpu);
        it->second.gpu = Upload(*it->second.texture, it->second.gpu);
        it->second.version = texture->version();
        if (it->second.gpu) sources_[it->second.gpu] = texture;
    }
    it->second.lastUsed = frame;
    return it->second.gpu;
}

const Texture2D* TextureCache::Find(std::string_view name) {
    auto it = byName_.find(std::string(name));
    // Only live hits are served. A name that was not found, or whose texture has died, is looked
    // up afresh on each call.
    if (it != byName_.end() && it->second) return it->second.get();
    Texture2D* t = Texture2D::Find(std::string(name));
    byName_[std::string(name)] = t;
    return t;
}

void TextureCache::Evict(std::int64_t frame, std::int64_t frames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Entries whose engine texture is gone leave at once, whatever their age.
        if (!it->second.texture || frame - it->second.lastUsed > frames) {
            sources_.erase(it->second.gpu);
            if (it->second.gpu) SDL_DestroyTexture(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(byName_, [](const auto& kv) { return !kv.second; });
    std::erase_if(bounds_, [](const auto& kv) { return !kv.second.sprite; });
}

const Texture2D* TextureCache::SourceOf(SDL_Texture* gpu) const {
    auto it = sources_.find(gpu);
    if (it == sources_.end()) return nullptr;
    // Only while the engine texture lives and the upload is of its current pixels.
    auto e = entries_.find(it->second);
    // The stored pointer may dangle, so it is compared with the live handle first and dereferenced
    // only after that, for its version.
    if (e == entries_.end() || e->second.gpu != gpu || e->second.texture.get() != it->second) return nullptr;
    return e->second.version == it->second->version() ? it->second : nullptr;
}

bool TextureCache::ReadUpload(SDL_Texture* gpu,
                              const std::function<void(const void* pixels, int pitch)>& read) {
    const Texture2D* source = SourceOf(gpu);
    if (!source) return false;
    if (readableUploads_) {
        // The software renderer hands out its surface's own pixels (which hold the upload) and does nothing
        // on unlocking: a read, not a write.
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(gpu, nullptr, &pixels, &pitch) != 0) return false;
        read(pixels, pitch);
        SDL_UnlockTexture(gpu);
        return true;
    }
    if (!source->holdsPixels()) return false;
    read(source->pixels().data(), source->width() * 4);
    return true;
}

Rect TextureCache::OpaqueBounds(const Sprite& sprite, const Texture2D* texture) {
    const Rect whole(0, 0, 1, 1);
    if (!texture) return whole;
    auto it = bounds_.find(&sprite);
    if (it != bounds_.end() && it->second.sprite.get() == &sprite && it->second.texture == texture &&
        it->second.version == texture->version())
        return it->second.rect;
    // The sprite's rectangle in texture rows from the top.
    const Rect r = sprite.rect();
    const int x0 = static_cast<int>(r.x), x1 = static_cast<int>(r.xMax());
    const int top = texture->height() - static_cast<int>(r.yMax()),
              bottom = texture->height() - static_cast<int>(r.y);
    int minX = x1, maxX = x0 - 1, minY = bottom, maxY = top - 1;
    for (int y = top; y < bottom; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!texture->IsVisible(x, y)) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    Rect out = whole;
    if (maxX < minX) {
        out = Rect(0, 0, 0, 0);  // nothing to draw
    } else if (r.width > 0 && r.height > 0) {
        // A pixel of margin keeps filtered edges as they were.
        minX = std::max(x0, minX - 1);
        maxX = std::min(x1 - 1, maxX + 1);
        minY = std::max(top, minY - 1);
        maxY = std::min(bottom - 1, maxY + 1);
        out = Rect::MinMaxRect(
            static_cast<float>(minX - x0) / r.width, static_cast<float>(bottom - 1 - maxY) / r.height,
            static_cast<float>(maxX + 1 - x0) / r.width, static_cast<float>(bottom - minY) / r.height);
    }
    bounds_[&sprite] = {const_cast<Sprite*>(&sprite), texture, texture->version(), out};
    return out;
}

SDL_Texture* TextureCache::dot() {
    // Built on first use and then kept. If creation fails, dot_ stays null and the next call tries
    // again.
    if (dot_) return dot_;
    constexpr int kSize = 64;
    std::vector<std::uint8_t> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Sampling at pixel centres keeps the dot symmetric: the outer columns lie at -0.984
            // and 0.984.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1,
                        dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            // A smooth falloff from 1 at the centre to 0 at the rim and beyond. Halfway out it is
            // 0.5, which the 1.2 gain below lifts to 0.6, stored as 153; the cap leaves a fully
            // opaque core.
            const float a = d >= 1 ? 0.0f : (1 - d) * (1 - d) * (3 - 2 * (1 - d));
            std::uint8_t* p = &px[static_cast<std::size_t>((y * kSize + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(std::min(1.0f, a * 1.2f) * 255));
        }
    }
    dot_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    if (dot_) {
        SDL_UpdateTexture(dot_, nullptr, px.data(), kSize * 4);
        SDL_SetTextureBlendMode(dot_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(dot_, SDL_ScaleModeLinear);
    }
    return dot_;
}

}  // namespace engine
