#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "game/art/painter.h"

namespace Art {

// The stretchable borders of a sliced interface sprite, in pixels (0 everywhere: not sliced).
struct SliceBorder {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool sliced() const { return left || bottom || right || top; }
};

// One sprite to draw: its size in pixels, where it is held (pivot, normalised from the bottom left), how
// many pixels make a world unit, and the drawing, which sees the sprite's own pixels (origin top left).
struct SpritePlan {
    std::string name;
    int width = 0, height = 0;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    std::function<void(Painter&)> draw;
    SliceBorder border;
};

struct AtlasPlan {
    std::string name;
    std::vector<SpritePlan> sprites;
};

// Where each sprite of an atlas sits (top-left pixel of its rectangle, texture rows counted from the top).
struct AtlasLayout {
    std::string name;
    int width = 0, height = 0;
    std::vector<SpritePlan> sprites;
    struct Place {
        int x = 0, y = 0;
    };
    std::vector<Place> places;

    // The sprite's rectangle as the engine wants it: texture pixels with the origin at the bottom left.
    engine::Rect EngineRect(std::size_t i) const;
};

class AtlasBuilder {
public:
    // Gap between sprites; each sprite's edge pixels are copied outwards into half of it, so that filtered
    // sampling at an edge (seamless ground tiles) never picks up a neighbour or transparent black.
    static constexpr int kPadding = 4;
    static constexpr int kMaxWidth = 2048;

    // Shelf packing, tallest first. A repeated name keeps its first sprite (logged); sprites without a size
    // are dropped (logged).
    static AtlasLayout Pack(AtlasPlan plan);
    static std::unique_ptr<engine::SpriteAtlas> MakeAtlas(const AtlasLayout& layout);
    // The atlas's texture, able to draw its pixels again from the layout (so that, once uploaded, the
    // renderer's copy is the only one).
    static std::unique_ptr<engine::Texture2D> Draw(std::shared_ptr<const AtlasLayout> layout);
    // The atlas's straight-alpha pixels, drawn in place: at most one atlas-sized buffer at a time.
    static std::vector<engine::Color32> DrawPixels(const AtlasLayout& layout);

    // Cairo keeps colours premultiplied by alpha; textures hold straight alpha. A pixel at half opacity
    // keeps its full colour.
    static std::vector<engine::Color32> Unpremultiply(const unsigned char* data, int width, int height,
                                                      int stride);
};

}  // namespace Art
