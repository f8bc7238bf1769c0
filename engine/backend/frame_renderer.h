#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/text_renderer.h"
#include "engine/backend/texture_cache.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/rect.h"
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
// then the overlay canvases. Consecutive triangles that sample the same texture go out as one call.
class FrameRenderer {
public:
    FrameRenderer(SDL_Renderer* renderer, TextureCache& textures, TextTextures& text);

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

    void DrawCamera(const Camera& cam, const std::vector<const UICanvasBatch*>& canvases);
    void DrawRenderer(const View& view, Renderer& r);
    void DrawSprite(const View& view, const SpriteRenderer& sprite);
    void DrawTextMesh(const View& view, const TextMesh& text);
    void DrawParticles(const View& view, const ParticleSystem& particles);
    void DrawTrail(const View& view, const TrailRenderer& trail);
    void DrawCanvas(const UICanvasBatch& batch);

    Projected Project(const View& view, Vector3 world) const;
    void Use(SDL_Texture* texture);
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
};

}  // namespace engine
