/*
 * Draws a frame through SDL: each camera's renderers merged with the canvases tied to that camera,
 * then the canvases without a camera on top. Shapes are projected to viewport pixels and gathered
 * in one shared batch of vertices and indices for the current texture. Use picks that texture
 * before anything is added; Flush submits the batch and has to run before a change of clip or
 * render target or a direct copy, or things would be painted in the wrong order or place. Two
 * caches save work between frames: one picture per camera of its still bottom sprites, and atlas
 * parts already stretched to their size on screen.
 */
#include "engine/backend/frame_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/software_triangles.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/text_layout.h"

namespace engine {
namespace {
SDL_Color ToSdl(Color32 c) {
    return {c.r, c.g, c.b, c.a};
}
SDL_Color ToSdl(Color c) {
    return ToSdl(Color32(c));
}

SDL_FPoint Lerp(SDL_FPoint a, SDL_FPoint b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, TextureCache& textures, TextTextures& text)
    : renderer_(renderer), textures_(textures), text_(text) {}

// The batch holds triangles of one texture, so a change of texture submits what is queued first.
// Call it before reading vertices_.size() as a base index: the flush empties the list. Null means
// untextured geometry.
void FrameRenderer::Use(SDL_Texture* texture) {
    if (texture != current_ && !indices_.empty()) Flush();
    current_ = texture;
}

// Submits the batch and empties it; with nothing queued it does nothing and counts no draw call.
void FrameRenderer::Flush() {
    if (indices_.empty()) return;
    // The fitting works on the queued vertices in place and needs the texture's size in pixels, so
    // it is done here, once per batch, and skipped for untextured geometry.
    if (softwareTriangles_ && current_) {
        int tw = 0, th = 0;
        SDL_QueryTexture(current_, nullptr, nullptr, &tw, &th);
        FitSoftwareTriangles(vertices_, indices_, tw, th);
    }
    SDL_RenderGeometry(renderer_, current_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    if (stats_) ++stats_->drawCalls;
    vertices_.clear();
    indices_.clear();
}

// Queues a quad of one colour, or copies it at once when copies are on and it is an upright
// rectangle. Corners run bottom left, bottom right, top right, top left, with texture coordinates
// already in SDL's direction (v grows downwards).
void FrameRenderer::AddQuad(const std::array<SDL_FPoint, 4>& p, const std::array<SDL_FPoint, 4>& uv,
                            SDL_Color c) {
    if (copies_ && current_ && Upright(p, uv)) {
        CopyQuad(p, uv, c);
        return;
    }
    AddQuad(p, uv, {c, c, c, c});
}

// Tells whether a rectangle copy can stand in for the two triangles: the edges must be level and
// plumb on the screen and in the texture, within a small tolerance. A mirrored quad passes as
// well, since corners are only compared for alignment; CopyQuad works out the flip.
bool FrameRenderer::Upright(const std::array<SDL_FPoint, 4>& p, const std::array<SDL_FPoint, 4>& uv) {
    // Corners bottom left, bottom right, top right, top left, on the screen and in the texture.
    constexpr float kPixel = 0.05f, kTexel = 1e-5f;
    return std::fabs(p[0].y - p[1].y) < kPixel && std::fabs(p[2].y - p[3].y) < kPixel &&
           std::fabs(p[0].x - p[3].x) < kPixel && std::fabs(p[1].x - p[2].x) < kPixel &&
           std::fabs(uv[0].y - uv[1].y) < kTexel && std::fabs(uv[2].y - uv[3].y) < kTexel &&
           std::fabs(uv[0].x - uv[3].x) < kTexel && std::fabs(uv[1].x - uv[2].x) < kTexel;
}

void FrameRenderer::CopyQuad(const std::array<SDL_FPoint, 4>& p, const std::array<SDL_FPoint, 4>& uv,
                             SDL_Color c) {
    // The copy goes to SDL at once, so the triangles queued before it have to be drawn first to
    // stay beneath it.
    Flush();
    int tw = 0, th = 0;
    SDL_QueryTexture(current_, nullptr, nullptr, &tw, &th);
    const float u0 = std::min(uv[0].x, uv[1].x), u1 = std::max(uv[0].x, uv[1].x);
    const float v0 = std::min(uv[0].y, uv[3].y), v1 = std::max(uv[0].y, uv[3].y);
    const auto fw = static_cast<float>(tw), fh = static_cast<float>(th);
    // Texture coordinates become whole texels: u from 0.25 to 0.5 on a texture 256 wide gives x 64
    // and width 64. A part that rounds to no texels draws nothing.
    const SDL_Rect src{static_cast<int>(std::lround(u0 * fw)), static_cast<int>(std::lround(v0 * fh)),
                       static_cast<int>(std::lround((u1 - u0) * fw)),
                       static_cast<int>(std::lround((v1 - v0) * fh))};
    if (src.w <= 0 || src.h <= 0) return;
    // Edges snapped to whole pixels, each on its own: quads that share an edge (the pieces of a sliced
    // sprite) then meet exactly, where a position and a width rounded apart would leave a seam.
    const float x0 = std::round(std::min(p[0].x, p[1].x)), x1 = std::round(std::max(p[0].x, p[1].x));
    // For example, neighbours spanning 10.4 to 20.6 and 20.6 to 30.2 become 10 to 21 and 21 to 30.
    // Rounding the first one's position and width (10.2) apart would end it at 20, one pixel short
    // of the next.
    const float y0 = std::round(std::min(p[0].y, p[3].y)), y1 = std::round(std::max(p[0].y, p[3].y));
    // A quad thinner than a pixel may round to nothing (10.1 to 10.4 gives 10 to 10) and is left
    // out.
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    int flip = SDL_FLIP_NONE;
    // Sorting the corners lost the direction, so it is recovered here: when screen and texture run
    // opposite ways along an axis the product is negative and the copy is mirrored. Ordinarily
    // both y differences are negative, their product is positive and nothing is flipped.
    if ((p[1].x - p[0].x) * (uv[1].x - uv[0].x) < 0) flip |= SDL_FLIP_HORIZONTAL;
    if ((p[3].y - p[0].y) * (uv[3].y - uv[0].y) < 0) flip |= SDL_FLIP_VERTICAL;
    SDL_Texture* from = current_;
    const SDL_Rect* part = &src;
    // Kept parts are stored unmirrored, so flipped copies go straight to the atlas. A kept part is
    // exactly the wanted picture, hence the null source rectangle, which means the whole texture.
    if (flip == SDL_FLIP_NONE) {
        if (SDL_Texture* stretched = Stretched(src, dst)) {
            from = stretched;
            part = nullptr;
        }
    }
    SDL_SetTextureColorMod(from, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(from, c.a);
    SDL_RenderCopyExF(renderer_, from, part, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // SDL keeps the tint on the texture rather than on the copy, so it is set back to neutral for
    // whoever draws with this texture next.
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    if (stats_) ++stats_->drawCalls;
}

// Mixes every field of the key, one after another, so that the same numbers in other places (width
// and height swapped, say) give different hashes.
std::size_t FrameRenderer::StretchHash::operator()(const StretchKey& k) const {
    std::size_t h = std::hash<const void*>()(k.texture) ^ (k.version * 0x9e3779b97f4a7c15ull);
    for (int v : {k.x, k.y, k.w, k.h, k.dw, k.dh})
        h = (h ^ static_cast<std::size_t>(v)) * 1099511628211ull;
    return h;
}

// Turning the cache off also frees all it holds, including the notes of first uses, so turning it
// on again starts from nothing. The destructor relies on this to release the textures.
void FrameRenderer::SetStretchCache(bool enabled) {
    stretchCache_ = enabled;
    if (!enabled) {
        for (auto& [key, e] : stretched_)
            if (e.texture) SDL_DestroyTexture(e.texture);
        stretched_.clear();
        stretchedBytes_ = 0;
        firstStretches_.clear();
    }
}

// Four bytes per pixel, as the kept parts are RGBA: a part shown at 100 × 50 counts 20000 bytes.
// Adding and dropping use this same sum, which keeps stretchedBytes_ in balance.
std::size_t FrameRenderer::StretchedBytes(const StretchKey& key) {
    return static_cast<std::size_t>(key.dw) * static_cast<std::size_t>(key.dh) * 4;
}

// Leaves `it` at the entry after the dropped one, so a loop that drops must not step on as well.
// The size is taken off before the erase because it is computed from the entry's own key.
void FrameRenderer::DropStretched(decltype(stretched_)::iterator& it) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    stretchedBytes_ -= StretchedBytes(it->first);
    it = stretched_.erase(it);
}

// Gives the current texture's part `src` already stretched to the size of `dst`, or null when the
// caller should let SDL stretch it. Null is an ordinary answer, not an error. `dst` must already
// lie on whole pixels, as CopyQuad makes it.
SDL_Texture* FrameRenderer::Stretched(const SDL_Rect& src, const SDL_FRect& dst) {
    if (!stretchCache_) return nullptr;
    const int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
    // One-to-one copies are plain blits already.
    if (dw == src.w && dh == src.h) return nullptr;
    // SDL stretches a copy that reaches past the target or its clip in another way: leave those to it.
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    if (x < 0 || y < 0 || x + dw > outW_ || y + dh > outH_) return nullptr;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool inside = x >= clip.x && y >= clip.y && x + dw <= clip.x + clip.w && y + dh <= clip.y + clip.h;
    // An empty clip rectangle is SDL's way of saying that clipping is off, so it must not count as
    // a clip that nothing fits in.
    if (!SDL_RectEmpty(&clip) && !inside) return nullptr;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    // The kept part is made with a linear stretch, so it can only replace copies of textures that
    // are drawn with linear scaling.
    if (SDL_GetTextureScaleMode(current_, &mode) != 0 || mode != SDL_ScaleModeLinear) return nullptr;
    // A texture without a Texture2D behind it has no version to key on and is not kept. The bounds
    // check keeps the stretch below from reading outside the picture.
    const Texture2D* tex = textures_.SourceOf(current_);
    if (!tex || src.x < 0 || src.y < 0 || src.x + src.w > tex->width() || src.y + src.h > tex->height())
        return nullptr;

    // The version is part of the key, so changed pixels miss the old entry; that one ages out in
    // EvictStretched. The size on screen is part of it too: the same sprite at two sizes takes two
    // entries.
    const StretchKey key{tex, tex->version(), src.x, src.y, src.w, src.h, dw, dh};
    auto it = stretched_.find(key);
    // The key knows the texture by its address alone. Comparing the entry's source as well catches
    // an entry whose texture has gone while another now sits at the same address; such an entry is
    // dropped and judged anew.
    if (it != stretched_.end() && it->second.source.get() == tex) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (it != stretched_.end()) DropStretched(it);
    // A part is kept from its second use at that size on, in the same frame or the next: a size that lasts a
    // frame (a sprite under a scale tween, a figure walking into its next size) would be made and kept for
    // nothing, and a dialog opening used to leave megabytes of those. Kept parts stay within a budget; past
    // it, and on a first use, SDL stretches the copy itself, to the same pixels.
    auto seen = firstStretches_.find(key);
    // First seen in frame 10, a part is made when asked for again in frame 10 or 11; in frame 12
    // it counts as a first use once more.
    if (seen == firstStretches_.end() || frame_ - seen->second > 1) {
        firstStretches_[key] = frame_;
        return nullptr;
    }
    // Forgotten before the budget is checked, so a part turned away there, or one that could not
    // be made, has to be seen twice again before the next try. That spares a failing attempt on
    // every copy.
    firstStretches_.erase(seen);
    if (stretchedBytes_ + StretchedBytes(key) > kStretchedBudget) return nullptr;
    // The same linear stretch SDL makes of the part on every copy, from the same pixels: the upload's own
    // (the texture's RGBA bytes as they are), read where the renderer keeps them.
    SDL_Texture* made = nullptr;
    // `whole` only borrows the upload's pixels, so both surfaces are made, used and freed inside
    // the callback. `made` stays null when any step fails, and the caller then falls back to SDL's
    // own stretch.
    textures_.ReadUpload(current_, [&](const void* pixels, int pitch) {
        SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<void*>(pixels), tex->width(), tex->height(), 32, pitch, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_RGBA32);
        if (whole && part && SDL_SoftStretchLinear(whole, &src, part, nullptr) == 0) {
            made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, dw, dh);
            if (made) {
                SDL_UpdateTexture(made, nullptr, part->pixels, part->pitch);
                // The kept part has to blend as its atlas does, or its soft edges would look
                // different from a direct copy.
                SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
                SDL_GetTextureBlendMode(current_, &blend);
                SDL_SetTextureBlendMode(made, blend);
            }
        }
        if (part) SDL_FreeSurface(part);
        if (whole) SDL_FreeSurface(whole);
    });
    if (!made) return nullptr;
    stretched_.emplace(key, StretchEntry{const_cast<Texture2D*>(tex), made, frame_});
    stretchedBytes_ += StretchedBytes(key);
    return made;
}

// Drops the parts whose texture has gone and those long unused. Draw calls this every 30 frames,
// so a part last used in frame 100 is still there at 180 (80 frames) and goes at 210 (110 frames).
void FrameRenderer::EvictStretched() {
    // Sizes change as figures move and bob: keep what the last second or so used.
    constexpr std::int64_t kKeepFrames = 90;
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        if (!it->second.source || frame_ - it->second.lastUsed > kKeepFrames)
            DropStretched(it);
        else
            ++it;
    }
    // Notes older than a frame can no longer confirm a second use in Stretched, so they would only
    // pile up.
    std::erase_if(firstStretches_, [this](const auto& kv) { return frame_ - kv.second > 1; });
}

// Always queues, with a colour per corner. The quad is split along the diagonal from corner 0 to
// corner 2, as triangles 0 1 2 and 0 2 3, and the indices count from the vertices already in the
// batch.
void FrameRenderer::AddQuad(const std::array<SDL_FPoint, 4>& p, const std::array<SDL_FPoint, 4>& uv,
                            const std::array<SDL_Color, 4>& c) {
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({p[i], c[i], uv[i]});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// World position to viewport pixels with the origin at the top left; `w` is handed on for depth.
// For a camera filling 540 × 960, the point at normalised (0, 0.5) lands at x 270 and 720 from the
// bottom, so y is 240.
FrameRenderer::Projected FrameRenderer::Project(const View& v, Vector3 world) const {
    const Vector4 clip = v.viewProjection * Vector4(world, 1);
    // At or behind the eye the division would blow up or mirror the point, so it is marked
    // unusable and callers must look at `ok` before using x and y.
    if (clip.w < 1e-5f) return {0, 0, clip.w, false};
    const float nx = clip.x / clip.w, ny = clip.y / clip.w;
    const float x = v.pixels.x + (nx * 0.5f + 0.5f) * v.pixels.width;
    const float yb = v.pixels.y + (ny * 0.5f + 0.5f) * v.pixels.height;
    return {x, static_cast<float>(outH_) - yb, clip.w, true};
}

// Projects a quad given as bottom left, bottom right, top right, top left and adds it to the batch
// of the texture chosen by Use. One corner behind the camera drops the whole quad; it is not cut
// at the near side.
void FrameRenderer::AddWorldQuad(const View& view, const std::array<Vector3, 4>& corners,
                                 const std::array<Vector2, 4>& uvs, SDL_Color c) {
    std::array<Projected, 4> p;
    float wMin = 1e30f, wMax = 0;
    for (int i = 0; i < 4; ++i) {
        p[i] = Project(view, corners[i]);
        if (!p[i].ok) return;  // reaches behind the camera
        wMin = std::min(wMin, p[i].w);
        wMax = std::max(wMax, p[i].w);
    }
    // Entirely off one side of the screen.
    const float w = static_cast<float>(outW_), h = static_cast<float>(outH_);
    if ((p[0].x < 0 && p[1].x < 0 && p[2].x < 0 && p[3].x < 0) ||
        (p[0].x > w && p[1].x > w && p[2].x > w && p[3].x > w) ||
        (p[0].y < 0 && p[1].y < 0 && p[2].y < 0 && p[3].y < 0) ||
        (p[0].y > h && p[1].y > h && p[2].y > h && p[3].y > h))
        return;
    std::array<SDL_FPoint, 4> uv;
    // The engine's v grows upwards and SDL's downwards, so 0.25 becomes 0.75.
    for (int i = 0; i < 4; ++i)
        uv[i] = {uvs[i].x, 1.0f - uvs[i].y};

    // The rasteriser interpolates texture coordinates linearly on screen; across a quad whose far side is
    // much deeper than its near side that bends the picture. A grid keeps each piece nearly flat.
    const float ratio = view.orthographic ? 1.0f : wMax / wMin;
    // Ratio 1.02 stays one quad, 1.05 gives the minimum grid of 2 × 2, 1.5 gives 6 × 6, and 2
    // would ask for 12 but is held to 10. An orthographic view has ratio 1 and is never split.
    const int n = ratio < 1.03f ? 1 : std::clamp(static_cast<int>(std::ceil((ratio - 1.0f) * 12.0f)), 2, 10);
    if (n == 1) {
        AddQuad({SDL_FPoint{p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[2].x, p[2].y}, {p[3].x, p[3].y}}, uv, c);
        return;
    }
    // Lays out (n + 1) × (n + 1) vertices row by row from the bottom edge up. Points are spaced
    // evenly in the world and projected one by one, so the perspective is right at each of them
    // and the bend is limited to single cells.
    const int base = static_cast<int>(vertices_.size());
    for (int j = 0; j <= n; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(n);
        for (int i = 0; i <= n; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(n);
            const Vector3 bottom = Vector3::LerpUnclamped(corners[0], corners[1], s);
            const Vector3 top = Vector3::LerpUnclamped(corners[3], corners[2], s);
            const Projected q = Project(view, Vector3::LerpUnclamped(bottom, top, t));
            const SDL_FPoint tc = Lerp(Lerp(uv[0], uv[1], s), Lerp(uv[3], uv[2], s), t);
            vertices_.push_back({{q.x, q.y}, c, tc});
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Corners of a cell: a lower left, b to its right, d above a, e above b. With n = 2 a
            // row has three vertices, so the first cell uses 0, 1, 3 and 4.
            const int a = base + j * (n + 1) + i, b = a + 1, d = a + (n + 1), e = d + 1;
            indices_.insert(indices_.end(), {a, b, e, a, e, d});
        }
    }
}

// Draws one whole frame into the renderer's present viewport; it does not present it. `frame`
// should rise by one per call, as both the two-use rule and the ageing of kept parts count in it.
// `stats` is held by address and still counts flushes made after Draw returns, so it has to
// outlive them.
void FrameRenderer::Draw(std::int64_t frame, BackendStats& stats) {
    frame_ = frame;
    stats_ = &stats;
    stats.drawCalls = 0;
    // Everything is drawn in the viewport (the game's part of the window), in its own pixels.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    outW_ = viewport.w;
    outH_ = viewport.h;
    RenderWorld::PrepareFrame();
    UIDrawData::Build(ui_);

    const std::vector<Camera*> cameras = RenderWorld::cameras();
    // The screen needs clearing only where no camera paints its background first.
    const bool covered =
        !cameras.empty() && cameras.front()->clearsBackground && cameras.front()->rect == Rect(0, 0, 1, 1);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!covered) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }

    std::vector<const UICanvasBatch*> mine;
    cachedSprites_ = 0;
    // Mark and sweep: DrawCamera marks the caches it uses, and those left unmarked are destroyed
    // after the cameras are drawn. This frees the picture of a camera that is gone, and of one
    // that has too few still sprites to keep.
    for (CameraCache& c : caches_)
        c.used = false;
    for (const Camera* cam : cameras) {
        mine.clear();
        // Picks the canvases that belong to this camera in the order of the batches, which
        // DrawCamera takes as their drawing order.
        for (const UICanvasBatch& b : ui_.batches)
            if (b.item.camera == cam) mine.push_back(&b);
        DrawCamera(*cam, mine);
    }
    Flush();
    for (auto it = caches_.begin(); it != caches_.end();) {
        if (it->used) {
            ++it;
            continue;
        }
        if (it->target) SDL_DestroyTexture(it->target);
        it = caches_.erase(it);
    }
    // Canvases without a camera lie over every camera's picture and may cover the whole viewport,
    // so the last camera's clip is lifted first.
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const UICanvasBatch& b : ui_.batches)
        if (!b.item.camera) DrawCanvas(b);
    Flush();
    if (frame % 30 == 0) EvictStretched();
    stats.textures = textures_.count();
    stats.textTextures = text_.count();
    stats.stretchedParts = static_cast<int>(stretched_.size());
}

namespace {
// Folds bytes into a running hash (FNV-1a). The result of one call is the start of the next, so a
// digest over several values depends on their order.
std::uint64_t Digest(std::uint64_t h, const void* data, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ b[i]) * 1099511628211ull;
    return h;
}
// Hashes the value's bytes as they lie in memory. Give it types without padding, whose bytes could
// differ between equal values; a pointer is hashed as an address, not by what it points to.
template <class T>
std::uint64_t Digest(std::uint64_t h, const T& value) {
    return Digest(h, &value, sizeof(T));
}
constexpr std::uint64_t kDigestSeed = 14695981039346656037ull;
// Keeping pays once a camera has this many still sprites at the bottom; a kept picture is redrawn larger
// when that many more have come to rest above it.
constexpr std::size_t kKeepAtLeast = 8;
// With 12 sprites kept, the picture is redrawn once 44 are at rest; at 40 the old one is still
// used and the other 28 are drawn over it.
constexpr std::size_t kKeepMore = 32;
}  // namespace

// Releases the SDL textures made here, so it has to run while the SDL renderer still exists.
FrameRenderer::~FrameRenderer() {
    InvalidateCaches();
    SetStretchCache(false);
}

// Forgets the pictures and also what each camera showed last. A camera then needs one frame to
// note its sprites and a second, unchanged one before a picture is made again.
void FrameRenderer::InvalidateCaches() {
    for (CameraCache& c : caches_)
        if (c.target) SDL_DestroyTexture(c.target);
    caches_.clear();
}

void FrameRenderer::SetCaching(bool enabled) {
    caching_ = enabled;
    if (!enabled) InvalidateCaches();
}

// Finds the camera's record or adds an empty one. Use the reference only until the next call,
// which may add to the list.
FrameRenderer::CameraCache& FrameRenderer::CacheFor(const Camera& cam) {
    for (CameraCache& c : caches_)
        if (c.camera == &cam) return c;
    caches_.push_back({});
    caches_.back().camera = &cam;
    return caches_.back();
}

// Fills just the camera's own area, as SDL_RenderClear would pay no heed to the clip. The fill is
// opaque whatever the background colour's alpha.
void FrameRenderer::Background(const Camera& cam, const SDL_Rect& clip) {
    if (!cam.clearsBackground) return;
    const Color32 bg(cam.backgroundColor);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &clip);
}

// Paints the camera's background and, when it can, its still bottom sprites from one picture.
// Returns how many entries are thereby already on screen, so the caller goes on drawing from that
// index; 0 means only the background was painted.
std::size_t FrameRenderer::Keep(CameraCache& cache, const View& view, const SDL_Rect& clip,
                                std::uint64_t viewDigest, std::size_t keepable) {
    auto same = [&](const std::pair<const Renderer*, std::uint64_t>& k, const Entry& e) {
        return k.first == e.renderer && k.second == e.digest;
    };
    // The picture is usable when the view and size are unchanged and each sprite in it is still at
    // the same place in the drawing order with the same digest. One sprite that moved, vanished or
    // slipped in between makes all of it stale.
    bool valid = cache.target && cache.view == viewDigest && cache.width == outW_ && cache.height == outH_ &&
                 !cache.kept.empty() && cache.kept.size() <= keepable;
    for (std::size_t i = 0; valid && i < cache.kept.size(); ++i)
        valid = same(cache.kept[i], entries_[i]);
    std::size_t stable = 0;
    // Counts the sprites from the bottom up that are the same as in the last frame. If the one at
    // index 12 moved, the count is 12, however many above it stand still, since those have to be
    // painted over it.
    while (stable < keepable && stable < cache.last.size() && same(cache.last[stable], entries_[stable]))
        ++stable;
    // This frame's list replaces the last one whatever is decided below: the next frame compares
    // with it, and a new picture takes its list of kept sprites from it.
    cache.last.clear();
    for (const Entry& e : entries_)
        cache.last.emplace_back(e.renderer, e.digest);

    const bool bake = stable >= kKeepAtLeast && (!valid || stable >= cache.kept.size() + kKeepMore);
    // Nothing usable and too little at rest: draw the plain way. If the sprites stay still, the
    // next frame can make the picture.
    if (!valid && !bake) {
        cache.kept.clear();
        Background(*view.camera, clip);
        return 0;
    }
    if (bake) {
        Flush();
        if (!cache.target || cache.width != outW_ || cache.height != outH_) {
            if (cache.target) SDL_DestroyTexture(cache.target);
            cache.target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             outW_, outH_);
            cache.width = outW_;
            cache.height = outH_;
            if (!cache.target) {
                // No render targets here: draw everything every frame.
                caching_ = false;
                cache.kept.clear();
                Background(*view.camera, clip);
                return 0;
            }
            // The picture already contains the background, so it replaces what is on the screen
            // instead of blending with it.
            SDL_SetTextureBlendMode(cache.target, SDL_BLENDMODE_NONE);
        }
        SDL_SetRenderTarget(renderer_, cache.target);
        // SDL holds the clip separately for a texture target, so it is set after switching to the
        // picture and again after switching back.
        SDL_RenderSetClipRect(renderer_, &clip);
        Background(*view.camera, clip);
        for (std::size_t i = 0; i < stable; ++i)
            DrawRenderer(view, entries_[i]);
        // Must come before the target goes back to the screen; otherwise the last sprites of the
        // batch would be missing from the picture.
        Flush();
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, &clip);
        cache.kept.assign(cache.last.begin(), cache.last.begin() + static_cast<std::ptrdiff_t>(stable));
        cache.view = viewDigest;
    }
    // The picture is as large as the viewport and drawn at the same coordinates, so the camera's
    // area is copied onto itself. A picture made just now is shown by this same copy.
    SDL_RenderCopy(renderer_, cache.target, &clip, &clip);
    if (stats_) ++stats_->drawCalls;
    cachedSprites_ += static_cast<int>(cache.kept.size());
    return cache.kept.size();
}

// Draws one camera in its own clip: it prepares an entry per renderer, lets Keep paint the still
// bottom part, then merges the other renderers with the camera's canvases in drawing order.
void FrameRenderer::DrawCamera(const Camera& cam, const std::vector<const UICanvasBatch*>& canvases) {
    View v;
    v.camera = &cam;
    v.viewProjection = cam.projectionMatrix() * cam.worldToCameraMatrix();
    v.pixels = cam.pixelRect();
    v.orthographic = cam.orthographic;
    // How many pixels a world unit covers at depth 1, which trails use for their width.
    // Orthographic size is half the height: 960 pixels at size 5 give 96 per unit. In perspective,
    // a 60 degree view of 960 pixels gives about 831, to be divided by the depth.
    v.pixelsPerUnitAtOne = cam.orthographic
                               ? v.pixels.height / (2.0f * cam.orthographicSize)
                               : v.pixels.height / (2.0f * std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f));

    Flush();
    // Camera rectangles are measured from the bottom and SDL's from the top: in a viewport 960
    // high, a camera over the lower half (y 0, height 480) gets a clip starting at 480.
    const SDL_Rect clip{
        static_cast<int>(std::lround(v.pixels.x)),
        static_cast<int>(std::lround(static_cast<float>(outH_) - (v.pixels.y + v.pixels.height))),
        static_cast<int>(std::lround(v.pixels.width)), static_cast<int>(std::lround(v.pixels.height))};
    SDL_RenderSetClipRect(renderer_, &clip);

    RenderWorld::CollectForCamera(cam, renderers_);
    const Vector3 eye = cam.transform().position();
    const Vector3 forward = cam.transform().forward();
    entries_.resize(renderers_.size());
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        Entry& e = entries_[i];
        // The entries are reused between frames, so each is reset first. Its digest then stays 0
        // unless a visible sprite fills it in, and 0 means it cannot be part of a kept picture.
        e = Entry{};
        e.renderer = renderers_[i];
        if (e.renderer->kind() != RendererKind::Sprite) continue;
        const auto& sr = static_cast<const SpriteRenderer&>(*e.renderer);
        const Sprite* sprite = sr.sprite();
        if (!sprite || sr.color.a <= 0) continue;
        e.drawsSprite = true;
        e.quad = sr.BuildQuad(&cam);
        const Texture2D* tex = textures_.Find(sprite->textureName());
        e.texture = textures_.Get(tex, frame_);
        e.trim = textures_.OpaqueBounds(*sprite, tex);
        // Covers what decides the sprite's look: its corners, texture coordinates and colour, and
        // the texture with its version. Without the version, new pixels in the same texture would
        // leave an old picture on the screen.
        std::uint64_t d = Digest(kDigestSeed, e.quad.positions);
        d = Digest(d, e.quad.uvs);
        d = Digest(d, e.quad.color);
        d = Digest(d, tex);
        d = Digest(d, tex ? tex->version() : 0);
        // 0 is reserved for entries that cannot be kept, so a digest that happens to come out as 0
        // is moved to 1.
        e.digest = d ? d : 1;
    }

    // Where the draw order reaches the first camera canvas: only what lies below it can be kept.
    auto canvasBefore = [&](const CanvasItem& c, const Entry& e) {
        // The layer decides first, then the order within it, then the depth along the view,
        // farther first: a canvas at distance 10 goes before a sprite at 8. At equal distance the
        // sprite is drawn first.
        const int layer = e.renderer->sortingLayerValue(), order = e.renderer->sortingOrder;
        if (c.sortingLayer != layer) return c.sortingLayer < layer;
        if (c.sortingOrder != order) return c.sortingOrder < order;
        return c.distance > Vector3::Dot(e.renderer->sortingPosition() - eye, forward);
    };
    // The run ends at the first entry with digest 0 (text, particles, trails, sprites that draw
    // nothing) or the first one that a canvas goes below. Comparing with the first canvas is
    // enough, as the canvases are in drawing order.
    std::size_t keepable = 0;
    while (keepable < entries_.size() && entries_[keepable].digest != 0 &&
           (canvases.empty() || !canvasBefore(canvases[0]->item, entries_[keepable])))
        ++keepable;

    std::size_t start = 0;
    // A camera that does not clear shows what earlier cameras drew beneath it, which an opaque
    // kept picture would wipe out.
    if (caching_ && cam.clearsBackground && keepable >= kKeepAtLeast) {
        CameraCache& cache = CacheFor(cam);
        cache.used = true;
        // Any change of the matrices, the camera's rectangle or the background colour gives
        // another digest and makes the kept picture stale, so a moving camera is drawn in full.
        std::uint64_t vd = Digest(kDigestSeed, v.viewProjection);
        vd = Digest(vd, v.pixels);
        vd = Digest(vd, cam.backgroundColor);
        start = Keep(cache, v, clip, vd, keepable);
    } else {
        Background(cam, clip);
    }

    // Merges the two ordered lists. Starting after the kept entries skips no canvas, because none
    // of those lay above the first one.
    std::size_t next = 0;
    for (std::size_t i = start; i < entries_.size(); ++i) {
        while (next < canvases.size() && canvasBefore(canvases[next]->item, entries_[i]))
            DrawCanvas(*canvases[next++]);
        DrawRenderer(v, entries_[i]);
    }
    while (next < canvases.size())
        DrawCanvas(*canvases[next++]);
    // Submits the rest while this camera's clip is still set.
    Flush();
}

void FrameRenderer::DrawRenderer(const View& view, Entry& e) {
    Renderer& r = *e.renderer;
    switch (r.kind()) {
        case RendererKind::Sprite:
            DrawSprite(view, e);
            break;
        case RendererKind::Text:
            DrawTextMesh(view, static_cast<const TextMesh&>(r));
            break;
        case RendererKind::Particles:
            DrawParticles(view, static_cast<const ParticleSystem&>(r));
            break;
        case RendererKind::Trail:
            DrawTrail(view, static_cast<const TrailRenderer&>(r));
            break;
    }
}

// Draws an entry prepared by DrawCamera, cut down to the opaque part of its sprite so that fewer
// empty pixels are blended. `trim` is in fractions of the sprite; an empty one means there is
// nothing to see.
void FrameRenderer::DrawSprite(const View& view, const Entry& e) {
    if (!e.drawsSprite || e.trim.width <= 0 || e.trim.height <= 0) return;
    Use(e.texture);
    if (e.trim == Rect(0, 0, 1, 1)) {
        AddWorldQuad(view, e.quad.positions, e.quad.uvs, ToSdl(e.quad.color));
        return;
    }
    // The quad is a parallelogram over the sprite: cut it down to the sprite's visible part.
    const auto& p = e.quad.positions;
    const auto& t = e.quad.uvs;
    // A point at fraction s along the bottom edge and u along the left edge, with its texture
    // coordinate moved by the same fractions, so the picture stays in place. On a sprite 2 units
    // wide with u from 0 to 0.5, a trim of 0.25 to 0.75 leaves units 0.5 to 1.5 and u 0.125 to
    // 0.375.
    auto at = [&](float s, float u) {
        return std::pair<Vector3, Vector2>{p[0] + (p[1] - p[0]) * s + (p[3] - p[0]) * u,
                                           t[0] + (t[1] - t[0]) * s + (t[3] - t[0]) * u};
    };
    const float s0 = e.trim.xMin(), s1 = e.trim.xMax(), u0 = e.trim.yMin(), u1 = e.trim.yMax();
    const auto a = at(s0, u0), b = at(s1, u0), c = at(s1, u1), d = at(s0, u1);
    AddWorldQuad(view, {a.first, b.first, c.first, d.first}, {a.second, b.second, c.second, d.second},
                 ToSdl(e.quad.color));
}

void FrameRenderer::DrawTextMesh(const View& view, const TextMesh& t) {
    if (t.text.empty() || t.color.a <= 0) return;
    TextSettings s;
    s.font = t.font;
    s.fontSize = std::max(1, t.fontSize);
    s.lineSpacing = t.lineSpacing;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    const int column = t.alignment == TextAlignment::Left ? 0 : t.alignment == TextAlignment::Center ? 1 : 2;
    s.alignment = static_cast<TextAnchor>(column);
    // Laid out twice: first in an empty box just to measure, then in a box of that size placed
    // around the anchor, so that the lines align with each other within it.
    const TextLayout measured = LayoutText(t.text, s, {0, 0, 0, 0});
    const float w = measured.width, h = measured.height;
    const int a = static_cast<int>(t.anchor);
    // The anchor's number gives column (a % 3) and row (a / 3). Text 80 wide and 20 high with
    // anchor 4 gets left -40 and top 10, centred on the origin; row 0 hangs below the origin and
    // row 2 stands on it.
    const float left = -w * 0.5f * static_cast<float>(a % 3), top = h * 0.5f * static_cast<float>(a / 3);
    const TextLayout layout = LayoutText(t.text, s, {left, top - h, w, h});

    const float unit = t.characterSize / 10.0f;  // world units per point
    const Transform& tr = t.transform();
    const bool billboard = t.facing == Facing::Billboard;
    const Quaternion turn = view.camera->transform().rotation();
    const Vector3 origin = tr.position();
    const Vector3 scale = tr.lossyScale();
    auto toWorld = [&](float x, float y) {
        const Vector3 local{x * unit, y * unit, 0};
        // A billboard takes the camera's rotation in place of its own but keeps its position and
        // scale.
        return billboard ? origin + turn * Vector3::Scale(scale, local) : tr.TransformPoint(local);
    };
    // Render at the size the text shows on screen, in steps of two pixels so that a moving label reuses
    // its textures.
    const Projected p0 = Project(view, toWorld(0, 0));
    const Projected p1 = Project(view, toWorld(0, layout.lineHeight));
    if (!p0.ok || !p1.ok) return;
    // Measures one line's height on the screen to get pixels per point, times the font size. The
    // lower bound on the line height avoids a division by zero.
    const float shownPx = std::hypot(p1.x - p0.x, p1.y - p0.y) / std::max(layout.lineHeight, 1e-3f) *
                          static_cast<float>(layout.fontSize);
    // 33.2 pixels become 34, and 3 become 4, raised to the minimum of 6. Past 200 the texture is
    // stretched: the quad's size comes from the layout, so this choice affects sharpness and not
    // the size of the label.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(shownPx / 2.0f)) * 2, 6, 200);
    const SDL_Color c = ToSdl(t.color);
    for (const TextLine& line : layout.lines) {
        if (line.length == 0) continue;
        const auto* e = text_.Get(std::string_view(t.text).substr(line.begin, line.length), t.font,
                                  FontStyle::Normal, pixelSize, 0, frame_);
        if (!e) continue;
        Use(e->texture);
        const float x0 = line.x, x1 = line.x + line.width, y1 = line.top, y0 = line.top - layout.lineHeight;
        AddWorldQuad(view, {toWorld(x0, y0), toWorld(x1, y0), toWorld(x1, y1), toWorld(x0, y1)},
                     {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}, c);
    }
}

// Draws each particle as a square turned to the camera, with the sprite or else the cache's dot.
// They share one texture, so without copies they all go into one batch.
void FrameRenderer::DrawParticles(const View& view, const ParticleSystem& ps) {
    if (ps.particleCount() == 0) return;
    SDL_Texture* tex = nullptr;
    std::array<Vector2, 4> uvs{Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};
    if (const Sprite* s = ps.sprite()) {
        tex = textures_.Get(textures_.Find(s->textureName()), frame_);
        const Rect r = s->uvRect();
        uvs = {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMin()}, Vector2{r.xMax(), r.yMax()},
               Vector2{r.xMin(), r.yMax()}};
    } else {
        tex = textures_.dot();
    }
    Use(tex);
    const Quaternion turn = view.camera->transform().rotation();
    const Vector3 right = turn * Vector3::right(), up = turn * Vector3::up();
    std::array<SDL_FPoint, 4> uv;
    // These quads go straight to AddQuad, which expects SDL's direction of v, so it is turned over
    // here rather than in AddWorldQuad.
    for (int i = 0; i < 4; ++i)
        uv[i] = {uvs[i].x, 1.0f - uvs[i].y};
    for (const Particle& p : ps.particles()) {
        const Color color = ps.GetParticleColor(p);
        if (color.a <= 0) continue;
        const Vector3 c = ps.GetParticleWorldPosition(p);
        const float half = p.startSize * 0.5f;
        const Vector3 corners[4] = {c - right * half - up * half, c + right * half - up * half,
                                    c + right * half + up * half, c - right * half + up * half};
        std::array<SDL_FPoint, 4> pts;
        bool ok = true;
        // Stops at the first corner behind the camera, and the particle is then left out whole.
        for (int i = 0; i < 4 && ok; ++i) {
            const Projected q = Project(view, corners[i]);
            ok = q.ok;
            pts[i] = {q.x, q.y};
        }
        if (ok) AddQuad(pts, uv, ToSdl(color));
    }
}

// Draws the trail as an untextured ribbon: each point becomes a pair of vertices to either side of
// the path, and neighbouring pairs are joined by two triangles.
void FrameRenderer::DrawTrail(const View& view, const TrailRenderer& trail) {
    const int n = trail.positionCount();
    if (n < 2) return;
    struct Point {
        float x, y, half;
        SDL_Color color;
    };
    std::vector<Point> pts;
    pts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Projected q = Project(view, trail.GetPosition(i));
        // A point behind the camera is skipped, and its neighbours on either side are joined
        // directly.
        if (!q.ok) continue;
        // Perspective narrows the ribbon with depth, point by point. In an orthographic view at 96
        // pixels per unit, a width of 0.2 gives a half width of 9.6 pixels.
        const float perUnit = view.orthographic ? view.pixelsPerUnitAtOne : view.pixelsPerUnitAtOne / q.w;
        pts.push_back({q.x, q.y, trail.GetWidth(i) * 0.5f * perUnit, ToSdl(trail.GetColor(i))});
    }
    if (pts.size() < 2) return;
    // Has to come before `base` is read, since it may flush and empty the vertex list.
    Use(nullptr);
    const int base = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The direction at a point runs from its previous to its next neighbour, so the ribbon
        // turns evenly at a bend; at the ends the point itself stands in for the missing one.
        const Point& a = pts[i > 0 ? i - 1 : i];
        const Point& b = pts[i + 1 < pts.size() ? i + 1 : i];
        float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::hypot(dx, dy);
        if (len > 1e-4f) {
            dx /= len;
            dy /= len;
        } else {
            // Neighbours on the same spot have no direction; a fixed one avoids dividing by zero.
            dx = 1;
            dy = 0;
        }
        const float nx = -dy * pts[i].half, ny = dx * pts[i].half;
        vertices_.push_back({{pts[i].x + nx, pts[i].y + ny}, pts[i].color, {0, 0}});
        vertices_.push_back({{pts[i].x - nx, pts[i].y - ny}, pts[i].color, {0, 0}});
    }
    for (int i = 0; i + 1 < static_cast<int>(pts.size()); ++i) {
        // Point i owns vertices 2i and 2i + 1, so the first segment makes triangles 0 1 3 and 0 3
        // 2 with the pair of the next point.
        const int a = base + 2 * i;
        indices_.insert(indices_.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

// Draws a canvas's commands in their order; each is either a line of text or a run of triangles.
// Canvas positions count from the bottom of the viewport and are turned over here.
void FrameRenderer::DrawCanvas(const UICanvasBatch& batch) {
    const float h = static_cast<float>(outH_);
    for (std::uint32_t ci = batch.firstCommand; ci < batch.firstCommand + batch.commandCount; ++ci) {
        const UIDrawCommand& cmd = ui_.commands[ci];
        if (cmd.textRun >= 0) {
            const UITextRun& run = ui_.textRuns[static_cast<std::size_t>(cmd.textRun)];
            const auto* e = text_.Get(run.text, run.font, run.style, run.pixelSize, 0, frame_);
            if (!e) continue;
            // The line's box on screen, top-left origin.
            const SDL_FPoint bl{run.corners[0].x, h - run.corners[0].y},
                br{run.corners[1].x, h - run.corners[1].y}, tl{run.corners[3].x, h - run.corners[3].y};
            const float boxW = std::hypot(br.x - bl.x, br.y - bl.y);
            const float boxH = std::hypot(bl.x - tl.x, bl.y - tl.y);
            // Screen pixels per texture pixel, taken from the heights: a texture 40 high in a box
            // 20 high gives 0.5. The width follows by the same factor and is not forced to the
            // box, so letters keep their proportions.
            const float s = e->height > 0 ? boxH / static_cast<float>(e->height) : 1.0f;
            // Unit vectors along and down the line, so rotated text is drawn rotated; a box
            // without extent falls back to level text.
            const SDL_FPoint right =
                boxW > 1e-4f ? SDL_FPoint{(br.x - bl.x) / boxW, (br.y - bl.y) / boxW} : SDL_FPoint{1, 0};
            const SDL_FPoint down =
                boxH > 1e-4f ? SDL_FPoint{(bl.x - tl.x) / boxH, (bl.y - tl.y) / boxH} : SDL_FPoint{0, 1};
            auto quad = [&](SDL_FPoint origin, float w, float hh) {
                const SDL_FPoint r{right.x * w, right.y * w}, d{down.x * hh, down.y * hh};
                return std::array<SDL_FPoint, 4>{SDL_FPoint{origin.x + d.x, origin.y + d.y},
                                                 SDL_FPoint{origin.x + d.x + r.x, origin.y + d.y + r.y},
                                                 SDL_FPoint{origin.x + r.x, origin.y + r.y}, origin};
            };
            const std::array<SDL_FPoint, 4> uv{SDL_FPoint{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            if (run.outline) {
                // Drawn before the text so that the letters cover its middle. Its origin moves up
                // and left along the text's own axes by the outline's width: 2 texture pixels at
                // scale 0.5 shift it by 1 pixel. If the outline has no texture, the text is still
                // drawn.
                const int o = std::max(1, static_cast<int>(std::lround(run.outlinePixels)));
                if (const auto* oe = text_.Get(run.text, run.font, run.style, run.pixelSize, o, frame_)) {
                    Use(oe->texture);
                    const float off = static_cast<float>(o) * s;
                    const SDL_FPoint origin{tl.x - (right.x + down.x) * off, tl.y - (right.y + down.y) * off};
                    AddQuad(
                        quad(origin, static_cast<float>(oe->width) * s, static_cast<float>(oe->height) * s),
                        uv, ToSdl(run.outlineColor));
                }
            }
            Use(e->texture);
            AddQuad(quad(tl, static_cast<float>(e->width) * s, static_cast<float>(e->height) * s), uv,
                    ToSdl(run.color));
            continue;
        }
        if (cmd.indexCount == 0) continue;
        Use(textures_.Get(cmd.texture, frame_));
        if (copies_ && current_) {
            DrawCommandWithCopies(cmd);
            continue;
        }
        // Copies the span of vertices the command refers to and renumbers its indices: with lo 100
        // and 40 vertices already queued, index 120 becomes 60.
        std::uint32_t lo = ui_.indices[cmd.firstIndex], hi = lo;
        for (std::uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i) {
            lo = std::min(lo, ui_.indices[i]);
            hi = std::max(hi, ui_.indices[i]);
        }
        const int base = static_cast<int>(vertices_.size());
        for (std::uint32_t i = lo; i <= hi; ++i) {
            const UIVertex& u = ui_.vertices[i];
            vertices_.push_back({{u.position.x, h - u.position.y}, ToSdl(u.color), {u.uv.x, 1.0f - u.uv.y}});
        }
        for (std::uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i)
            indices_.push_back(base + static_cast<int>(ui_.indices[i] - lo));
    }
}

// Goes through a textured command's triangles and draws the upright quads among them as copies,
// the others as geometry. The order is kept, because CopyQuad flushes the triangles queued before
// it.
void FrameRenderer::DrawCommandWithCopies(const UIDrawCommand& cmd) {
    const float h = static_cast<float>(outH_);
    auto point = [&](std::uint32_t i) {
        const UIVertex& u = ui_.vertices[i];
        return SDL_FPoint{u.position.x, h - u.position.y};
    };
    auto tex = [&](std::uint32_t i) {
        const UIVertex& u = ui_.vertices[i];
        return SDL_FPoint{u.uv.x, 1.0f - u.uv.y};
    };
    const std::uint32_t end = cmd.firstIndex + cmd.indexCount;
    for (std::uint32_t i = cmd.firstIndex; i + 2 < end;) {
        const std::uint32_t* ix = &ui_.indices[i];
        // A quad as interface meshes make them: (a, b, c) and (a, c, d), corners a b c d counter-clockwise.
        if (i + 5 < end && ix[3] == ix[0] && ix[4] == ix[2]) {
            const std::array<SDL_FPoint, 4> p{point(ix[0]), point(ix[1]), point(ix[2]), point(ix[5])};
            const std::array<SDL_FPoint, 4> uv{tex(ix[0]), tex(ix[1]), tex(ix[2]), tex(ix[5])};
            const Color32 c = ui_.vertices[ix[0]].color;
            // A copy has one tint, so a quad with a gradient, like one that is rotated, goes on as
            // two separate triangles.
            const bool uniform = ui_.vertices[ix[1]].color == c && ui_.vertices[ix[2]].color == c &&
                                 ui_.vertices[ix[5]].color == c;
            if (uniform && Upright(p, uv)) {
                CopyQuad(p, uv, ToSdl(c));
                i += 6;
                continue;
            }
        }
        // Read afresh for each triangle, as a copy in between may have emptied the batch.
        const int base = static_cast<int>(vertices_.size());
        for (int k = 0; k < 3; ++k) {
            const UIVertex& u = ui_.vertices[ix[k]];
            vertices_.push_back({point(ix[k]), ToSdl(u.color), tex(ix[k])});
        }
        indices_.insert(indices_.end(), {base, base + 1, base + 2});
        i += 3;
    }
}

// Puts a line of text with its top left corner at (x, y) in viewport pixels, one texture pixel to
// one screen pixel. It may only be queued, so a Flush has to follow before the frame is shown.
void FrameRenderer::DrawScreenText(std::string_view text, float x, float y, int pixelSize, SDL_Color color) {
    const auto* e = text_.Get(text, "", FontStyle::Bold, pixelSize, 0, frame_);
    if (!e) return;
    Use(e->texture);
    const float w = static_cast<float>(e->width), hh = static_cast<float>(e->height);
    AddQuad({SDL_FPoint{x, y + hh}, {x + w, y + hh}, {x + w, y}, {x, y}},
            {SDL_FPoint{0, 1}, {1, 1}, {1, 0}, {0, 0}}, color);
}

}  // namespace engine
