// Writes every atlas of the art kit as PNG (and every sound as WAV) into a folder, so that the art can be
// looked at and listened to outside the game:
//     art_preview OUTDIR
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"
#include "engine/render/texture2d.h"
#include "game/art/art.h"

namespace {

Art::Catalog SampleCatalog() {
    using Art::EnemyRow;
    using Art::SoldierRow;
    return Art::Catalog::FromRows(
        {{1, "Swordsman", false, false, 2, 1}, {2, "Knight", false, false, 3, 2}, {3, "Berserker", false, true, 4, 3},
         {4, "Titan", false, true, 0, 4}, {21, "Archer", true, false, 22, 1}, {22, "RobinHood", true, false, 23, 2},
         {23, "Apollo", true, false, 24, 3}, {24, "Archon", true, false, 0, 4}, {31, "BombMan", true, true, 32, 1},
         {32, "FireMage", true, true, 33, 2}, {33, "IceMage", true, true, 34, 3},
         {34, "ElementalEnvoy", true, true, 0, 4}},
        {{1, "Grunt", 0, false}, {2, "Runner", 0, false}, {3, "Brute", 0, false}, {4, "Shieldbearer", 0, false},
         {5, "Bat", 1, false}, {6, "Gryphon", 1, false}, {7, "Crab", 2, false}, {8, "Serpent", 2, false},
         {20, "OgreChief", 0, true}, {21, "Wyvern", 1, true}, {22, "Kraken", 2, true}, {23, "Overlord", 0, true}});
}

bool WritePng(const engine::Texture2D& t, const std::filesystem::path& file, bool onBackground) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, t.width(), t.height());
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < t.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < t.width(); ++x) {
            engine::Color32 c = t.GetPixel(x, y);
            if (onBackground) {
                // a soft checkerboard shows what is transparent
                const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
                const unsigned bg = dark ? 0x8c : 0xa6;
                auto over = [&](unsigned v) { return (v * c.a + bg * (255 - c.a) + 127) / 255; };
                row[x] = 0xFF000000u | (over(c.r) << 16) | (over(c.g) << 8) | over(c.b);
            } else {
                auto pre = [&](unsigned v) { return (v * c.a + 127) / 255; };
                row[x] = (std::uint32_t{c.a} << 24) | (pre(c.r) << 16) | (pre(c.g) << 8) | pre(c.b);
            }
        }
    }
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

bool WriteWav(const engine::AudioClip& clip, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto& d = clip.data();
    const std::uint32_t bytes = static_cast<std::uint32_t>(d.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(clip.channels()));
    u32(static_cast<std::uint32_t>(clip.frequency()));
    u32(static_cast<std::uint32_t>(clip.frequency() * clip.channels() * 2));
    u16(static_cast<std::uint16_t>(clip.channels() * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float v : d) {
        const float c = v < -1 ? -1 : (v > 1 ? 1 : v);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(c * 32767)));
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: art_preview OUTDIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    Art::BuildAll(SampleCatalog);
    int failures = 0;
    for (const std::string& name : Art::AtlasNames()) {
        const engine::Texture2D* t = engine::Texture2D::Find(name);
        if (!t || !WritePng(*t, dir / (name + ".png"), false) || !WritePng(*t, dir / (name + "_bg.png"), true)) {
            std::cerr << "art_preview: could not write atlas " << name << "\n";
            ++failures;
            continue;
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
    return failures ? 1 : 0;
}
