#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/text_renderer.h"
#include "engine/backend/texture_cache.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/rect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_draw_data.h"

namespace engine {

class Camera;
class Renderer;
class SpriteRenderer;
class TextMesh;
class ParticleSystem;
class TrailRenderer;

// Draws one frame of the engine's world and interface with SDL_RenderGeometry: every camera by depth
// (its background, then its renderers and camera canvases merged by sorting layer, order and distance),
// then the overlay canvases, in the renderer's viewport (the screen: the game's part of the window).
// Consecutive triangles that sample the same texture go out as one call.
//
// The still part of a camera's picture is drawn once and kept: the sprites at the bottom of its draw order
// (ground, roads, cells) that look the same as in the frame before are drawn, with the background, into a
// texture of their own, which later frames copy in one go as long as every one of them stays the same
// (same quad, colour and texture version, same camera). What moves is drawn over it each frame.
class FrameRenderer {
public:
    FrameRenderer(SDL_Renderer* renderer, TextureCache& textures, TextTextures& text);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Forgets the kept pictures (the renderer lost its render targets, or the window changed).
    void InvalidateCaches();
    // Whether still parts may be kept at all (on by default; off when the renderer has no render targets).
    void SetCaching(bool enabled);
    // Draw upright textured quads as rectangle copies (what the software renderer does fastest).
    void SetCopies(bool enabled) { copies_ = enabled; }
    // Fit textured triangles to what SDL's software rasteriser maps right (software_triangles.h): without
    // it, big turned sprites there show other parts of their atlas.
    void SetSoftwareTriangles(bool enabled) { softwareTriangles_ = enabled; }
    // Keep the stretched parts of atlases that copies use (on by default; off draws as SDL alone would).
    void SetStretchCache(bool enabled);
    // How many sprites the last frame copied from kept pictures instead of drawing them.
    int cachedSprites() const { return cachedSprites_; }

    void Draw(std::int64_t frame, BackendStats& stats);
    // A line of text straight in screen pixels (top-left origin), for the backend's own overlays.
    void DrawScreenText(std::string_view text, float x, float y, int pixelSize, SDL_Color color);
    void Flush();

private:
    struct View {
        const Camera* camera = nullptr;
        Matrix4x4 viewProjection;
        Rect pixels;  // bottom-left origin
        bool orthographic = false;
        float pixelsPerUnitAtOne =
            1;  // perspective: pixels per world unit at depth 1; orthographic: per unit
    };
    struct Projected {
        float x, y, w;  // SDL pixels (top-left origin) and the clip w (depth)
        bool ok;
    };

    // One renderer of a camera's draw list, with what it would draw (sprites) and a digest of it.
    struct Entry {
        Renderer* renderer = nullptr;
        std::uint64_t digest = 0;  // 0: cannot be kept (not a sprite, or draws nothing)
        SpriteQuad quad;
        SDL_Texture* texture = nullptr;
        Rect trim{0, 0, 1, 1};  // the visible part of the sprite
        bool drawsSprite = false;
    };
    struct CameraCache {
        const Camera* camera = nullptr;
        std::uint64_t view = 0;
        SDL_Texture* target = nullptr;
        int width = 0, height = 0;
        std::vector<std::pair<const Renderer*, std::uint64_t>> kept;  // what the texture holds, in order
        std::vector<std::pair<const Renderer*, std::uint64_t>> last;  // the whole list of the frame before
        bool used = false;
    };

    void DrawCamera(const Camera& cam, const std::vector<const UICanvasBatch*>& canvases);
    void Background(const Camera& cam, const SDL_Rect& clip);
    std::size_t Keep(CameraCache& cache, const View& view, const SDL_Rect& clip, std::uint64_t viewDigest,
                     std::size_t keepable);
    CameraCache& CacheFor(const Camera& cam);
    void DrawRenderer(const View& view, Entry& e);
    void DrawSprite(const View& view, const Entry& e);
    void DrawTextMesh(const View& view, const TextMesh& text);
    void DrawParticles(const View& view, const ParticleSystem& particles);
    void DrawTrail(const View& view, const TrailRenderer& trail);
    void DrawCanvas(const UICanvasBatch& batch);

    Projected Project(const View& view, Vector3 world) const;
    void Use(SDL_Texture* texture);
    // An upright quad with a texture drawn as a copy of a rectangle: the software renderer copies far
    // faster than it fills triangles.
    static bool Upright(const std::array<SDL_FPoint, 4>& p, const std::array<SDL_FPoint, 4>& uv);
    void CopyQuad(const std::array<SDL_FPoint, 4>& p, const std::array<SDL_FPoint, 4>& uv, SDL_Color c);
    // The part `src` of the current texture already stretched to w × h, when a copy may use it; else null.
    SDL_Texture* Stretched(const SDL_Rect& src, const SDL_FRect& dst);
    void EvictStretched();
    void DrawCommandWithCopies(const UIDrawCommand& cmd);
    void AddQuad(const std::array<SDL_FPoint, 4>& p, const std::array<SDL_FPoint, 4>& uv, SDL_Color c);
    void AddQuad(const std::array<SDL_FPoint, 4>& p, const std::array<SDL_FPoint, 4>& uv,
                 const std::array<SDL_Color, 4>& c);
    // A textured quad in the world, cut into a grid when perspective would visibly bend its texture.
    void AddWorldQuad(const View& view, const std::array<Vector3, 4>& corners,
                      const std::array<Vector2, 4>& uvs, SDL_Color c);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    TextTextures& text_;
    std::int64_t frame_ = 0;
    int outW_ = 0, outH_ = 0;
    BackendStats* stats_ = nullptr;

    SDL_Texture* current_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;

    UIDrawData ui_;
    std::vector<Renderer*> renderers_;
    std::vector<Entry> entries_;
    std::vector<CameraCache> caches_;

    // Software copies that shrink or grow a part of an atlas: SDL stretches it into a new surface of the
    // target's size on every copy (and that, not the pixels drawn, is most of a small sprite's cost).
    // The stretched pixels are the same every time, so they are made once, in the same way, and copied
    // one to one afterwards, which blends exactly as the stretched copy did.
    struct StretchKey {
        const Texture2D* texture;
        std::uint64_t version;
        int x, y, w, h, dw, dh;
        bool operator==(const StretchKey&) const = default;
    };
    struct StretchHash {
        std::size_t operator()(const StretchKey& k) const;
    };
    struct StretchEntry {
        Ref<Texture2D> source;
        SDL_Texture* texture = nullptr;
        std::int64_t lastUsed = 0;
    };
    std::unordered_map<StretchKey, StretchEntry, StretchHash> stretched_;
    // Parts asked for once so far, by the frame they were: kept only when asked for again.
    std::unordered_map<StretchKey, std::int64_t, StretchHash> firstStretches_;
    // What the kept parts may hold: the home screen, a battle and its pause keep 0.5 to 3.5 MB of them.
    static constexpr std::size_t kStretchedBudget = 8u << 20;
    std::size_t stretchedBytes_ = 0;
    static std::size_t StretchedBytes(const StretchKey& key);
    void DropStretched(decltype(stretched_)::iterator& it);
    bool stretchCache_ = true;
    bool caching_ = true;
    bool copies_ = false;
    bool softwareTriangles_ = false;
    int cachedSprites_ = 0;
};

}  // namespace engine
