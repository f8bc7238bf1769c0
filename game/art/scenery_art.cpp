/*
 * Draws the flat arena tiles, road pieces, board cell marks, range circle and upright scenery as
 * vector shapes, and adds them to atlas plans as named sprites. AddGroundPieces and AddScenery
 * pair a sprite name, size, pivot and pixels per unit with a drawing callback, and hand the set to
 * Designed. The ground and road callbacks share the palettes in kArenas and scatter their details
 * with Dice, seeded from fixed numbers. An arena's position in that table also selects its
 * decoration and seeds, so table order, loop index and the spelled-out names have to agree. Within
 * a drawing, later calls paint over earlier ones, so the order of the calls is part of the
 * picture.
 */
#include "game/art/scenery_art.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "game/art/art.h"
#include "game/art/art_sheets.h"
#include "game/art/figure_art.h"

namespace Art {
namespace {

// Set by a run-time call to Hex, as the colours in kArenas are, so code that runs during another
// file's static initialisation should not rely on either.
const Color kWhite = Hex(0xffffff);

// Draws one inked piece of a figure. Painter::Shape runs `path` twice, so the callback must build
// the same path both times and must not fill, stroke or take random numbers. Small details pass a
// thinner outline, down to 1.4, to keep the ink from swamping them.
void Part(Painter& p, const Paint& paint, const std::function<void()>& path, float outline = 2.4f) {
    p.Shape(path, paint, outline, Ink());
}

// One arena's palette. Ground uses the first three colours, the road functions the rest, and
// `name` becomes the prefix of the sprite names.
struct ArenaStyle {
    const char* name;
    Color ground, groundDark, groundLight;
    Color road, roadEdge, roadDark, pebble;
};

// The order is significant: Ground takes index 0 as grass, 1 as snow and anything else as sand,
// and the index also feeds the seeds. AddGroundPieces loops over exactly three entries, so a new
// row needs changes in both places.
const ArenaStyle kArenas[] = {
    {"PlainOfWar", Hex(0x7fcf56), Hex(0x66b845), Hex(0xa2e36f), Hex(0xe6bd7c), Hex(0xb78547), Hex(0xd3a563),
     Hex(0xf6dcaa)},
    {"FrostGarden", Hex(0xe9f3ff), Hex(0xcbdff5), Hex(0xffffff), Hex(0xa9c4e8), Hex(0x7194c6), Hex(0x93b1dc),
     Hex(0xdcebfb)},
    {"Desert", Hex(0xf3d38a), Hex(0xe2bb69), Hex(0xfde8b4), Hex(0xd69c60), Hex(0x9e663a), Hex(0xc3884f),
     Hex(0xebc08e)},
};

// A small deterministic generator, so the same tiles come out of every run.
class Dice {
public:
    // The multiplication spreads neighbouring seeds such as 100 and 101 far apart, and the + 1
    // turns seed 0 into state 1. A state of zero has to be avoided, because the shifts and xors in
    // Next would keep it at zero.
    explicit Dice(std::uint32_t seed) : s_(seed * 2654435761u + 1) {}
    // One xorshift step, then the state is reduced to 100000 levels, so the result runs from 0 to
    // 0.99999 and stays below 1. Changing a shift or its order rearranges every tile that uses
    // Dice.
    float Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_ % 100000) / 100000.0f;
    }
    // Each call advances the state, so adding, removing or reordering calls moves whatever is
    // placed afterwards. Callers take their values in successive declarations, which fixes the
    // order; as arguments of one call the order would be unspecified.
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    std::uint32_t s_;
};

// Draws `draw` at (x, y) and at its wrapped copies, so that a tile of `w` × `h` repeats without seams.
void Wrapped(float w, float h, float x, float y, bool wrapX, bool wrapY,
             const std::function<void(float, float)>& draw) {
    // A wrapped axis gives three offsets and an unwrapped one just zero, so `draw` runs nine,
    // three or one times. With w = 128 and x = 5 the copies sit at -123, 5 and 133, and the last
    // supplies the part cut off at the left edge. This works while a shape reaches less than a
    // tile from its point. Random values must be drawn before the call, or the copies would
    // differ.
    for (int i = wrapX ? -1 : 0; i <= (wrapX ? 1 : 0); ++i)
        for (int j = wrapY ? -1 : 0; j <= (wrapY ? 1 : 0); ++j)
            draw(x + i * w, y + j * h);
}

// --- ground ---------------------------------------------------------------------------------------------

void Ground(Painter& p, const ArenaStyle& a, int index) {
    // Must equal the 256 pixel size that AddGroundPieces registers, since it is also the wrapping
    // distance.
    const float s = 256;
    p.RoundRect(0, 0, s, s, 0);
    p.Fill(Paint::Flat(a.ground));
    // Gives seeds 17, 48 and 79 for the three arenas, so their patches do not fall in the same
    // places.
    Dice d(17 + index * 31);
    // Seven dark and seven light patches alternate. The widest reaches 38 * 1.4 = 53.2 pixels from
    // its centre, well under the tile size, so one ring of wrapped copies is enough.
    for (int i = 0; i < 14; ++i) {
        const float x = d.Range(0, s), y = d.Range(0, s), r = d.Range(16, 38);
        const bool darkPatch = i % 2 == 0;
        Wrapped(s, s, x, y, true, true, [&](float px, float py) {
            p.Ellipse(px, py, r * 1.4f, r * 0.8f);
            p.Fill(Paint::Flat((darkPatch ? a.groundDark : a.groundLight).WithAlpha(0.55f)));
        });
    }
    for (int i = 0; i < 26; ++i) {
        const float x = d.Range(0, s), y = d.Range(0, s);
        Wrapped(s, s, x, y, true, true, [&](float px, float py) {
            if (index == 0) {  // grass tufts
                // The three blades are separate sub-paths, so the single Stroke below draws them
                // all.
                p.MoveTo(px - 5, py);
                p.LineTo(px - 2, py - 8);
                p.MoveTo(px, py);
                p.LineTo(px + 1, py - 10);
                p.MoveTo(px + 4, py);
                p.LineTo(px + 6, py - 7);
                p.Stroke(Darken(a.groundDark, 0.15f), 2.2f);
            } else if (index == 1) {  // glints on the snow
                p.Star(px, py, 4, 1, 4);
                p.Fill(Paint::Flat(Hex(0xbcd6f2)));
            } else {  // ripples in the sand
                p.MoveTo(px - 9, py);
                p.QuadTo(px, py - 4, px + 9, py);
                p.Stroke(a.groundDark, 2);
            }
        });
    }
    // The flowers draw their random numbers after the patches and tufts, so changing their count
    // leaves the rest of the grass as it was.
    if (index == 0) {
        for (int i = 0; i < 8; ++i) {
            const float x = d.Range(0, s), y = d.Range(0, s);
            const Color petal = i % 2 ? Hex(0xfff27a) : Hex(0xffffff);
            Wrapped(s, s, x, y, true, true, [&](float px, float py) {
                p.Circle(px, py, 3.2f);
                p.Fill(Paint::Flat(petal));
                p.Circle(px, py, 1.3f);
                p.Fill(Paint::Flat(Hex(0xff9a3a)));
            });
        }
    }
}

// Road tiles are 128 pixels square; the road is 92 pixels wide with a border on each side, and beyond it the
// tile is transparent so the ground shows through.
constexpr float kTile = 128, kRoadL = 18, kRoadR = 110;

// Scatters pebbles and then stains over the current road surface. It does no clipping of its own,
// so a caller whose road does not fill the tile must set a clip first. The wrap flags should be on
// just for the directions in which the piece repeats.
void Pebbles(Painter& p, const ArenaStyle& a, int seed, bool wrapX, bool wrapY) {
    Dice d(seed);
    for (int i = 0; i < 16; ++i) {
        // An ellipse looks the same after half a turn, so 0 to 180 degrees covers every
        // orientation.
        const float x = d.Range(0, kTile), y = d.Range(0, kTile), r = d.Range(3, 7), rot = d.Range(0, 180);
        Wrapped(kTile, kTile, x, y, wrapX, wrapY, [&](float px, float py) {
            p.Save();
            p.Translate(px, py);
            p.Rotate(rot);
            // The dark ellipse goes first and 1.2 pixels off, so a thin crescent of it shows
            // beside the pebble. Save and Restore around the pair keep the move and turn from
            // adding up over the copies.
            p.Ellipse(0, 1.2f, r * 1.3f, r);
            p.Fill(Paint::Flat(a.roadDark));
            p.Ellipse(0, 0, r * 1.3f, r);
            p.Fill(Paint::Flat(a.pebble));
            p.Restore();
        });
    }
    // These stains are translucent and come after the pebbles, so they tint both the road and the
    // stones under them.
    for (int i = 0; i < 6; ++i) {
        const float x = d.Range(0, kTile), y = d.Range(0, kTile), r = d.Range(10, 20);
        Wrapped(kTile, kTile, x, y, wrapX, wrapY, [&](float px, float py) {
            p.Ellipse(px, py, r * 1.5f, r);
            p.Fill(Paint::Flat(a.roadDark.WithAlpha(0.35f)));
        });
    }
}

// A vertical road piece that repeats from top to bottom, which is why its pebbles wrap in y and
// not in x.
void RoadStraight(Painter& p, const ArenaStyle& a, int seed) {
    p.Save();
    // The border spans x from 12 to 116 and the road covers 18 to 110 of it, leaving 6 pixels of
    // edge on both sides. RoadCorner and RoadEnd use the same 6, so the borders line up where
    // pieces meet.
    p.RoundRect(kRoadL - 6, 0, kRoadR - kRoadL + 12, kTile, 0);
    p.Fill(Paint::Flat(a.roadEdge));
    p.RoundRect(kRoadL, 0, kRoadR - kRoadL, kTile, 0);
    p.Fill(Paint::Flat(a.road));
    // Fill has consumed the path, so the rectangle is built again for the clip. A Cairo clip can
    // only shrink until the saved state returns, so Restore is what lets the strips below be drawn
    // outside the road.
    p.RoundRect(kRoadL, 0, kRoadR - kRoadL, kTile, 0);
    p.Clip();
    Pebbles(p, a, seed, false, true);
    p.FillLinear(kRoadL, 0, kRoadL + 14, 0, a.roadEdge.WithAlpha(0.45f), a.road.WithAlpha(0), false);
    p.Restore();
    // Two faint strips, x from 8 to 12 and from 116 to 120, lie directly against the outside of
    // the border and darken the ground there.
    p.RoundRect(kRoadL - 10, 0, 4, kTile, 0);
    p.Fill(Paint::Flat(Hex(0x2b1d3e, 0.12f)));
    p.RoundRect(kRoadR + 6, 0, 4, kTile, 0);
    p.Fill(Paint::Flat(Hex(0x2b1d3e, 0.12f)));
}

// Road surface over the whole tile with no border, wrapped both ways so that it can repeat in
// either direction.
void RoadTile(Painter& p, const ArenaStyle& a, int seed) {
    p.RoundRect(0, 0, kTile, kTile, 0);
    p.Fill(Paint::Flat(a.road));
    Pebbles(p, a, seed, true, true);
}

void RoadCorner(Painter& p, const ArenaStyle& a, int seed) {
    // from the bottom edge round to the right edge: a quarter ring about the bottom-right corner
    const float cx = kTile, cy = kTile, rin = kTile - kRoadR, rout = kTile - kRoadL;
    // Runs along the outer arc from the bottom edge to the right edge, steps in to the inner
    // radius and returns along the inner arc. The reversed angles on the second arc bring the
    // outline back to the bottom edge before it closes.
    auto ring = [&](float r0, float r1) {
        p.MoveTo(cx - r1, cy);
        p.ArcPath(cx, cy, r1, 180, 270);
        p.LineTo(cx, cy - r0);
        p.ArcPath(cx, cy, r0, 270, 180);
        p.ClosePath();
    };
    // The inner and outer radii are 18 and 110, so at the bottom edge the road spans x from 18 to
    // 110 and this wider ring from 12 to 116, matching RoadStraight.
    ring(rin - 6, rout + 6);
    p.Fill(Paint::Flat(a.roadEdge));
    ring(rin, rout);
    p.Fill(Paint::Flat(a.road));
    // The clip holds the pebbles inside the ring. They are not wrapped, because a curved piece
    // does not repeat against itself.
    p.Save();
    ring(rin, rout);
    p.Clip();
    Pebbles(p, a, seed, false, false);
    p.Restore();
}

void RoadEnd(Painter& p, const ArenaStyle& a, int seed) {
    // The cap's radius is 46 around (64, 60), so the road's top lies at y = 14 and its border, 6
    // pixels larger, at y = 8. The sides run down to the open bottom edge at the same x as
    // RoadStraight.
    const float r = (kRoadR - kRoadL) / 2, cx = kTile / 2, cy = 60;
    // Growing the sides and the cap by the same amount keeps the border even all the way round.
    // The arc from 180 to 360 degrees passes over the top, since y points down.
    auto shape = [&](float grow) {
        p.MoveTo(kRoadL - grow, kTile);
        p.LineTo(kRoadL - grow, cy);
        p.ArcPath(cx, cy, r + grow, 180, 360);
        p.LineTo(kRoadR + grow, kTile);
        p.ClosePath();
    };
    shape(6);
    p.Fill(Paint::Flat(a.roadEdge));
    shape(0);
    p.Fill(Paint::Flat(a.road));
    p.Save();
    shape(0);
    p.Clip();
    Pebbles(p, a, seed, false, false);
    p.Restore();
}

// A board cell: a tinted, rounded slab with a white rim and a dark edge, visible on grass, snow and sand.
void Cell(Painter& p, bool highlighted) {
    const float s = 128;
    // Drawn before the slab so the glow lies beneath it; its radius of 64 just reaches the edges
    // of the tile.
    if (highlighted) p.Glow(64, 64, 64, Hex(0xfff0a0, 0.75f));
    // The shadow has the slab's size but sits 3 pixels lower, so a sliver shows below it.
    p.RoundRect(8, 11, s - 16, s - 16, 20);
    p.Fill(Paint::Flat(Hex(0x2b1d3e, 0.22f)));
    p.RoundRect(8, 8, s - 16, s - 16, 20);
    // The fill keeps the path for the dark stroke that follows. That stroke is 7 wide and the
    // light rim drawn over it 4, or 5 when highlighted, which leaves 1.5 or 1 pixel of dark on
    // both sides of the rim.
    p.FillLinear(0, 8, 0, s - 8, highlighted ? Hex(0xfff6c2, 0.75f) : Hex(0x3a2f66, 0.16f),
                 highlighted ? Hex(0xffd24a, 0.6f) : Hex(0x3a2f66, 0.26f), true);
    p.Stroke(Hex(0x2b1d3e, 0.35f), 7);
    p.RoundRect(8, 8, s - 16, s - 16, 20);
    p.Stroke(highlighted ? Hex(0xfffbe6) : Hex(0xffffff, 0.9f), highlighted ? 5.0f : 4.0f);
    p.RoundRect(17, 17, s - 34, s - 34, 13);
    p.Stroke(highlighted ? Hex(0xffffff, 0.6f) : Hex(0xffffff, 0.35f), 2);
}

// The board cursor of keyboard and pad play: a thick light frame inked on both sides, with corner brackets,
// so it reads by shape as well as by colour on every ground.
void CellCursor(Painter& p) {
    const float s = 128;
    p.RoundRect(8, 8, s - 16, s - 16, 20);
    p.Stroke(Hex(0x2b1d3e, 0.95f), 16, true);
    p.Stroke(Hex(0xffe14d), 9, true);
    p.Stroke(Hex(0xffffff), 3);
    for (int corner = 0; corner < 4; ++corner) {
        // The low bit of `corner` selects right and the high bit bottom, and the arms point
        // inwards. Corner 2, for example, starts at (4, 124) with dx = 34 and dy = -34.
        const float x = corner % 2 ? s - 4 : 4, y = corner / 2 ? s - 4 : 4;
        const float dx = corner % 2 ? -34 : 34, dy = corner / 2 ? -34 : 34;
        p.MoveTo(x, y + dy);
        p.LineTo(x, y);
        p.LineTo(x + dx, y);
        p.Stroke(Hex(0x2b1d3e, 0.95f), 12, true);
        p.Stroke(Hex(0xffffff), 6);
    }
}

// The colour-blind aid's mark on a cell a dragged stack could merge into: a dashed frame and a plus, by shape
// where the sparkles tell it by colour.
void CellMergeable(Painter& p) {
    const float s = 128;
    p.RoundRect(14, 14, s - 28, s - 28, 16);
    p.Stroke(Hex(0x2b1d3e, 0.9f), 10, true);
    p.Stroke(Hex(0xffffff), 5);
    // Pass 0 draws the horizontal bar from (42, 64) to (86, 64), pass 1 the vertical one from (64,
    // 42) to (64, 86).
    for (int i = 0; i < 2; ++i) {
        p.MoveTo(i ? s / 2 : s / 2 - 22, i ? s / 2 - 22 : s / 2);
        p.LineTo(i ? s / 2 : s / 2 + 22, i ? s / 2 + 22 : s / 2);
        p.Stroke(Hex(0x2b1d3e, 0.9f), 14, true);
        p.Stroke(Hex(0xffffff), 8);
    }
}

void RangeCircle(Painter& p) {
    // The radius stays 4 pixels short of the sprite's half width so the edge is not cut off. The
    // fill is faint in the middle and stronger at the rim, which leaves the ground inside
    // readable.
    const float c = 128, r = 124;
    p.Circle(c, c, r);
    p.FillRadial(c, c, r, Hex(0xffffff, 0.06f), Hex(0xffffff, 0.28f), false);
    p.Circle(c, c, r - 3);
    p.Stroke(Hex(0xffffff, 0.9f), 5);
    // Dashes of 7 degrees start every 15, leaving gaps of 8, and 24 of them close the circle.
    for (int i = 0; i < 24; ++i) {
        p.Arc(c, c, r - 12, i * 15.0f, i * 15.0f + 7);
        p.Stroke(Hex(0xffffff, 0.45f), 3);
    }
}

// --- scenery --------------------------------------------------------------------------------------------

void Oak(Painter& p) {
    // The shadow is centred at y = 158, the ground line AddScenery registers for the trees; the
    // two must move together or the tree will float or sink.
    p.SoftShadow(64, 158, 44, 9);
    Part(p, Hex(0x9c5f30), [&] {
        p.MoveTo(54, 160);
        p.QuadTo(58, 120, 52, 96);
        p.LineTo(76, 96);
        p.QuadTo(70, 120, 74, 160);
        p.ClosePath();
    });
    const Color leaf = Hex(0x4fb848);
    // The overlapping circles form one path, so they fill as a single crown with ink around the
    // outside. Separate Part calls would outline every circle. The crown comes after the trunk to
    // cover its upper end.
    Part(p, Paint(leaf).Glossy(0.25f), [&] {
        p.Circle(38, 84, 28);
        p.Circle(90, 84, 28);
        p.Circle(64, 56, 38);
        p.Circle(64, 94, 26);
    });
    // The first pair spells out its type so that the bare braces after it convert to pairs of
    // float.
    for (auto [x, y] : {std::pair{50.0f, 50.0f}, {78, 66}, {42, 86}, {88, 90}}) {
        p.Circle(x, y, 4);
        p.Fill(Paint::Flat(Hex(0x8fe06a)));
    }
    p.Circle(74, 80, 4);
    p.Circle(52, 70, 3.5f);
    p.Fill(Paint::Flat(Hex(0xff5a5a)));
}

// Shared by two arenas, with `top` as the grass or snow on the stone. The cap is drawn last, so
// its edge covers the upper end of the crack.
void Boulder(Painter& p, Color stone, Color top) {
    p.SoftShadow(48, 66, 40, 7);
    Part(p, Paint(stone).Glossy(0.3f), [&] {
        p.MoveTo(10, 66);
        p.CurveTo(6, 40, 26, 16, 48, 18);
        p.CurveTo(72, 18, 90, 40, 86, 66);
        p.ClosePath();
    });
    p.MoveTo(48, 30);
    p.QuadTo(44, 48, 58, 60);
    p.Stroke(Darken(stone, 0.25f), 2);
    Part(
        p, top,
        [&] {
            p.MoveTo(22, 30);
            p.CurveTo(30, 16, 62, 12, 76, 30);
            p.QuadTo(66, 26, 60, 32);
            p.QuadTo(52, 24, 44, 32);
            p.QuadTo(34, 26, 22, 30);
            p.ClosePath();
        },
        1.8f);
}

void Bush(Painter& p, Color leaf, Color berry) {
    p.SoftShadow(48, 66, 40, 7);
    Part(p, Paint(leaf).Glossy(0.25f), [&] {
        p.Circle(28, 48, 18);
        p.Circle(68, 48, 18);
        p.Circle(48, 36, 22);
        // The rounded box fills the gaps under the circles and gives the bush a flat base at y =
        // 66, its registered ground line.
        p.RoundRect(12, 44, 72, 22, 10);
    });
    for (auto [x, y] : {std::pair{36.0f, 40.0f}, {58, 34}, {66, 52}, {28, 54}, {48, 52}}) {
        p.Circle(x, y, 3.6f);
        p.Fill(Paint::Flat(berry));
        p.Circle(x - 1, y - 1.2f, 1.2f);
        p.Fill(Paint::Flat(kWhite));
    }
}

void Flowers(Painter& p) {
    p.SoftShadow(40, 66, 30, 5);
    const Color colours[] = {Hex(0xff6fa8), Hex(0xfff27a), Hex(0x8fb8ff)};
    const float xs[] = {22, 40, 58}, hs[] = {30, 42, 28};
    // Stems are stroked twice, ink 5 wide and then green 2.6, which leaves an outline of 1.2 on
    // both sides. They precede the leaves and heads, which hide their ends.
    for (int i = 0; i < 3; ++i) {
        p.MoveTo(xs[i], 66);
        p.QuadTo(xs[i] + 3, 66 - hs[i] / 2, xs[i], 66 - hs[i]);
        p.Stroke(Ink(), 5);
        p.MoveTo(xs[i], 66);
        p.QuadTo(xs[i] + 3, 66 - hs[i] / 2, xs[i], 66 - hs[i]);
        p.Stroke(Hex(0x4fb848), 2.6f);
    }
    Part(
        p, Hex(0x4fb848),
        [&] {
            p.Ellipse(30, 58, 8, 4);
            p.Ellipse(50, 56, 8, 4);
        },
        1.8f);
    for (int i = 0; i < 3; ++i) {
        const float cx = xs[i], cy = 66 - hs[i];
        Part(
            p, colours[i],
            [&] {
                for (int k = 0; k < 5; ++k) {
                    // 1.2566 radians is a fifth of a full turn. Petal centres 6 pixels out lie
                    // about 7.1 apart, less than two radii of 4.6, so neighbours overlap into one
                    // outlined flower.
                    const float a = k * 1.2566f;
                    p.Circle(cx + 6 * std::cos(a), cy + 6 * std::sin(a), 4.6f);
                }
            },
            1.6f);
        p.Circle(cx, cy, 3.6f);
        p.Fill(Paint::Flat(Hex(0xffb03a)));
    }
}

void SnowPine(Painter& p) {
    p.SoftShadow(64, 158, 40, 8);
    Part(p, Hex(0x8a5a34), [&] { p.RoundRect(56, 130, 16, 30, 4); });
    const Color needle = Hex(0x2f9a6a);
    // Rows hold the base y, half width and top y, listed from the bottom up so that higher tiers
    // overlap lower ones. The tip is 10 above `top`: the first tier runs from y = 136 to 86.
    const float tiers[][3] = {{136, 56, 96}, {106, 46, 66}, {76, 34, 38}};
    for (const auto& t : tiers) {
        const float base = t[0], half = t[1], top = t[2];
        Part(p, Paint(needle).Glossy(0.15f), [&] {
            p.MoveTo(64 - half, base);
            p.QuadTo(64, base + 8, 64 + half, base);
            p.LineTo(64, top - 10);
            p.ClosePath();
        });
        Part(
            p, Paint::Flat(Hex(0xfafdff)),
            [&] {
                // The snow's corners sit 35% of the way from `top` to `base` at 0.45 of the half
                // width, just inside the slopes. For the lowest tier that is y = 110 and 25.2
                // pixels from the middle, where the tree is about 26.9 wide on either side.
                p.MoveTo(64 - half * 0.45f, top + (base - top) * 0.35f);
                p.LineTo(64, top - 10);
                p.LineTo(64 + half * 0.45f, top + (base - top) * 0.35f);
                p.QuadTo(64 + half * 0.25f, top + (base - top) * 0.45f, 64 + half * 0.1f,
                         top + (base - top) * 0.38f);
                p.QuadTo(64, top + (base - top) * 0.5f, 64 - half * 0.15f, top + (base - top) * 0.4f);
                p.QuadTo(64 - half * 0.3f, top + (base - top) * 0.48f, 64 - half * 0.45f,
                         top + (base - top) * 0.35f);
                p.ClosePath();
            },
            1.8f);
    }
}

void IceCrystals(Painter& p) {
    p.SoftShadow(48, 66, 36, 6);
    const float xs[] = {30, 50, 68}, hs[] = {30, 50, 34}, lean[] = {-8, 0, 8};
    for (int i = 0; i < 3; ++i) {
        Part(
            p, Paint(Hex(0x9fe6ff)).Glossy(0.6f),
            [&] {
                // The tip takes the full lean and the shoulders, at three quarters of the height,
                // take half. The first crystal has its tip at (22, 36) and its shoulders at y =
                // 43.5.
                p.Polygon({{xs[i] - 9, 66},
                           {xs[i] - 8 + lean[i] * 0.5f, 66 - hs[i] * 0.75f},
                           {xs[i] + lean[i], 66 - hs[i]},
                           {xs[i] + 8 + lean[i] * 0.5f, 66 - hs[i] * 0.75f},
                           {xs[i] + 9, 66}});
            },
            2);
        p.MoveTo(xs[i] + lean[i], 66 - hs[i]);
        p.LineTo(xs[i], 64);
        p.Stroke(Hex(0xffffff, 0.7f), 1.6f);
    }
}

void Snowman(Painter& p) {
    p.SoftShadow(40, 70, 28, 5);
    Part(p, Paint(Hex(0xffffff)).Glossy(0.2f), [&] {
        p.Circle(40, 54, 17);
        p.Circle(40, 28, 12);
    });
    // Two eyes and two buttons collect in one path and are filled together.
    p.Circle(36, 26, 1.8f);
    p.Circle(44, 26, 1.8f);
    p.Circle(40, 48, 1.8f);
    p.Circle(40, 56, 1.8f);
    p.Fill(Paint::Flat(Ink()));
    Part(
        p, Hex(0xff8a2a),
        [&] {
            p.Polygon({{40, 29}, {52, 32}, {40, 33}});
        },
        1.4f);
    // The scarf comes after the body so that it hides the pinch where the two snowballs meet,
    // around y = 37 to 40.
    Part(
        p, Hex(0xe8423e),
        [&] {
            p.RoundRect(28, 36, 24, 6, 3);
            p.RoundRect(44, 38, 6, 14, 3);
        },
        1.6f);
    Part(
        p, Hex(0x3d3657),
        [&] {
            p.RoundRect(29, 15, 22, 4, 2);
            p.RoundRect(33, 4, 14, 12, 2);
        },
        1.6f);
}

void Cactus(Painter& p) {
    p.SoftShadow(64, 158, 36, 8);
    const Color green = Hex(0x5cbf5a);
    // Trunk, upright arms and the bars joining them are one path, so no ink lines appear where
    // they overlap.
    Part(p, Paint(green).Glossy(0.25f), [&] {
        p.RoundRect(50, 40, 28, 120, 14);
        p.RoundRect(22, 74, 16, 44, 8);
        p.RoundRect(22, 106, 34, 14, 7);
        p.RoundRect(90, 60, 16, 42, 8);
        p.RoundRect(72, 92, 34, 14, 7);
    });
    // The ribs gather in one path and are stroked once after the loop.
    for (float x : {58.0f, 64.0f, 70.0f}) {
        p.MoveTo(x, 48);
        p.LineTo(x, 152);
    }
    p.Stroke(Darken(green, 0.25f), 1.6f);
    Part(
        p, Hex(0xff7ab0),
        [&] {
            for (int k = 0; k < 5; ++k) {
                const float a = k * 1.2566f;
                p.Circle(64 + 5 * std::cos(a), 38 + 5 * std::sin(a), 4);
            }
        },
        1.6f);
    p.Circle(64, 38, 3);
    p.Fill(Paint::Flat(Hex(0xffe066)));
}

void Sandstone(Painter& p) {
    p.SoftShadow(48, 66, 42, 7);
    const Color rock = Hex(0xd9894a);
    Part(p, Paint(rock).Glossy(0.2f), [&] {
        p.MoveTo(8, 66);
        p.LineTo(14, 30);
        p.LineTo(30, 20);
        p.LineTo(66, 18);
        p.LineTo(84, 30);
        p.LineTo(90, 66);
        p.ClosePath();
    });
    for (float y : {34.0f, 48.0f}) {
        p.MoveTo(14, y);
        p.QuadTo(50, y + 4, 86, y);
    }
    p.Stroke(Darken(rock, 0.25f), 2);
    // The slab reuses the rock's upper corners, (30, 20) and (66, 18), so its edge follows the
    // rock's; move them together.
    Part(
        p, Lighten(rock, 0.3f),
        [&] {
            p.Polygon({{30, 20}, {66, 18}, {78, 26}, {36, 27}});
        },
        1.4f);
}

void BarrelCactus(Painter& p) {
    p.SoftShadow(48, 66, 34, 6);
    const Color green = Hex(0x4fb060);
    Part(p, Paint(green).Glossy(0.3f), [&] { p.Ellipse(48, 46, 26, 22); });
    for (float dx : {-14.0f, 0.0f, 14.0f}) {
        p.MoveTo(48 + dx, 26);
        // Scaling the control point by 1.4 bows the outer ribs away from the middle, from 14 to
        // 19.6 pixels, while the centre rib stays straight.
        p.QuadTo(48 + dx * 1.4f, 46, 48 + dx, 66);
    }
    p.Stroke(Darken(green, 0.3f), 1.6f);
    Part(
        p, Hex(0xffd040),
        [&] {
            p.Circle(42, 24, 5);
            p.Circle(54, 24, 5);
        },
        1.6f);
}

void ClayPot(Painter& p) {
    p.SoftShadow(40, 70, 26, 5);
    const Color clay = Hex(0xd9733f);
    // The outline mirrors about x = 40, the middle of the 80 pixel sprite, as do the band and dots
    // painted over it.
    Part(p, Paint(clay).Glossy(0.35f), [&] {
        p.MoveTo(30, 12);
        p.LineTo(50, 12);
        p.LineTo(48, 20);
        p.CurveTo(70, 28, 70, 62, 52, 70);
        p.LineTo(28, 70);
        p.CurveTo(10, 62, 10, 28, 32, 20);
        p.ClosePath();
    });
    p.MoveTo(18, 40);
    p.QuadTo(40, 46, 62, 40);
    p.Stroke(Hex(0xfff0c0), 3);
    for (float x : {26.0f, 36.0f, 46.0f, 56.0f}) {
        p.Circle(x, 50, 2);
        p.Fill(Paint::Flat(Hex(0xfff0c0)));
    }
}

}  // namespace

// Repeats the names in kArenas, in the same order, and the prefixes written out in AddScenery.
// Renaming an arena means changing all three.
std::vector<std::string> ArenaNames() {
    return {"PlainOfWar", "FrostGarden", "Desert"};
}
// These match the road suffixes in AddGroundPieces; the "_Ground" sprite is not among them.
std::vector<std::string> RoadPieces() {
    return {"Straight", "Corner", "Tile", "End"};
}
// The suffixes name a role and not a shape: FrostGarden_Bush, for instance, is drawn by
// IceCrystals.
std::vector<std::string> SceneryPieces() {
    return {"Tree", "Rock", "Bush", "Decor"};
}

void AddScenery(AtlasPlan& sheet) {
    auto add = [&](const std::string& name, int w, int h, float groundY, std::function<void(Painter&)> draw) {
        // The pivot is the ground line as a fraction of the height measured from the bottom. A
        // tree with h = 168 and groundY = 158 gets 10 / 168, about 0.06, so the sprite stands on
        // its base. `groundY` is a float, which keeps the division from truncating.
        sheet.sprites.push_back(Designed(name, static_cast<float>(w), static_cast<float>(h), 1,
                                         {0.5f, (h - groundY) / h}, 128, std::move(draw)));
    };
    add("PlainOfWar_Tree", 128, 168, 158, Oak);
    add("PlainOfWar_Rock", 96, 72, 66, [](Painter& p) { Boulder(p, Hex(0xa9a6b8), Hex(0x6fc24a)); });
    add("PlainOfWar_Bush", 96, 72, 66, [](Painter& p) { Bush(p, Hex(0x46b04a), Hex(0xff4a5a)); });
    add("PlainOfWar_Decor", 80, 72, 66, Flowers);
    add("FrostGarden_Tree", 128, 168, 158, SnowPine);
    add("FrostGarden_Rock", 96, 72, 66, [](Painter& p) { Boulder(p, Hex(0x8f9fc0), Hex(0xfafdff)); });
    add("FrostGarden_Bush", 96, 72, 66, IceCrystals);
    add("FrostGarden_Decor", 80, 76, 70, Snowman);
    add("Desert_Tree", 128, 168, 158, Cactus);
    add("Desert_Rock", 96, 72, 66, Sandstone);
    add("Desert_Bush", 96, 72, 66, BarrelCactus);
    add("Desert_Decor", 80, 76, 70, ClayPot);
}

void AddGroundPieces(AtlasPlan& sheet) {
    auto add = [&](std::string name, int w, int h, float ppu, std::function<void(Painter&)> draw) {
        sheet.sprites.push_back(Designed(std::move(name), static_cast<float>(w), static_cast<float>(h), 1,
                                         {0.5f, 0.5f}, ppu, std::move(draw)));
    };
    for (int i = 0; i < 3; ++i) {
        // The callbacks capture this reference, which stays valid after the function returns
        // because kArenas has static storage. The index is captured by value, since the loop
        // variable does not outlive the loop.
        const ArenaStyle& a = kArenas[i];
        const std::string n = a.name;
        add(n + "_Ground", 256, 256, 128, [&a, i](Painter& p) { Ground(p, a, i); });
        // Seeds step by 100 per kind of piece and by 1 per arena, so no two road sprites share a
        // pebble layout.
        add(n + "_Straight", 128, 128, 128, [&a, i](Painter& p) { RoadStraight(p, a, 100 + i); });
        add(n + "_Corner", 128, 128, 128, [&a, i](Painter& p) { RoadCorner(p, a, 200 + i); });
        add(n + "_Tile", 128, 128, 128, [&a, i](Painter& p) { RoadTile(p, a, 300 + i); });
        add(n + "_End", 128, 128, 128, [&a, i](Painter& p) { RoadEnd(p, a, 400 + i); });
    }
    add("Cell", 128, 128, 160, [](Painter& p) { Cell(p, false); });
    add("CellHighlight", 128, 128, 160, [](Painter& p) { Cell(p, true); });
    // At 136 pixels per unit instead of 160 the cursor comes out larger than a cell: its 112 pixel
    // frame spans about 0.82 units against 0.7 for the slab, so it surrounds it.
    add("CellCursor", 128, 128, 136, CellCursor);
    add("CellMergeable", 128, 128, 160, CellMergeable);  // a little larger than the cell, so it frames it
    // Dividing by the diameter gives about 202 pixels per unit, which makes the 256 pixel sprite 2
    // / 1.58 units wide at scale 1.
    add("RangeCircle", 256, 256, 256 / kRangeCircleDiameter, RangeCircle);
}

// Builds a fresh plan holding just the flat pieces; scenery goes into whichever plan is passed to
// AddScenery.
AtlasPlan GroundSheet() {
    AtlasPlan sheet{kGroundAtlas, {}};
    AddGroundPieces(sheet);
    return sheet;
}

}  // namespace Art
