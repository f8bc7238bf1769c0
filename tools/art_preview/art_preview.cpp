// Writes every atlas of the art kit as PNG (and every sound as WAV) into a folder, so that the art can be
// looked at and listened to outside the game:
//     art_preview OUTDIR [--resources DIR]
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "game/art/art.h"

namespace {

// Copies `width` columns of the texture, from column `x0` on, into a Cairo surface and saves that.
// A negative width means everything right of `x0`. With `onBackground` the picture is opaque over
// a checkerboard, otherwise it keeps its transparency.
bool WritePng(const engine::Texture2D& t, const std::filesystem::path& file, bool onBackground, int x0 = 0,
              int width = -1) {
    if (width < 0) width = t.width() - x0;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, t.height());
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < t.height(); ++y) {
        // The stride counts bytes and may be larger than four times the width, so it is added
        // before the cast to pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            engine::Color32 c = t.GetPixel(x0 + x, y);
            if (onBackground) {
                // a soft checkerboard shows what is transparent
                const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
                const unsigned bg = dark ? 0x8c : 0xa6;
                // Blends over the background; the 127 rounds to the nearest value. White at alpha
                // 128 over 0x8c (140) gives (32640 + 17780 + 127) / 255 = 198.
                auto over = [&](unsigned v) { return (v * c.a + bg * (255 - c.a) + 127) / 255; };
                row[x] = 0xFF000000u | (over(c.r) << 16) | (over(c.g) << 8) | over(c.b);
            } else {
                // Cairo's ARGB32 holds colours already multiplied by alpha: 200 at alpha 128 is
                // stored as 100.
                auto pre = [&](unsigned v) { return (v * c.a + 127) / 255; };
                row[x] = (std::uint32_t{c.a} << 24) | (pre(c.r) << 16) | (pre(c.g) << 8) | pre(c.b);
            }
        }
    }
    // Cairo must be told that the pixels were changed without its drawing calls.
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// Writes a 44-byte WAV header and then the samples as 16-bit PCM. The sizes stand in the header,
// so they are worked out from the sample count before any sample is written.
bool WriteWav(const engine::AudioClip& clip, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    // The bytes go out in the machine's own order, and WAV wants the lowest byte first, so this
    // relies on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto& d = clip.data();
    const std::uint32_t bytes = static_cast<std::uint32_t>(d.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's head make 36.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(clip.channels()));
    u32(static_cast<std::uint32_t>(clip.frequency()));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    u32(static_cast<std::uint32_t>(clip.frequency() * clip.channels() * 2));
    u16(static_cast<std::uint16_t>(clip.channels() * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float v : d) {
        // Without the clamp a sample beyond 1 would not fit 16 bits. The cast below cuts towards
        // zero, so 0.5 becomes 16383 and -1 becomes -32767.
        const float c = v < -1 ? -1 : (v > 1 ? 1 : v);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(c * 32767)));
    }
    return static_cast<bool>(out);
}

// Premultiplied Cairo copies of the atlases, to compose a mock scene from the sprites.
class SceneComposer {
public:
    SceneComposer(int width, int height, float pixelsPerUnit)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
          cr_(cairo_create(surface_)),
          ppu_(pixelsPerUnit) {}
    ~SceneComposer() {
        for (auto& [name, s] : atlases_)
            cairo_surface_destroy(s);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }

    // Draws the sprite with its pivot at (x, y) in world units (y down the picture), scaled and turned.
    void Draw(const std::string& atlas, const std::string& sprite, float x, float y, float scale = 1,
              float degrees = 0, bool flip = false) {
        // The sprite's rectangle and pivot come from the atlas asset, its pixels from the texture
        // of the same name in Surface(). A missing sprite is reported and left out, and the rest
        // of the scene is still drawn.
        auto* a = engine::Resources::LoadAsset<engine::SpriteAtlas>(Art::AtlasPath(atlas));
        const engine::Sprite* s = a ? a->GetSprite(sprite) : nullptr;
        if (!s) {
            std::cerr << "art_preview: no sprite " << atlas << "/" << sprite << "\n";
            return;
        }
        cairo_surface_t* src = Surface(atlas);
        const engine::Rect r = s->rect();
        // Sprite rectangles count from the bottom of the texture, Cairo from the top: in a texture
        // 512 high, y 100 and height 60 give a top of 352.
        const float top = a->textureHeight() - r.y - r.height;
        // Picture pixels per atlas pixel: at 90 pixels per unit, a sprite made for 128 per unit is
        // drawn at 90 / 128, about 0.7, times `scale`.
        const float k = ppu_ / s->pixelsPerUnit() * scale;
        cairo_save(cr_);
        // Cairo applies these steps to the sprite in reverse: the pivot moves to the origin, then
        // the sprite is scaled or mirrored, turned, and put in place. Another order would turn or
        // mirror it about some other point.
        cairo_translate(cr_, x * ppu_, y * ppu_);
        cairo_rotate(cr_, degrees * 3.14159265 / 180);
        cairo_scale(cr_, flip ? -k : k, k);
        // The pivot's y counts from the bottom, hence the 1 - y: a pivot of (0.5, 0) puts the
        // middle of the lower edge at (x, y).
        cairo_translate(cr_, -s->pivot().x * r.width, -(1 - s->pivot().y) * r.height);
        // The source is the whole atlas, so without this clip the neighbouring sprites would be
        // painted too.
        cairo_rectangle(cr_, 0, 0, r.width, r.height);
        cairo_clip(cr_);
        cairo_set_source_surface(cr_, src, -r.x, -top);
        // The filter belongs to the current source, so it has to be set after the source.
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }

    bool Write(const std::filesystem::path& file) {
        return cairo_surface_write_to_png(surface_, file.c_str()) == CAIRO_STATUS_SUCCESS;
    }

private:
    // Converts an atlas on its first use and keeps the surface for later draws. The map owns it
    // until the destructor, so callers must not destroy it.
    cairo_surface_t* Surface(const std::string& atlas) {
        auto it = atlases_.find(atlas);
        if (it != atlases_.end()) return it->second;
        const engine::Texture2D* t = engine::Texture2D::Find(atlas);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, t->width(), t->height());
        unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < t->height(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
            for (int x = 0; x < t->width(); ++x) {
                engine::Color32 c = t->GetPixel(x, y);
                auto pre = [&](unsigned v) { return (v * c.a + 127) / 255; };
                row[x] = (std::uint32_t{c.a} << 24) | (pre(c.r) << 16) | (pre(c.g) << 8) | pre(c.b);
            }
        }
        cairo_surface_mark_dirty(s);
        atlases_.emplace(atlas, s);
        return s;
    }

    // Must stay declared before `cr_`: members are initialised in this order, and the context is
    // created from the surface.
    cairo_surface_t* surface_;
    cairo_t* cr_;
    float ppu_;
    std::map<std::string, cairo_surface_t*> atlases_;
};

// A mock battlefield of one arena: ground, a winding road, the board with figures, enemies, scenery.
void ComposeScene(const std::string& arena, const std::filesystem::path& file) {
    // 540 by 720 pixels at 90 per unit make a world of 6 by 8 units. Later draws cover earlier
    // ones, so the calls below run from the ground up to the figures.
    SceneComposer c(540, 720, 90);
    const std::string G = Art::kGroundAtlas, W = Art::kWorldAtlas;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            c.Draw(G, arena + "_Ground", 1 + x * 2.0f, 1 + y * 2.0f);
    // the road: down the left side, along the middle, down the right side
    for (int y = 0; y < 3; ++y)
        c.Draw(G, arena + "_Straight", 1, 0.5f + y);
    // Angles turn clockwise, as y runs down. The two corners join the column at x 1 to the row at
    // y 3.5, and that row to the column at x 5.
    c.Draw(G, arena + "_Corner", 1, 3.5f, 1, 270);
    for (int x = 2; x < 5; ++x)
        c.Draw(G, arena + "_Straight", x, 3.5f, 1, 90);
    c.Draw(G, arena + "_Corner", 5, 3.5f, 1, 90);
    for (int y = 4; y < 8; ++y)
        c.Draw(G, arena + "_Straight", 5, 0.5f + y);
    // the board
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            c.Draw(G, row == 1 && col == 2 ? "CellHighlight" : "Cell", 1.9f + col * 0.85f,
                   4.8f + row * 0.85f);
    // Centred on column 1, row 1, which is the cell of entry 5 in `stacks`.
    c.Draw(G, "RangeCircle", 1.9f + 0.85f, 4.8f + 0.85f, 1.58f * 1.4f / 2.2f);
    const char* stacks[] = {"Swordsman", "Archer", "BombMan", "Knight", "RobinHood", "FireMage",
                            "Berserker", "Apollo", "IceMage", "Titan",  "Archon",    "ElementalEnvoy"};
    for (int i = 0; i < 12; ++i) {
        // Entry 6 falls in column 2, row 1, so its centre is (3.6, 5.65), the same spot as its
        // cell above.
        const float cx = 1.9f + (i % 4) * 0.85f, cy = 4.8f + (i / 4) * 0.85f;
        // Stacks of one, two and four figures take turns along the list.
        const int n = i % 3 == 0 ? 1 : (i % 3 == 1 ? 2 : 4);
        for (int k = 0; k < n; ++k) {
            float dx = 0, dy = 0;
            if (n == 2) dx = k == 0 ? -0.2f : 0.2f;
            // Figures 0 and 1 form the upper pair, 2 and 3 the lower one, which is drawn later and
            // so overlaps the upper.
            if (n == 4) dx = k % 2 ? 0.2f : -0.2f, dy = k < 2 ? -0.2f : 0.2f;
            c.Draw(W, stacks[i], cx + dx, cy + dy + 0.22f, n == 1 ? 1.0f : 0.9f);
        }
    }
    // The door goes first, so that the gate covers it where they overlap.
    c.Draw(W, "GateDoor", 1, 1.0f - 132.0f / 128, 1);
    c.Draw(W, "Gate", 1, 1.0f);
    c.Draw(W, "Grunt", 1, 1.8f);
    c.Draw(W, "Bat", 1, 2.9f);
    c.Draw(W, "Runner", 2.6f, 3.7f, 1, 0, true);
    c.Draw(W, "Crab", 3.6f, 3.7f);
    c.Draw(W, "OgreChief", 4.6f, 3.8f);
    c.Draw(W, "HitSpark", 4.6f, 3.3f, 0.6f);
    c.Draw(W, "Arrow", 3.4f, 3.0f, 1, -20);
    c.Draw(W, "FireBall", 4.0f, 2.6f, 1, 10);
    c.Draw(W, arena + "_Tree", 3.2f, 1.6f);
    c.Draw(W, arena + "_Tree", 5.6f, 2.4f, 0.8f);
    c.Draw(W, arena + "_Rock", 2.4f, 2.4f);
    c.Draw(W, arena + "_Bush", 4.3f, 1.2f);
    c.Draw(W, arena + "_Decor", 0.4f, 6.2f);
    c.Draw(W, arena + "_Bush", 0.5f, 7.5f);
    c.Draw(W, arena + "_Tree", 5.7f, 6.0f, 0.9f);
    c.Draw(W, "Coin", 2.0f, 3.0f);
    c.Write(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--resources")) {
        std::cerr << "usage: art_preview OUTDIR [--resources DIR]\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    engine::Resources::SetRoot(argc == 4 ? std::filesystem::path(argv[3])
                                         : engine::Resources::FindDefaultRoot(argv[0]));
    // With an error code the call does not throw; a folder that could not be made shows up as
    // failed writes below.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The root is set before this call, and the lookups by name come after it.
    Art::BuildAll();
    // One failed atlas or sound does not stop the others; it only turns the exit code into 1.
    int failures = 0;
    for (const std::string& name : Art::AtlasNames()) {
        const engine::Texture2D* t = engine::Texture2D::Find(name);
        if (!t || !WritePng(*t, dir / (name + ".png"), false) ||
            !WritePng(*t, dir / (name + "_bg.png"), true)) {
            std::cerr << "art_preview: could not write atlas " << name << "\n";
            ++failures;
            continue;
        }
        // wide atlases also in halves, to look at them closely
        if (t->width() > 1200) {
            // An atlas 2048 wide is cut into columns 0 to 1023 and 1024 to 2047.
            WritePng(*t, dir / (name + "_bg_left.png"), true, 0, t->width() / 2);
            WritePng(*t, dir / (name + "_bg_right.png"), true, t->width() / 2, t->width() / 2);
        }
        std::cout << dir / (name + ".png") << "  " << t->width() << " x " << t->height() << "\n";
    }
    for (const std::string& name : Art::SoundNames()) {
        auto* clip = engine::Resources::LoadAsset<engine::AudioClip>(Art::AudioPath(name));
        if (!clip || !WriteWav(*clip, dir / (name + ".wav"))) {
            std::cerr << "art_preview: could not write sound " << name << "\n";
            ++failures;
        }
    }
    for (const std::string& arena : Art::ArenaNames())
        ComposeScene(arena, dir / ("scene_" + arena + ".png"));
    return failures ? 1 : 0;
}
