/*
 * Draws the battle's small pictures and enters them in an atlas plan. AddWorldPieces gives each a
 * name, a pixel size, a pivot, a density in pixels per world unit and a drawing function. The
 * drawing functions lay paths on the Painter with y running down, from the back layer to the
 * front, so the order of calls decides what covers what. Layers share the Painter's one current
 * path, so each must be filled or stroked before the next begins. Coin, gem and star take a size
 * instead and scale themselves from a grid of 64.
 */
#include <cmath>
#include <functional>
#include <string>

#include "game/art/art_sheets.h"
#include "game/art/figure_art.h"
#include "game/art/scenery_art.h"

namespace Art {
namespace {

constexpr float kPi = 3.14159265f;
const Color kWhite = Hex(0xffffff);

// Shape runs the path function before it returns, so the lambdas passed here may capture loop
// variables by reference. An outline of 0 leaves the ink out.
void Part(Painter& p, const Paint& paint, const std::function<void()>& path, float outline = kOutline) {
    p.Shape(path, paint, outline, Ink());
}

// Sprites of the battle drawn straight in pixels (scale 1).
SpritePlan Pixels(std::string name, int w, int h, Vector2 pivot, float ppu,
                  std::function<void(Painter&)> draw) {
    return Designed(std::move(name), static_cast<float>(w), static_cast<float>(h), 1, pivot, ppu,
                    std::move(draw));
}

// --- projectiles: all fly towards +x ------------------------------------------------------------------

void Arrow(Painter& p) {
    // The shaft is stroked twice along the same line, 6 wide in ink and then 3 wide in brown,
    // which leaves 1.5 pixels of ink on either side.
    p.MoveTo(10, 10);
    p.LineTo(58, 10);
    p.Stroke(Ink(), 6);
    p.MoveTo(10, 10);
    p.LineTo(58, 10);
    p.Stroke(Hex(0xb87840), 3);
    Part(
        p, Paint(Hex(0xe9eef5)).Glossy(0.5f),
        [&] {
            p.Polygon({{56, 4}, {70, 10}, {56, 16}});
        },
        1.8f);
    Part(
        p, Hex(0xf0473f),
        [&] {
            // The two feather halves mirror each other about y 10 and go into one path, so the
            // fill hides the ink along their shared edge.
            p.Polygon({{4, 3}, {16, 3}, {20, 10}, {8, 10}});
            p.Polygon({{4, 17}, {16, 17}, {20, 10}, {8, 10}});
        },
        1.6f);
}

void BombBall(Painter& p) {
    Part(
        p, Paint(Hex(0x3d3657)).Glossy(0.6f), [&] { p.Circle(18, 24, 13); }, 2);
    Part(
        p, Hex(0x8a8aa0), [&] { p.RoundRect(22, 8, 8, 6, 2); }, 1.6f);
    // The fuse ends at (35, 5), which is also the centre of the glow and of the spark below, so
    // the three have to move together.
    p.MoveTo(27, 9);
    p.QuadTo(31, 4, 35, 5);
    p.Stroke(Hex(0x8a5a30), 2);
    p.Glow(35, 5, 7, Hex(0xffd040, 0.95f));
    Part(
        p, Paint::Flat(Hex(0xfff2a0)), [&] { p.Star(35, 5, 4.5f, 1.6f, 6); }, 0);
}

// Both flames have a round nose on the right and ragged points on the left. The inner nose stops
// at x 46 and the outer at 48, so a rim of the darker orange stays in sight.
void FireBall(Painter& p) {
    p.Glow(38, 20, 20, Hex(0xff7a20, 0.7f));
    Part(
        p, Hex(0xff5a1f),
        [&] {
            p.MoveTo(48, 20);
            p.CurveTo(48, 8, 32, 4, 4, 10);
            p.QuadTo(18, 14, 12, 18);
            p.QuadTo(20, 20, 6, 28);
            p.CurveTo(30, 36, 48, 32, 48, 20);
            p.ClosePath();
        },
        1.8f);
    Part(
        p, Paint::Flat(Hex(0xffb030)),
        [&] {
            p.MoveTo(46, 20);
            p.CurveTo(46, 12, 34, 10, 20, 14);
            p.QuadTo(28, 20, 20, 26);
            p.CurveTo(34, 30, 46, 28, 46, 20);
            p.ClosePath();
        },
        0);
    p.Circle(39, 20, 6);
    p.Fill(Paint::Flat(Hex(0xfff4b0)));
}

void IceBall(Painter& p) {
    p.Glow(28, 24, 22, Hex(0x8ff0ff, 0.6f));
    // The streaks lie at y 14, 24 and 34 and run up to x 14, the crystal's rear corner, so they
    // read as a trail for flight towards +x.
    for (int i = 0; i < 3; ++i) {
        p.MoveTo(4, 14 + i * 10);
        p.LineTo(14, 14 + i * 10);
        p.Stroke(Hex(0xdff9ff, 0.9f), 2.4f);
    }
    Part(
        p, Paint(Hex(0x7fe3ff)).Glossy(0.7f),
        [&] {
            p.Polygon({{44, 24}, {34, 10}, {22, 12}, {14, 24}, {22, 36}, {34, 38}});
        },
        1.8f);
    // The three edges meet at (28, 24) and are stroked in one go; separate strokes of this
    // translucent white would be brighter where they meet.
    p.MoveTo(34, 10);
    p.LineTo(28, 24);
    p.LineTo(44, 24);
    p.MoveTo(28, 24);
    p.LineTo(22, 36);
    p.Stroke(Hex(0xffffff, 0.85f), 1.4f);
}

// --- effects --------------------------------------------------------------------------------------------

void Burst(Painter& p, float cx, float cy, float outer, float inner, int points, Color c) {
    // No ink, so that stars can be stacked into a flash: HitSpark and Explosion lay two, the
    // larger and darker one first.
    Part(
        p, Paint::Flat(c), [&] { p.Star(cx, cy, outer, inner, points); }, 0);
}

void HitSpark(Painter& p) {
    p.Glow(48, 48, 44, Hex(0xffffff, 0.7f));
    Burst(p, 48, 48, 44, 14, 8, Hex(0xffd23a));
    Burst(p, 48, 48, 30, 10, 8, Hex(0xfff6c0));
    p.Circle(48, 48, 8);
    p.Fill(Paint::Flat(kWhite));
}

void Explosion(Painter& p) {
    p.Glow(80, 80, 78, Hex(0xff8a20, 0.6f));
    const Color smoke = Hex(0x6e6480, 0.85f);
    // Eight smoke balls stand 45 degrees apart on a flattened ring, and 0.3 radians turn the ring
    // off the axes. They gather in one path for the single fill after the loop, so the translucent
    // smoke is no denser where two balls overlap.
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4 + 0.3f;
        p.Circle(80 + 50 * std::cos(a), 84 + 44 * std::sin(a), 18);
    }
    p.Fill(Paint::Flat(smoke));
    Burst(p, 80, 80, 66, 36, 10, Hex(0xff5a1f));
    Burst(p, 80, 80, 50, 28, 10, Hex(0xffa62a));
    p.Circle(80, 80, 26);
    p.Fill(Paint::Flat(Hex(0xffe066)));
    p.Circle(80, 80, 14);
    p.Fill(Paint::Flat(Hex(0xfffbe0)));
}

// All measures are shares of w and h. At 128 × 80 the base line is at 57.6 and the bar that joins
// the balls runs from 41.6 to 60.8. Balls and bar form one path, so the fill hides the ink between
// them and only the common silhouette keeps its outline.
void Puff(Painter& p, float w, float h, Color c) {
    const float cx = w / 2, base = h * 0.72f;
    p.SoftShadow(cx, base + h * 0.12f, w * 0.42f, h * 0.12f, 0.25f);
    Part(
        p, Paint(c).Glossy(0.3f),
        [&] {
            p.Circle(cx - w * 0.26f, base - h * 0.1f, h * 0.2f);
            p.Circle(cx + w * 0.26f, base - h * 0.1f, h * 0.2f);
            p.Circle(cx - w * 0.1f, base - h * 0.28f, h * 0.26f);
            p.Circle(cx + w * 0.12f, base - h * 0.3f, h * 0.24f);
            p.RoundRect(cx - w * 0.4f, base - h * 0.2f, w * 0.8f, h * 0.24f, h * 0.12f);
        },
        1.8f);
}

void CollectGlow(Painter& p) {
    p.Glow(64, 64, 62, Hex(0xffe680, 0.85f));
    // Twelve rays at 30 degree steps, stronger and weaker in turn. Save and Restore bring each ray
    // back to the untouched axes; without them the shifts and turns would add up.
    for (int i = 0; i < 12; ++i) {
        p.Save();
        p.Translate(64, 64);
        p.Rotate(i * 30.0f);
        p.Polygon({{-3, -20}, {0, -60}, {3, -20}});
        p.Fill(Paint::Flat(Hex(0xfff7c8, i % 2 ? 0.55f : 0.85f)));
        p.Restore();
    }
    // Drawn after the rays: its radius of 30 reaches past their inner ends at 20 and blends them
    // into the middle.
    p.Glow(64, 64, 30, Hex(0xffffff, 0.95f));
    Burst(p, 64, 64, 16, 5, 4, kWhite);
}

// The glow's radius is half the size, so it fades out just at the sprite's edge. At size 32 the
// star's points reach 15.2 from the centre and its waist is 3.52, which gives thin, sharp rays.
void Twinkle(Painter& p, float size, Color c) {
    const float h = size / 2;
    p.Glow(h, h, h, c.WithAlpha(0.55f));
    Part(
        p, Paint::Flat(c), [&] { p.Star(h, h, h * 0.95f, h * 0.22f, 4); }, 0);
}

void Ring(Painter& p, float size) {
    const float h = size / 2;
    // A wide faint stroke lies under a narrow bright one on the same circle, which softens the
    // ring's edges. At size 128 the radius is 52.5 and the wide stroke 12.8, so the ring ends
    // about 59 from the centre, inside the sprite's 64.
    p.Circle(h, h, h * 0.82f);
    p.Stroke(Hex(0xffffff, 0.35f), h * 0.2f);
    p.Circle(h, h, h * 0.82f);
    p.Stroke(Hex(0xffffff, 0.9f), h * 0.07f);
}

void FireBurst(Painter& p) {
    p.Glow(64, 70, 60, Hex(0xff6a20, 0.6f));
    for (int i = 0; i < 7; ++i) {
        // The sine only makes the heights uneven, between 18 and 62, and gives the same flames on
        // every run. Each flame is 20 wide at its foot but they stand 13.3 apart, so neighbours
        // overlap and the later one lies in front.
        const float x = 24 + i * 13.3f, hgt = 40 + 22 * std::sin(i * 1.7f + 0.5f);
        Part(
            p, Hex(i % 2 ? 0xff8a26 : 0xff5a1f),
            [&] {
                p.MoveTo(x - 10, 100);
                p.QuadTo(x - 8, 100 - hgt * 0.6f, x, 100 - hgt);
                p.QuadTo(x + 8, 100 - hgt * 0.6f, x + 10, 100);
                p.ClosePath();
            },
            1.6f);
    }
    // The pool of fire comes after the flames, so that it lies over their feet at y 100.
    Part(
        p, Paint::Flat(Hex(0xffd040)), [&] { p.Ellipse(64, 100, 44, 12); }, 1.6f);
    p.Ellipse(64, 99, 24, 6);
    p.Fill(Paint::Flat(Hex(0xfff4b0)));
}

void IceBurst(Painter& p) {
    p.Glow(64, 70, 60, Hex(0x8ff0ff, 0.6f));
    // Positions and heights of the five crystals go together by index; the loop's count must match
    // both arrays.
    const float xs[] = {30, 46, 64, 82, 98};
    const float hs[] = {34, 54, 70, 50, 30};
    for (int i = 0; i < 5; ++i) {
        // Crystals lean away from the middle at x 64 while their feet stay upright on y 102. The
        // one at x 30 has a lean of -8.5, so its tip is at x 21.5; the one at 64 stands straight.
        const float x = xs[i], hgt = hs[i], lean = (x - 64) * 0.25f;
        Part(
            p, Paint(Hex(0x8fe8ff)).Glossy(0.6f),
            [&] {
                p.Polygon({{x - 9, 102},
                           {x - 5 + lean * 0.5f, 102 - hgt * 0.8f},
                           {x + lean, 102 - hgt},
                           {x + 6 + lean * 0.5f, 102 - hgt * 0.75f},
                           {x + 9, 102}});
            },
            1.8f);
    }
    Part(
        p, Paint::Flat(Hex(0xe6fbff)), [&] { p.Ellipse(64, 102, 48, 10); }, 1.6f);
}

void Snowflake(Painter& p, float size) {
    const float h = size / 2;
    // Each pass draws a line right through the centre with a barb at both ends, so three turns of
    // 60 degrees make six arms. At size 32 the arms reach 13.6 and the round cap adds 1.44, which
    // stays inside the half size of 16.
    for (int i = 0; i < 3; ++i) {
        p.Save();
        p.Translate(h, h);
        p.Rotate(i * 60.0f);
        p.MoveTo(0, -h * 0.85f);
        p.LineTo(0, h * 0.85f);
        p.MoveTo(-h * 0.3f, -h * 0.6f);
        p.LineTo(0, -h * 0.4f);
        p.LineTo(h * 0.3f, -h * 0.6f);
        p.MoveTo(-h * 0.3f, h * 0.6f);
        p.LineTo(0, h * 0.4f);
        p.LineTo(h * 0.3f, h * 0.6f);
        p.Stroke(kWhite, size * 0.09f);
        p.Restore();
    }
}

// --- bars -----------------------------------------------------------------------------------------------

void BarBack(Painter& p, float w, float h) {
    // The plate is inset by 2 on each side: the 64 × 14 back has a 60 × 10 plate, the very size of
    // the fill sprites laid over it. The radius of half the plate's height gives round ends.
    Part(
        p, Paint::Flat(Hex(0x2b1d3e, 0.85f)), [&] { p.RoundRect(2, 2, w - 4, h - 4, (h - 4) / 2); }, 0);
}

// The fill covers its sprite from edge to edge with round ends. The pale strip is the shine near
// the top: for 60 × 10 it starts at (3, 1.2) and is 54 wide and 3 high.
void BarFill(Painter& p, float w, float h, Color c) {
    p.RoundRect(0, 0, w, h, h / 2);
    p.Fill(Paint(c));
    p.RoundRect(h * 0.3f, h * 0.12f, w - h * 0.6f, h * 0.3f, h * 0.15f);
    p.Fill(Paint::Flat(Hex(0xffffff, 0.45f)));
}

// The colour-blind aid's bar: the fill crossed by dark diagonal stripes, so a foe's bar differs from a
// friend's plain one by pattern as well as by colour.
void StripedBarFill(Painter& p, float w, float h, Color c) {
    BarFill(p, w, h, c);
    // Starting at -h lets the first stripe reach the top edge at x 0, so the left end is not left
    // plain. A 60 × 10 bar gets eight stripes, starting at x -10, -1 and so on to 53, each 2.8
    // wide.
    for (float x = -h; x < w; x += h * 0.9f) {
        p.MoveTo(x, h);
        p.LineTo(x + h, 0);
        p.Stroke(Hex(0x2b1d3e, 0.7f), h * 0.28f);
    }
}

// --- gate -----------------------------------------------------------------------------------------------

void GateFrame(Painter& p) {
    const Color stone = Hex(0xb9b3c9), dark = Hex(0x8e86a3);
    p.SoftShadow(96, 180, 86, 10, 0.35f);
    // One closed path runs up the outside, over the arch and back round the opening. The opening
    // is 100 wide, from x 46 to 146, and its crown lies at y 63.5, 118.5 above the foot line;
    // GateDoor's leaf has that same height and a curve of the same depth.
    Part(p, Paint(stone).Glossy(0.2f), [&] {
        p.MoveTo(12, 182);
        p.LineTo(12, 70);
        p.CurveTo(12, 22, 180, 22, 180, 70);
        p.LineTo(180, 182);
        p.LineTo(146, 182);
        p.LineTo(146, 86);
        p.CurveTo(146, 56, 46, 56, 46, 86);
        p.LineTo(46, 182);
        p.ClosePath();
    });
    // stone joints
    for (float y : {100.0f, 130.0f, 160.0f}) {
        p.MoveTo(14, y);
        p.LineTo(44, y);
        p.MoveTo(148, y);
        p.LineTo(178, y);
    }
    // Strokes all the joints that the loop gathered. They stop 2 short of the stone's edges, so
    // their round caps stay off the outline.
    p.Stroke(dark, 2);
    for (int i = 0; i < 5; ++i) {
        // The angles run from 200 to 340 degrees in steps of 35, even about 270, which points
        // straight up because y grows downwards.
        const float a = (200 + i * 35) * kPi / 180;
        p.MoveTo(96 + 52 * std::cos(a), 84 + 52 * std::sin(a));
        p.LineTo(96 + 82 * std::cos(a), 86 + 74 * std::sin(a));
    }
    p.Stroke(dark, 2);
    // battlements and banners
    Part(p, Paint(stone).Glossy(0.2f), [&] {
        // Each side has a ledge with two blocks that reach 2 into it. All six go into one path, so
        // the fill hides the ink where block and ledge meet.
        p.RoundRect(4, 52, 48, 20, 4);
        p.RoundRect(140, 52, 48, 20, 4);
        p.RoundRect(8, 36, 14, 18, 3);
        p.RoundRect(34, 36, 14, 18, 3);
        p.RoundRect(144, 36, 14, 18, 3);
        p.RoundRect(170, 36, 14, 18, 3);
    });
    // The banners hang at equal distances from the middle at x 96. The point at y 108 between
    // corners at 116 cuts the notch in the lower edge.
    for (float x : {28.0f, 164.0f}) {
        Part(p, Hex(0xe8423e), [&] {
            p.Polygon({{x - 10, 76}, {x + 10, 76}, {x + 10, 116}, {x, 108}, {x - 10, 116}});
        });
        Part(
            p, Paint::Flat(Hex(0xffcc33)), [&] { p.Star(x, 90, 6, 2.6f); }, 1.2f);
    }
    Part(p, Paint(Hex(0xffcc33)).Glossy(0.5f), [&] { p.Circle(96, 40, 9); });
    Part(
        p, Paint::Flat(Hex(0xe8423e)), [&] { p.Circle(96, 40, 4); }, 0);
}

// The leaf is 92 wide inside a sprite of 100, which leaves 4 on each side for the outline. Its
// crown is at y 11.5 and its foot at 130, so it is 118.5 high like the opening in GateFrame.
void GateDoor(Painter& p) {
    const Color wood = Hex(0x9c5f30);
    Part(p, Paint(wood).Glossy(0.15f), [&] {
        p.MoveTo(4, 130);
        p.LineTo(4, 34);
        p.CurveTo(4, 4, 96, 4, 96, 34);
        p.LineTo(96, 130);
        p.ClosePath();
    });
    for (float x : {28.0f, 50.0f, 72.0f}) {
        p.MoveTo(x, 12);
        p.LineTo(x, 128);
    }
    p.Stroke(Darken(wood, 0.35f), 2.4f);
    // The metal bands come after the plank lines so that they cover them. Each band is 10 high,
    // hence the rivets at y + 5, its middle line.
    for (float y : {40.0f, 96.0f}) {
        Part(
            p, Paint(Hex(0x8e99ab)).Glossy(0.4f), [&] { p.RoundRect(4, y, 92, 10, 2); }, 1.6f);
        for (float x : {12.0f, 38.0f, 62.0f, 88.0f}) {
            p.Circle(x, y + 5, 2);
            p.Fill(Paint::Flat(Hex(0x4a4458)));
        }
    }
    Part(
        p, Paint(Hex(0xffcc33)).Glossy(0.5f), [&] { p.Circle(70, 72, 5); }, 1.6f);
}

}  // namespace

// Lengths are counted in 64ths of the size, so the coin looks alike at any size: at 128, s is 2
// and the face has a radius of 64 - 8 = 56.
void DrawCoin(Painter& p, float size) {
    const float h = size / 2;
    const float s = size / 64;
    p.Circle(h, h + 2 * s, h - 4 * s);
    p.Fill(Paint::Flat(Hex(0xc97a12)));
    p.Shape([&] { p.Circle(h, h, h - 4 * s); }, Paint(Hex(0xffc630)).Glossy(0.45f), 2.2f * s, Ink());
    p.Circle(h, h, h - 11 * s);
    p.Stroke(Hex(0xe89a1a), 2.6f * s);
    p.Shape([&] { p.Star(h, h, 11 * s, 5 * s, 5, 0.15f); }, Paint(Hex(0xfff0a0)), 0, Ink());
    p.Ellipse(h - 9 * s, h - 11 * s, 6 * s, 3 * s);
    p.Fill(Paint::Flat(Hex(0xffffff, 0.7f)));
}

// The inked silhouette comes first and the facets are filled over it without ink. They may run
// right to its edge, because Shape shows its ink only outside the path.
void DrawGem(Painter& p, float size) {
    const float s = size / 64;
    const Color c = Hex(0x3fd0ff);
    auto pt = [s](float x, float y) { return Vector2{x * s, y * s}; };
    p.Shape(
        [&] {
            p.Polygon({pt(14, 24), pt(22, 12), pt(42, 12), pt(50, 24), pt(32, 54)});
        },
        Paint(c).Glossy(0.3f), 2.2f * s, Ink());
    p.Polygon({pt(14, 24), pt(50, 24), pt(32, 54)});
    p.Fill(Paint::Flat(Darken(c, 0.2f)));
    p.Polygon({pt(22, 12), pt(32, 24), pt(42, 12)});
    p.Fill(Paint::Flat(Lighten(c, 0.5f)));
    // Laid over the dark lower triangle, this middle facet leaves the dark colour only as a wedge
    // on either side, so it has to come after it.
    p.Polygon({pt(24, 24), pt(32, 54), pt(40, 24)});
    p.Fill(Paint::Flat(c));
    p.Star(20 * s, 16 * s, 5 * s, 1.2f * s, 4);
    p.Fill(Paint::Flat(Hex(0xffffff)));
}

// The waist is 0.48 of the outer radius, which makes a plump star, and 0.18 rounds its corners.
// The last, lighter star is a little over half as large and gives the raised middle.
void DrawStar(Painter& p, float size, Color c) {
    const float h = size / 2, s = size / 64;
    p.Star(h, h + 2 * s, h - 4 * s, (h - 4 * s) * 0.48f, 5, 0.18f);
    p.Fill(Paint::Flat(Darken(c, 0.4f)));
    p.Shape([&] { p.Star(h, h, h - 4 * s, (h - 4 * s) * 0.48f, 5, 0.18f); }, Paint(c).Glossy(0.5f), 2.2f * s,
            Ink());
    p.Star(h, h + 1 * s, (h - 4 * s) * 0.55f, (h - 4 * s) * 0.26f, 5, 0.18f);
    p.Fill(Paint::Flat(Lighten(c, 0.35f)));
}

namespace {
// The step of 44 is shorter than the star's 56, so neighbouring star boxes overlap by 12 and a
// later star lies over the one before.
constexpr float BadgeHeight = 64, BadgeStar = 56, BadgeStarStep = 44, BadgeStarPad = 8;
// Two pads, the first star and a step for each further one: level 1 gives 72, level 2 gives 116
// and level 3 gives 160. Levels count from 1. AddWorldPieces turns the result into an int, which
// loses nothing while these constants are whole numbers.
float BadgeWidth(int level) { return 2 * BadgeStarPad + BadgeStar + BadgeStarStep * static_cast<float>(level - 1); }
// The board asks for these by name (Game::StackLevelBadge).
std::string LevelBadgeName(int tier, int level) {
    return "LevelBadge" + std::to_string(tier) + "_" + std::to_string(level);
}
}  // namespace

// A stack's level on its cell: one star per level, in the kind's tier colour, on the dark plate of the
// drag's star badge.
void LevelBadge(Painter& p, int level, int tier) {
    const float w = BadgeWidth(level), h = BadgeHeight;
    p.RoundRect(2, 2, w - 4, h - 4, h / 2 - 2);
    p.Fill(Paint::Flat(Hex(0x2b1d3e, 0.82f)));
    // The rim's stroke of 2.5 is centred 3.5 inside the sprite, so it covers 2.25 to 4.75 and
    // stays on the plate, which begins at 2.
    p.RoundRect(3.5f, 3.5f, w - 7, h - 7, h / 2 - 3.5f);
    p.Stroke(Hex(0xffffff, 0.4f), 2.5f);
    for (int i = 0; i < level; ++i) {
        p.Save();
        // DrawStar draws from its own top left corner, so the origin moves for each star. At level
        // 3 the boxes start at x 8, 52 and 96 and the last ends at 152, one pad before the edge.
        p.Translate(BadgeStarPad + BadgeStarStep * static_cast<float>(i), (h - BadgeStar) / 2);
        DrawStar(p, BadgeStar, TierColor(tier));
        p.Restore();
    }
}

// Only fills the plan: the drawing functions go along with their sprites and run when the sheet is
// drawn. Each size given here must match the one its drawing function works in.
void AddWorldPieces(AtlasPlan& sheet) {
    auto add = [&](SpritePlan s) { sheet.sprites.push_back(std::move(s)); };
    const Vector2 centre{0.5f, 0.5f};

    add(Pixels("Shadow", 64, 24, centre, 240, [](Painter& p) { p.SoftShadow(32, 12, 30, 10, 0.45f); }));

    add(Pixels("Arrow", 72, 20, centre, 240, Arrow));
    // Pivots are shares of the size counted from the left and the bottom, while drawing counts y
    // from the top. Here 0.45 and 0.4 of 40 mean x 18 and y 40 - 16 = 24, the centre of the ball;
    // the fire ball's pivot is likewise its bright core at (39, 20).
    add(Pixels("BombBall", 40, 40, {0.45f, 0.4f}, 240, BombBall));
    add(Pixels("FireBall", 52, 40, {0.75f, 0.5f}, 240, FireBall));
    add(Pixels("IceBall", 48, 48, {0.6f, 0.5f}, 240, IceBall));

    add(Pixels("HitSpark", 96, 96, centre, 200, HitSpark));
    add(Pixels("Explosion", 160, 160, centre, 200, Explosion));
    add(Pixels("LandingPuff", 128, 80, {0.5f, 0.2f}, 200,
               [](Painter& p) { Puff(p, 128, 80, Hex(0xf3ead8)); }));
    add(Pixels("CollectGlow", 128, 128, centre, 200, CollectGlow));
    // A pivot of 0.15 is 18 pixels above the bottom, y 102 of 120, so both bursts stand with their
    // feet about on the point where they are placed.
    add(Pixels("FireBurst", 128, 120, {0.5f, 0.15f}, 200, FireBurst));
    add(Pixels("IceBurst", 128, 120, {0.5f, 0.15f}, 200, IceBurst));
    add(Pixels("Spark", 32, 32, centre, 200, [](Painter& p) { Twinkle(p, 32, Hex(0xffffff)); }));
    add(Pixels("Sparkle", 48, 48, centre, 200, [](Painter& p) { Twinkle(p, 48, Hex(0xfff1a0)); }));
    add(Pixels("Flare", 64, 64, centre, 200, [](Painter& p) { p.Glow(32, 32, 32, Hex(0xffffff)); }));
    add(Pixels("Smoke", 64, 64, centre, 200, [](Painter& p) {
        p.Glow(32, 32, 31, Hex(0xe8e2f0, 0.9f));
        p.Glow(24, 26, 16, Hex(0xffffff, 0.6f));
    }));
    add(Pixels("Ember", 24, 24, centre, 200, [](Painter& p) {
        p.Glow(12, 12, 12, Hex(0xff8a20));
        p.Circle(12, 12, 4);
        p.Fill(Paint::Flat(Hex(0xfff0a0)));
    }));
    add(Pixels("Snowflake", 32, 32, centre, 200, [](Painter& p) { Snowflake(p, 32); }));
    add(Pixels("Ring", 128, 128, centre, 200, [](Painter& p) { Ring(p, 128); }));

    // Units stand at the battle's scale of 0.3: at 54 pixels a unit a bar is 0.36 world units wide, about a
    // figure's width, some 25 pixels on a 540 × 960 window.
    add(Pixels("BarBg", 64, 14, centre, 54, [](Painter& p) { BarBack(p, 64, 14); }));
    // The fills share the back's density of 54 and its centred pivot, so placed at the same point
    // and scale they leave an even border of 2 pixels.
    add(Pixels("BarFill", 60, 10, centre, 54, [](Painter& p) { BarFill(p, 60, 10, Hex(0x5fe04a)); }));
    add(Pixels("BarFillEnemy", 60, 10, centre, 54, [](Painter& p) { BarFill(p, 60, 10, Hex(0xff4a4a)); }));
    // Under the colour-blind aid a friend's bar stays plain and a foe's is striped.
    add(Pixels("BarFillAid", 60, 10, centre, 54, [](Painter& p) { BarFill(p, 60, 10, Hex(0x5fe04a)); }));
    add(Pixels("BarFillEnemyAid", 60, 10, centre, 54,
               [](Painter& p) { StripedBarFill(p, 60, 10, Hex(0xff4a4a)); }));
    add(Pixels("BarTrail", 60, 10, centre, 54, [](Painter& p) { BarFill(p, 60, 10, Hex(0xffe9a0)); }));

    // Every tier and level gets a picture of its own, twelve in all. Tier and level are captured
    // by value because the function runs after the loop has ended.
    for (int tier = 1; tier <= 4; ++tier)
        for (int level = 1; level <= 3; ++level)
            add(Pixels(LevelBadgeName(tier, level), static_cast<int>(BadgeWidth(level)), static_cast<int>(BadgeHeight),
                       centre, 240, [tier, level](Painter& p) { LevelBadge(p, level, tier); }));

    add(Pixels("Coin", 64, 64, centre, 200, [](Painter& p) { DrawCoin(p, 64); }));
    add(Pixels("Gem", 64, 64, centre, 200, [](Painter& p) { DrawGem(p, 64); }));

    // The pivot is 10 pixels above the bottom, y 182, the line on which the gate's feet stand.
    add(Pixels("Gate", 192, 192, {0.5f, 10.0f / 192}, 128, GateFrame));
    // The door hangs from the middle of its top edge. It has the frame's density of 128, so both
    // keep the proportions they were drawn in.
    add(Pixels("GateDoor", 100, 132, {0.5f, 1}, 128, GateDoor));

    AddScenery(sheet);
}

}  // namespace Art
