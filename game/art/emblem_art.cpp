/*
 * Draws the shield and the sword in design boxes 300 wide and puts them together as the
 * application's icon. DrawAppIcon makes a Cairo surface, scales a Painter from the 512 box to the
 * wanted size, lets DrawIcon paint the ground, then the swords, then the shield, and copies the
 * pixels into a texture. DrawShield and DrawSword know nothing of the icon: whoever calls them
 * sets position and scale first.
 */
#include "game/art/emblem_art.h"

#include <algorithm>
#include <functional>

#include "engine/render/texture2d.h"
#include "game/art/atlas_builder.h"
#include "game/art/figure_art.h"

namespace Art {
namespace {

void Part(Painter& p, const Paint& paint, const std::function<void()>& path, float outline = 3.5f) {
    p.Shape(path, paint, outline, Ink());
}

// The icon is designed in a 512 × 512 box and scaled to its size.
constexpr float kIconBox = 512;

void IconGround(Painter& p) {
    // A little inside the box, so that the outline and the rounded corners are not cut at the edge.
    auto tile = [&] { p.RoundRect(14, 14, kIconBox - 28, kIconBox - 28, 96); };
    // The outline of 12 shows outside the path, so the inset of 14 leaves 2 units free at the
    // edge.
    p.Shape(tile, Paint(Hex(0x6cc24a)).Glossy(0.15f), 12, Ink());
    // Shape used the path up, so it is laid again for the glow, which keeps to the rounded square.
    tile();
    p.FillRadial(kIconBox / 2, kIconBox * 0.42f, kIconBox * 0.5f, Hex(0xfff5b0, 0.45f), Hex(0xfff5b0, 0));
}

void DrawIcon(Painter& p) {
    IconGround(p);
    // Two swords crossed behind the shield, their hilts out below it.
    const float swordScale = 1.35f;
    for (const bool mirrored : {false, true}) {
        p.Save();
        // Centres the sword's box of 300: scaled by 1.35 it is 405 wide and starts at 256 - 202.5
        // = 53.5.
        p.Translate(kIconBox / 2 - 150 * swordScale, 84);
        p.Scale(swordScale, swordScale);
        DrawSword(p, mirrored);
        p.Restore();
    }
    const float shieldScale = 0.8f;
    p.Save();
    p.Translate(kIconBox / 2 - 150 * shieldScale, 80);
    p.Scale(shieldScale, shieldScale);
    DrawShield(p);
    p.Restore();
}

}  // namespace

void DrawShield(Painter& p) {
    const float w = 300;
    // The inset draws the edge inwards: 0 gives the gold rim and 18 the blue field inside it.
    auto outline = [&](float inset) {
        p.MoveTo(w / 2, 10 + inset);
        p.QuadTo(220, 36 + inset, 286 - inset, 30 + inset);
        p.LineTo(282 - inset, 150);
        p.QuadTo(272, 270, w / 2, 332 - inset);
        p.QuadTo(28, 270, 18 + inset, 150);
        p.LineTo(14 + inset, 30 + inset);
        p.QuadTo(80, 36 + inset, w / 2, 10 + inset);
        p.ClosePath();
    };
    p.Save();
    p.Translate(0, 8);
    outline(0);
    p.Fill(Paint::Flat(Hex(0x2b1d3e, 0.3f)));
    p.Restore();
    Part(
        p, Paint(Hex(0xffc630)).Glossy(0.3f), [&] { outline(0); }, 5);
    Part(
        p, Paint(Hex(0x3d7ff0)).Glossy(0.3f), [&] { outline(18); }, 3);
    Part(
        p, Paint(Hex(0xffc630)).Glossy(0.5f), [&] { p.Star(w / 2, 160, 70, 32, 5, 0.12f); }, 4);
}

void DrawSword(Painter& p, bool mirrored) {
    // a broadsword lying on the diagonal, hilt at the bottom left, blade to the top right
    p.Save();
    // Turns x into 300 - x, so the mirrored sword stays in the same box.
    if (mirrored) {
        p.Translate(300, 0);
        p.Scale(-1, 1);
    }
    // The sword is drawn upright about the origin, blade towards -y; the turn of 45 degrees brings
    // its tip to about (274, 26).
    p.Translate(150, 150);
    p.Rotate(45);
    Part(
        p, Paint(Hex(0xdfe7f1)).Glossy(0.5f),
        [&] {
            p.Polygon({{-14, 40}, {14, 40}, {14, -150}, {0, -176}, {-14, -150}});
        },
        4);
    p.MoveTo(0, 30);
    p.LineTo(0, -150);
    p.Stroke(Hex(0xa9b6c8), 4);
    Part(
        p, Paint(Hex(0xffc630)).Glossy(0.5f), [&] { p.RoundRect(-44, 36, 88, 18, 9); }, 4);
    Part(
        p, Hex(0x8a4a2a), [&] { p.RoundRect(-9, 52, 18, 44, 6); }, 4);
    Part(
        p, Paint(Hex(0xffc630)).Glossy(0.5f), [&] { p.Circle(0, 104, 12); }, 4);
    p.Restore();
}

std::unique_ptr<engine::Texture2D> DrawAppIcon(int size) {
    size = std::clamp(size, 1, 1024);
    cairo_surface_t* surface = Cairo().image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = Cairo().create(surface);
    Painter p(cr);
    p.Scale(size / kIconBox, size / kIconBox);
    DrawIcon(p);
    Cairo().destroy(cr);
    // Cairo must finish its drawing before the pixels are read directly.
    Cairo().surface_flush(surface);
    auto icon = std::make_unique<engine::Texture2D>("AppIcon", size, size);
    icon->SetPixels(AtlasBuilder::Unpremultiply(Cairo().image_surface_get_data(surface), size, size,
                                                Cairo().image_surface_get_stride(surface)));
    // The pixel data belongs to the surface, so it is released only after the copy.
    Cairo().surface_destroy(surface);
    return icon;
}

}  // namespace Art
