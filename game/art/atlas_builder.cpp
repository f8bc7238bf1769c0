/*
 * Turns a list of sprite plans into a packed atlas: Pack chooses the positions, MakeAtlas hands
 * them to the engine as sprites, and Draw renders the pixels of the same layout. The layout's
 * sprites and places are parallel arrays, so an index means the same sprite in both. Places count
 * rows from the top, as Cairo does, and EngineRect flips them to the engine's bottom-left origin.
 * DrawPixels depends on its order: sprites are drawn in parallel, their edges are copied outwards,
 * and only then is the buffer converted to straight alpha.
 */
#include "game/art/atlas_builder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <numeric>
#include <set>
#include <thread>

#include "engine/core/log.h"
#include "game/art/cairo_library.h"

namespace Art {

// Subtracting the sprite's height as well gives its bottom edge: in an atlas 256 high, a sprite 60
// high placed at y 4 gets 256 - 4 - 60 = 192.
engine::Rect AtlasLayout::EngineRect(std::size_t i) const {
    const SpritePlan& s = sprites[i];
    return {static_cast<float>(places[i].x), static_cast<float>(height - places[i].y - s.height),
            static_cast<float>(s.width), static_cast<float>(s.height)};
}

AtlasLayout AtlasBuilder::Pack(AtlasPlan plan) {
    AtlasLayout layout;
    layout.name = plan.name;
    std::set<std::string> names;
    for (SpritePlan& s : plan.sprites) {
        if (s.width <= 0 || s.height <= 0 || s.name.empty()) {
            engine::Log::Error("art: atlas '" + plan.name + "' sprite '" + s.name + "' has no size");
            continue;
        }
        // Padding is needed on both sides, so the widest sprite accepted is 2048 - 8 = 2040
        // pixels.
        if (s.width + 2 * kPadding > kMaxWidth) {
            engine::Log::Error("art: atlas '" + plan.name + "' sprite '" + s.name +
                               "' is wider than an atlas");
            continue;
        }
        // Names are recorded only after the size checks, so a rejected sprite does not block a
        // later one with the same name.
        if (!names.insert(s.name).second) {
            engine::Log::Error("art: atlas '" + plan.name + "' has two sprites named '" + s.name + "'");
            continue;
        }
        layout.sprites.push_back(std::move(s));
    }

    long area = 0;
    int widest = 1;
    for (const SpritePlan& s : layout.sprites) {
        area += static_cast<long>(s.width + kPadding) * (s.height + kPadding);
        widest = std::max(widest, s.width + 2 * kPadding);
    }
    // Doubles the width until the widest sprite fits and a square of that width holds the padded
    // area plus a quarter for waste. An area of 100000 asks for 125000: 256 squared is 65536, too
    // little, so the width becomes 512. Stopping at kMaxWidth still leaves room for the widest
    // sprite, because wider ones were dropped above.
    int width = 128;
    while (width < kMaxWidth && (width < widest || static_cast<long>(width) * width < area * 5 / 4))
        width *= 2;
    layout.width = width;

    // Indices are sorted instead of the sprites, which keep their plan order. The stable sort
    // leaves sprites of equal size in that order too, so the same plan packs the same way each
    // time.
    std::vector<std::size_t> order(layout.sprites.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const SpritePlan &sa = layout.sprites[a], &sb = layout.sprites[b];
        return sa.height != sb.height ? sa.height > sb.height : sa.width > sb.width;
    });
    layout.places.resize(layout.sprites.size());
    int x = kPadding, y = kPadding, shelf = 0;
    for (std::size_t i : order) {
        const SpritePlan& s = layout.sprites[i];
        // Starts a new shelf when the sprite and its right padding do not fit. At width 128, a
        // sprite 60 wide goes to x 4 and moves x to 68; a second one would need 68 + 60 + 4 = 132,
        // so it opens the next shelf.
        if (x + s.width + kPadding > width) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        layout.places[i] = {x, y};
        x += s.width + kPadding;
        shelf = std::max(shelf, s.height);
    }
    // Rounds the height up to a multiple of 4: y 4 with a shelf of 61 needs 69 and gets 72. A plan
    // with no usable sprites still gives a valid size, 128 by 8.
    layout.height = std::max(4, (y + shelf + kPadding + 3) / 4 * 4);
    return layout;
}

std::unique_ptr<engine::SpriteAtlas> AtlasBuilder::MakeAtlas(const AtlasLayout& layout) {
    auto atlas = std::make_unique<engine::SpriteAtlas>(layout.name, layout.width, layout.height);
    for (std::size_t i = 0; i < layout.sprites.size(); ++i) {
        const SpritePlan& s = layout.sprites[i];
        engine::Sprite* sprite = atlas->AddSprite(s.name, layout.EngineRect(i), s.pivot, s.pixelsPerUnit);
        if (sprite && s.border.sliced())
            sprite->SetBorder({static_cast<float>(s.border.left), static_cast<float>(s.border.bottom),
                               static_cast<float>(s.border.right), static_cast<float>(s.border.top)});
    }
    return atlas;
}

namespace {
// One pixel of Cairo's ARGB32 (0xAARRGGBB in native order, premultiplied) in straight alpha.
engine::Color32 StraightAlpha(std::uint32_t v) {
    const unsigned a = v >> 24;
    if (a == 0) return {0, 0, 0, 0};
    if (a == 255)
        return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                static_cast<std::uint8_t>(v), 255};
    // Divides by alpha with rounding to nearest: a channel of 64 at alpha 128 becomes (64 * 255 +
    // 64) / 128 = 128. The cap keeps a channel larger than its alpha from wrapping around in 8
    // bits.
    auto un = [a](unsigned c) { return static_cast<std::uint8_t>(std::min(255u, (c * 255u + a / 2) / a)); };
    return {un((v >> 16) & 0xFF), un((v >> 8) & 0xFF), un(v & 0xFF), static_cast<std::uint8_t>(a)};
}

// Copies the outermost rows and columns of a sprite outwards by `n` pixels (corners included). The pixels
// are still Cairo's, moved whole.
void Extrude(engine::Color32* px, int stridePx, int width, int height, int x, int y, int w, int h, int n) {
    for (int row = y; row < y + h; ++row) {
        engine::Color32* line = px + static_cast<std::ptrdiff_t>(row) * stridePx;
        for (int k = 1; k <= n; ++k) {
            if (x - k >= 0) line[x - k] = line[x];
            if (x + w - 1 + k < width) line[x + w - 1 + k] = line[x + w - 1];
        }
    }
    // The range takes in the side columns filled just above, which is how the corners get their
    // colour; copying rows before columns would leave them empty.
    const int x0 = std::max(0, x - n), x1 = std::min(width, x + w + n);
    for (int k = 1; k <= n; ++k) {
        if (y - k >= 0)
            std::memcpy(px + static_cast<std::ptrdiff_t>(y - k) * stridePx + x0,
                        px + static_cast<std::ptrdiff_t>(y) * stridePx + x0,
                        (x1 - x0) * sizeof(engine::Color32));
        if (y + h - 1 + k < height)
            std::memcpy(px + static_cast<std::ptrdiff_t>(y + h - 1 + k) * stridePx + x0,
                        px + static_cast<std::ptrdiff_t>(y + h - 1) * stridePx + x0,
                        (x1 - x0) * sizeof(engine::Color32));
    }
}
}  // namespace

std::unique_ptr<engine::Texture2D> AtlasBuilder::Draw(std::shared_ptr<const AtlasLayout> layout) {
    auto texture =
        std::make_unique<engine::Texture2D>(layout->name, layout->width, layout->height, DrawPixels(*layout));
    // The captured pointer keeps the layout, and with it the draw functions, alive as long as the
    // texture may redraw.
    texture->SetRedraw([layout] { return DrawPixels(*layout); });
    return texture;
}

std::vector<engine::Color32> AtlasBuilder::DrawPixels(const AtlasLayout& layout) {
    // Cairo draws straight into the texture's pixels (its ARGB32 rows are 4 bytes a pixel, no gap), which
    // are then made straight alpha in place.
    const int stride = Cairo().format_stride_for_width(CAIRO_FORMAT_ARGB32, layout.width);
    // Transparent to begin with, as a new Cairo surface is (a Color32 is opaque black by default).
    std::vector<engine::Color32> pixels(
        static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height),
        engine::Color32(0, 0, 0, 0));
    if (stride != layout.width * 4) {
        engine::Log::Error("art: atlas '" + layout.name + "' cannot be drawn in place");
        return pixels;
    }
    auto* data = reinterpret_cast<unsigned char*>(pixels.data());
    // Each sprite is drawn on a surface of its own size laid over its place in the atlas (the atlas's rows,
    // so nothing is copied and a drawing thread allocates next to nothing), on several threads: sprites
    // share nothing (Cairo is safe across separate surfaces) and their places do not overlap.
    std::atomic<std::size_t> nextSprite{0};
    // Each increment hands an index to exactly one thread, and taking sprites one at a time evens
    // out slow and quick drawings.
    auto work = [&] {
        for (std::size_t i = nextSprite++; i < layout.sprites.size(); i = nextSprite++) {
            const SpritePlan& s = layout.sprites[i];
            if (!s.draw) continue;
            unsigned char* place =
                data + static_cast<std::ptrdiff_t>(layout.places[i].y) * stride + layout.places[i].x * 4;
            // Passing the atlas's stride makes each row of the small surface step over a whole
            // atlas row.
            cairo_surface_t* own =
                Cairo().image_surface_create_for_data(place, CAIRO_FORMAT_ARGB32, s.width, s.height, stride);
            cairo_t* cr = Cairo().create(own);
            Painter painter(cr);
            s.draw(painter);
            Cairo().destroy(cr);
            Cairo().surface_flush(own);
            Cairo().surface_destroy(own);
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; raising it to 1 first keeps the
    // unsigned subtraction from wrapping. Eight hardware threads give seven helpers beside the
    // calling thread.
    const unsigned helpers = std::min<unsigned>(7, std::max(1u, std::thread::hardware_concurrency()) - 1);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers && t + 1 < layout.sprites.size(); ++t)
        threads.emplace_back(work);
    // The calling thread draws as well, so the atlas is completed even with no helpers.
    work();
    for (std::thread& t : threads)
        t.join();

    // Runs after the joins because it reads finished edge pixels. Half of the padding is 2 pixels,
    // so neighbours 4 apart fill the gap between them without overwriting each other.
    for (std::size_t i = 0; i < layout.sprites.size(); ++i)
        Extrude(pixels.data(), layout.width, layout.width, layout.height, layout.places[i].x,
                layout.places[i].y, layout.sprites[i].width, layout.sprites[i].height, kPadding / 2);

    static_assert(sizeof(engine::Color32) == sizeof(std::uint32_t));
    // Each pixel must be converted exactly once, since a second pass would divide by alpha again
    // and brighten translucent colours. Copying through memcpy reads the bytes as Cairo's native
    // word without breaking aliasing rules.
    for (engine::Color32& p : pixels) {
        std::uint32_t argb = 0;
        std::memcpy(&argb, &p, sizeof argb);
        p = StraightAlpha(argb);
    }
#ifdef __GLIBC__
    // What the drawing threads allocated is free now, but the C library keeps freed memory for later: give
    // it back.
    malloc_trim(0);
#endif
    return pixels;
}

// The stride is in bytes and may exceed width * 4; the result is packed without gaps and the
// source stays unchanged.
std::vector<engine::Color32> AtlasBuilder::Unpremultiply(const unsigned char* data, int width, int height,
                                                         int stride) {
    std::vector<engine::Color32> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        engine::Color32* dst = out.data() + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x)
            dst[x] = StraightAlpha(row[x]);
    }
    return out;
}

}  // namespace Art
