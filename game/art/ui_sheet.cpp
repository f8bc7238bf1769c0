/*
 * Describes the sprites of the interface as atlas plans: a sheet name plus a list of sprites, each
 * with a name, a size and a callback that draws it. The painters in the unnamed namespace work in
 * sprite pixels, with y growing downwards and the Painter's angles in degrees, clockwise on
 * screen. The sheet functions at the end pair those painters with names, sizes and colours through
 * Ui, and hand the finished plan back by value. Later shapes cover earlier ones, so the order of
 * calls inside a painter is part of the picture. The painters share no changing state beyond the
 * Painter they are given, so a Save has to be matched by a Restore.
 */
#include <cmath>
#include <functional>

#include "game/art/art_sheets.h"
#include "game/art/emblem_art.h"
#include "game/art/figure_art.h"

namespace Art {
namespace {

// For std::cos and std::sin, which take radians; angles given to the Painter itself stay in
// degrees.
constexpr float kPi = 3.14159265f;
const Color kWhite = Hex(0xffffff);
const Color kCream = Hex(0xfff5e1);

// Callers pass lambdas that capture their locals by reference, so `path` has to be used before
// this returns and must not be stored. An outline of 0 is passed for marks laid on a shape that
// already has its ink edge.
void Part(Painter& p, const Paint& paint, const std::function<void()>& path, float outline = 3.5f) {
    p.Shape(path, paint, outline, Ink());
}

// Interface sprites are drawn at the interface's reference resolution (1080 × 1920): 100 pixels per unit.
SpritePlan Ui(std::string name, int w, int h, std::function<void(Painter&)> draw, SliceBorder border = {}) {
    SpritePlan s = Designed(std::move(name), static_cast<float>(w), static_cast<float>(h), 1, {0.5f, 0.5f},
                            100, std::move(draw));
    // Set after the fact because the border is not among Designed's arguments here; sprites that
    // pass none get the default one.
    s.border = border;
    return s;
}

SliceBorder Even(int b) {
    return {b, b, b, b};
}

// --- panels and buttons -----------------------------------------------------------------------------------

void Panel(Painter& p, float w, float h, float r) {
    // The shadow ends at h - 2 and the body drawn next at h - 8, so a six-pixel strip of shadow
    // shows beneath. For h = 128 that is 126 against 120.
    p.RoundRect(4, 8, w - 8, h - 10, r);
    p.Fill(Paint::Flat(Hex(0x2b1d3e, 0.25f)));
    Part(
        p, Paint::Flat(Hex(0xe8d3b0)), [&] { p.RoundRect(5, 4, w - 10, h - 12, r); }, 3.5f);
    // The face ends at h - 16, eight pixels above the bottom of the tan body, which leaves a lip
    // that gives the panel thickness. The gradient stops at the same h - 16, so a change to the
    // face's height needs the same change there.
    p.RoundRect(7, 6, w - 14, h - 22, r - 3);
    p.FillLinear(0, 6, 0, h - 16, Hex(0xfffaf0), kCream, false);
    // A decorative line seven pixels inside the face on all four sides. Its radius is r - 10, so r
    // has to stay above 10 for the corners to be round.
    p.RoundRect(14, 13, w - 28, h - 36, r - 10);
    p.Stroke(Hex(0xe9d6b4), 2.5f);
}

// A single translucent layer without shadow or lip, so whatever lies behind shows through evenly.
// The pale line is inset 1.5 pixels further than the fill and its radius shrinks by the same 1.5,
// which keeps the two corners concentric.
void DarkPanel(Painter& p, float w, float h, float r) {
    p.RoundRect(3, 3, w - 6, h - 6, r);
    p.Fill(Paint::Flat(Hex(0x2b1d3e, 0.78f)));
    p.RoundRect(4.5f, 4.5f, w - 9, h - 9, r - 1.5f);
    p.Stroke(Hex(0xffffff, 0.35f), 2.5f);
}

// Three stacked layers: shadow, dark body, lighter face. The radius is fixed, so the height must
// leave room for it: the face is h - 24 tall with corners of 44, which needs h of at least 112. At
// h = 120 the body ends at 112 and the face at 102, leaving a ten-pixel lip.
void Button(Painter& p, float w, float h, Color c) {
    const float r = 46;
    p.RoundRect(4, 10, w - 8, h - 12, r);
    p.Fill(Paint::Flat(Hex(0x2b1d3e, 0.3f)));
    Part(
        p, Paint::Flat(Darken(c, 0.3f)), [&] { p.RoundRect(5, 4, w - 10, h - 12, r); }, 4);
    p.RoundRect(7, 6, w - 14, h - 24, r - 2);
    p.FillLinear(0, 6, 0, h - 18, Lighten(c, 0.25f), c, false);
    // The gloss is a pill, its radius being half its height: at h = 120 it is 30.72 tall with
    // corners of 15.36. Change the two factors together.
    p.RoundRect(22, 12, w - 44, (h - 24) * 0.32f, (h - 24) * 0.16f);
    p.Fill(Paint::Flat(Hex(0xffffff, 0.4f)));
}

// The same layers as Button, made of circles whose centres shift instead of rectangles whose
// heights differ. For s = 140 the body's bottom edge is at 71 + 63 = 134 and the face's at 67 + 60
// = 127, so a seven-pixel lip remains; the shadow reaches 139, just inside the sprite.
void RoundButton(Painter& p, float s, Color c) {
    const float h = s / 2;
    p.Circle(h, h + 5, h - 6);
    p.Fill(Paint::Flat(Hex(0x2b1d3e, 0.3f)));
    Part(
        p, Paint::Flat(Darken(c, 0.3f)), [&] { p.Circle(h, h + 1, h - 7); }, 4);
    p.Circle(h, h - 3, h - 10);
    p.FillLinear(0, 8, 0, s - 12, Lighten(c, 0.25f), c, false);
    p.Ellipse(h, h - h * 0.45f, h * 0.55f, h * 0.22f);
    p.Fill(Paint::Flat(Hex(0xffffff, 0.4f)));
}

void Ribbon(Painter& p, float w, float h, Color c) {
    const float fold = 34, body = h - 24;
    for (float side : {-1.0f, 1.0f}) {
        // Lets both tails be written once, in left-hand coordinates. A side of 1 leaves v as it
        // is, so it is the left tail; -1 gives w - v, so for w = 360 the point 6 becomes 354 on
        // the right.
        auto x = [&](float v) { return w / 2 + side * (v - w / 2); };
        Part(p, Darken(c, 0.25f), [&] {
            // The last point, at half height and 16 pixels further in than the outer corners, cuts
            // the swallowtail notch.
            p.Polygon({{x(6), 22},
                       {x(fold + 12), 22},
                       {x(fold + 12), 22 + body},
                       {x(6), 22 + body},
                       {x(22), 22 + body / 2}});
        });
        // The dark triangle where the cloth turns back: it starts at the band's bottom edge, 12 +
        // body, and drops to the tail's, 22 + body. With h = 112 these are 100 and 110.
        p.Polygon({{x(fold), 12 + body}, {x(fold + 12), 22 + body}, {x(fold + 12), 12 + body}});
        p.Fill(Paint::Flat(Darken(c, 0.5f)));
    }
    // The band comes after the tails because they run 12 pixels beneath it at either end; drawn
    // first, it would have their inner edges on top of it.
    Part(p, Paint(c).Glossy(0.2f), [&] { p.RoundRect(fold, 8, w - 2 * fold, body + 4, 8); });
    p.RoundRect(fold + 8, 16, w - 2 * fold - 16, 6, 3);
    p.Fill(Paint::Flat(Hex(0xffffff, 0.35f)));
}

void Bar(Painter& p, float w, float h, Color c, bool back) {
    // The trough leaves early and does not read `c`, so its caller may pass an empty colour.
    if (back) {
        Part(
            p, Paint::Flat(Hex(0x3a2a52)), [&] { p.RoundRect(3, 3, w - 6, h - 6, (h - 6) / 2); }, 3);
        // Shades the lower half of the trough. At h = 44 it is 16 tall with corners of 8, so its
        // ends are half circles.
        p.RoundRect(6, h / 2, w - 12, h / 2 - 6, (h - 12) / 4);
        p.Fill(Paint::Flat(Hex(0x000000, 0.2f)));
        return;
    }
    // The fill has no outline and uses the full canvas, unlike the trough, which is inset by 3 to
    // leave room for its edge.
    p.RoundRect(0, 0, w, h, h / 2);
    p.FillLinear(0, 0, 0, h, Lighten(c, 0.3f), Darken(c, 0.15f), false);
    p.RoundRect(h * 0.4f, h * 0.14f, w - h * 0.8f, h * 0.28f, h * 0.14f);
    p.Fill(Paint::Flat(Hex(0xffffff, 0.5f)));
}

// --- icons (112 × 112 unless said) ----------------------------------------------------------------------

void PlayIcon(Painter& p) {
    // The shift applies to the shadow alone; without the Restore the white triangle would move
    // with it and cover it.
    p.Save();
    p.Translate(4, 6);
    p.Polygon({{34, 22}, {88, 56}, {34, 90}});
    p.Fill(Paint::Flat(Hex(0x2b1d3e, 0.3f)));
    p.Restore();
    Part(
        p, Paint(kWhite).Glossy(0.2f),
        [&] {
            // Each corner is rounded by a QuadTo, and ClosePath draws the straight left edge from
            // (36, 86) back up to (36, 26).
            p.MoveTo(36, 26);
            p.QuadTo(32, 20, 40, 22);
            p.LineTo(84, 50);
            p.QuadTo(90, 56, 84, 62);
            p.LineTo(40, 90);
            p.QuadTo(32, 92, 36, 86);
            p.ClosePath();
        },
        4);
}

// Every offset is a multiple of `s`, so the helm grows about (cx, cy). The ink outlines come from
// Part's default width and do not grow with it.
void Helmet(Painter& p, float cx, float cy, float s) {
    // a knight's helm seen from the front: dome, cheek guards, a T-shaped visor and a plume
    Part(p, Hex(0xe8423e), [&] {
        // The plume goes first so that the dome hides its root: the root starts 30 * s above the
        // centre, while the dome's curve peaks at 31 * s.
        p.MoveTo(cx - 4 * s, cy - 30 * s);
        p.CurveTo(cx - 10 * s, cy - 48 * s, cx + 12 * s, cy - 54 * s, cx + 28 * s, cy - 44 * s);
        p.CurveTo(cx + 14 * s, cy - 42 * s, cx + 8 * s, cy - 36 * s, cx + 6 * s, cy - 28 * s);
        p.ClosePath();
    });
    Part(p, Paint(Hex(0xc6d0de)).Glossy(0.5f), [&] {
        p.MoveTo(cx - 30 * s, cy + 26 * s);
        p.LineTo(cx - 32 * s, cy - 4 * s);
        p.CurveTo(cx - 32 * s, cy - 40 * s, cx + 32 * s, cy - 40 * s, cx + 32 * s, cy - 4 * s);
        p.LineTo(cx + 30 * s, cy + 26 * s);
        p.QuadTo(cx, cy + 34 * s, cx - 30 * s, cy + 26 * s);
        p.ClosePath();
    });
    // Both bars of the T go into one path with no outline, so no ink line crosses the place where
    // they meet.
    Part(
        p, Paint::Flat(Hex(0x2b1d3e)),
        [&] {
            p.RoundRect(cx - 22 * s, cy - 6 * s, 44 * s, 9 * s, 4 * s);
            p.RoundRect(cx - 4.5f * s, cy - 6 * s, 9 * s, 30 * s, 4 * s);
        },
        0);
    p.MoveTo(cx, cy - 34 * s);
    p.LineTo(cx, cy - 10 * s);
    p.Stroke(Hex(0xffc630), 4 * s);
}

// The cross is sized from the radius: r = 18 gives arms 19.8 long and 6.12 thick, centred on the
// disc.
void PlusBadge(Painter& p, float cx, float cy, float r) {
    Part(p, Paint(Hex(0x5ad43c)).Glossy(0.4f), [&] { p.Circle(cx, cy, r); });
    Part(
        p, Paint::Flat(kWhite),
        [&] {
            p.RoundRect(cx - r * 0.55f, cy - r * 0.17f, r * 1.1f, r * 0.34f, r * 0.1f);
            p.RoundRect(cx - r * 0.17f, cy - r * 0.55f, r * 0.34f, r * 1.1f, r * 0.1f);
        },
        0);
}

void RecruitIcon(Painter& p) {
    // The badge follows the helm because it sits over the helm's lower right corner.
    Helmet(p, 50, 62, 1.1f);
    PlusBadge(p, 84, 82, 18);
}

// One box serves both states. What stands behind it (glow, rays, open lid, coins) is drawn before
// the box so that its front covers the lower parts, while the closed lid is drawn after the box
// because it overlaps the top edge by four pixels, from 66 to 70.
void Chest(Painter& p, bool full) {
    const Color wood = Hex(0xb8692e), gold = Hex(0xffc630);
    p.SoftShadow(80, 128, 66, 9);
    if (full) {
        p.Glow(80, 56, 70, Hex(0xfff0a0, 0.8f));
        for (int i = 0; i < 9; ++i) {
            p.Save();
            p.Translate(80, 56);
            // Fans nine rays evenly about the vertical: i = 0 gives -80 degrees, i = 4 gives 0, i
            // = 8 gives 80. Each ray is drawn pointing straight up before the turn.
            p.Rotate(-80 + i * 20.0f);
            p.Polygon({{-4, -10}, {0, -58}, {4, -10}});
            p.Fill(Paint::Flat(Hex(0xfff7c8, 0.7f)));
            p.Restore();
        }
        // the lid, thrown open behind
        Part(p, Paint(wood).Glossy(0.2f), [&] {
            p.MoveTo(26, 62);
            p.LineTo(34, 18);
            p.QuadTo(80, 4, 126, 18);
            p.LineTo(134, 62);
            p.ClosePath();
        });
        Part(p, gold, [&] { p.Polygon({{28, 56}, {34, 22}, {40, 22}, {36, 58}}); });
        Part(p, gold, [&] { p.Polygon({{132, 56}, {126, 22}, {120, 22}, {124, 58}}); });
        // the heap of coins
        for (int i = 0; i < 9; ++i) {
            // Two rows: five coins in front, then four behind them, shifted 10 right and 12 up to
            // sit over the gaps; odd coins are raised 4 more. For i = 7, x = 38 + 42 + 10 = 90 and
            // y = 64 - 12 - 4 = 48. The integer division i / 5 picks the row, so changing the
            // count or row length means changing both operators.
            const float x = 38 + (i % 5) * 21 + (i / 5) * 10, y = 64 - (i / 5) * 12 - (i % 2) * 4;
            p.Save();
            // Takes half the coin's size off, so that (x, y) is the coin's centre.
            p.Translate(x - 16, y - 16);
            DrawCoin(p, 32);
            p.Restore();
        }
    }
    Part(p, Paint(wood).Glossy(0.2f), [&] { p.RoundRect(22, 66, 116, 60, 10); });
    for (float y : {82.0f, 104.0f}) {
        p.MoveTo(26, y);
        p.LineTo(134, y);
    }
    // Both plank lines are gathered in the loop and stroked once here.
    p.Stroke(Darken(wood, 0.3f), 2);
    if (!full) {
        Part(p, Paint(wood).Glossy(0.25f), [&] {
            p.MoveTo(22, 70);
            p.LineTo(22, 50);
            p.QuadTo(80, 22, 138, 50);
            p.LineTo(138, 70);
            p.ClosePath();
        });
    }
    // The straps end at the box's bottom in both states: 66 + 60 and 40 + 86 both make 126.
    // Closed, they start higher so that they run over the lid too.
    Part(p, Paint(gold).Glossy(0.4f), [&] {
        p.RoundRect(20, full ? 64 : 64, 120, 10, 4);
        p.RoundRect(36, full ? 66 : 40, 12, full ? 60 : 86, 4);
        p.RoundRect(112, full ? 66 : 40, 12, full ? 60 : 86, 4);
    });
    Part(p, Paint(gold).Glossy(0.5f), [&] { p.RoundRect(70, 62, 20, 24, 5); });
    p.Circle(80, 72, 3);
    p.Fill(Paint::Flat(Ink()));
}

void Chevrons(Painter& p, Color c, bool glow) {
    // The glow lies under the chevrons, so it has to come first.
    if (glow) p.Glow(56, 56, 54, c.WithAlpha(0.5f));
    // The second chevron is 30 pixels along and each is 16 thick measured across, which leaves a
    // gap of 14 at every height.
    for (float x : {22.0f, 52.0f}) {
        Part(
            p, Paint(c).Glossy(0.3f),
            [&] {
                p.Polygon({{x, 28}, {x + 16, 28}, {x + 40, 56}, {x + 16, 84}, {x, 84}, {x + 24, 56}});
            },
            3.5f);
    }
}

void UpArrow(Painter& p) {
    Part(
        p, Paint(Hex(0x5ad43c)).Glossy(0.4f),
        [&] {
            p.Polygon({{56, 10}, {98, 54}, {72, 54}, {72, 100}, {40, 100}, {40, 54}, {14, 54}});
        },
        4);
}

void ExchangeIcon(Painter& p) {
    // Draws one curved arrow; the second is the first turned by half a circle, hence the angles
    // 180 degrees apart.
    auto arrow = [&](float sign, Color c) {
        Part(
            p, Paint(c).Glossy(0.3f),
            [&] {
                // The start must be the outer arc's first point: for a sign of 1 it is (22, 56),
                // which is radius 34 at 180 degrees. The inner arc then runs back the other way,
                // and closing the path makes a band 14 thick.
                p.MoveTo(56 - sign * 34, 56);
                p.ArcPath(56, 56, 34, sign > 0 ? 180 : 0, sign > 0 ? 310 : 130);
                p.ArcPath(56, 56, 20, sign > 0 ? 310 : 130, sign > 0 ? 180 : 0);
                p.ClosePath();
            },
            3.5f);
        // The head is centred ten degrees beyond the band's end, on radius 27, midway between 20
        // and 34. For a sign of 1 that is about (76.7, 38.6).
        const float a = (sign > 0 ? 320 : 140) * kPi / 180;
        const float tx = 56 + 27 * std::cos(a), ty = 56 + 27 * std::sin(a);
        Part(
            p, Paint(c).Glossy(0.3f),
            [&] {
                p.Save();
                p.Translate(tx, ty);
                p.Rotate(sign > 0 ? 50 : 230);
                p.Polygon({{-16, -6}, {16, -6}, {0, 16}});
                p.Restore();
            },
            3.5f);
    };
    arrow(1, Hex(0x3fa4ff));
    arrow(-1, Hex(0xffa62a));
}

void CloseIcon(Painter& p) {
    Part(
        p, Paint(Hex(0xff5a4a)).Glossy(0.35f), [&] { p.Circle(56, 56, 46); }, 4);
    Part(
        p, Paint::Flat(kWhite),
        [&] {
            for (float deg : {45.0f, 135.0f}) {
                // The transform is undone for each bar; otherwise the second turn would add to the
                // first and give 180 degrees instead of 135, spoiling the cross.
                p.Save();
                p.Translate(56, 56);
                p.Rotate(deg);
                p.RoundRect(-28, -8, 56, 16, 8);
                p.Restore();
            }
        },
        0);
}

// The line is laid out anew for each stroke. Ink 16 wide under red 9 wide leaves a rim of 3.5 on
// both sides, the same as Part's default outline.
void Slash(Painter& p) {
    p.MoveTo(18, 18);
    p.LineTo(94, 94);
    p.Stroke(Ink(), 16);
    p.MoveTo(18, 18);
    p.LineTo(94, 94);
    p.Stroke(Hex(0xff5a4a), 9);
}

void Speaker(Painter& p, bool on) {
    Part(
        p, Paint(kWhite).Glossy(0.2f),
        [&] {
            p.Polygon({{14, 42}, {34, 42}, {60, 18}, {60, 94}, {34, 70}, {14, 70}});
        },
        4);
    if (on) {
        // Each wave is an ink arc under a thinner white one, with a rim of 3. The ink of the inner
        // wave ends at radius 21.5 and that of the outer one starts at 24.5, so they stay apart.
        for (float r : {16.0f, 30.0f}) {
            p.Arc(62, 56, r, -45, 45);
            p.Stroke(Ink(), 11);
            p.Arc(62, 56, r, -45, 45);
            p.Stroke(kWhite, 5);
        }
    } else {
        Slash(p);
    }
}

void Note(Painter& p, bool on) {
    Part(
        p, Paint(kWhite).Glossy(0.2f),
        [&] {
            // The parts are placed to meet: the beam's top slants from y = 22 to y = 12, the tops
            // of the two stems, and each stem ends two pixels below the centre of its note head.
            p.Ellipse(36, 82, 15, 11);
            p.Ellipse(78, 72, 15, 11);
            p.RoundRect(44, 22, 8, 62, 3);
            p.RoundRect(86, 12, 8, 62, 3);
            p.Polygon({{44, 22}, {94, 12}, {94, 28}, {44, 38}});
        },
        4);
    if (!on) Slash(p);
}

void Lock(Painter& p) {
    // The shackle comes before the body, which starts at y = 52 and hides the ends of its legs at
    // 56. The legs carry on from the ends of the half circle, at x = 56 - 22 and 56 + 22.
    p.Arc(56, 48, 22, 180, 360);
    p.Stroke(Ink(), 18);
    p.Arc(56, 48, 22, 180, 360);
    p.Stroke(Hex(0xc6d0de), 10);
    p.MoveTo(34, 48);
    p.LineTo(34, 56);
    p.MoveTo(78, 48);
    p.LineTo(78, 56);
    p.Stroke(Hex(0xc6d0de), 10);
    Part(
        p, Paint(Hex(0xffc630)).Glossy(0.4f), [&] { p.RoundRect(22, 52, 68, 50, 12); }, 4);
    Part(
        p, Paint::Flat(Hex(0x6b4a1f)),
        [&] {
            p.Circle(56, 72, 7);
            p.RoundRect(52, 74, 8, 16, 3);
        },
        0);
}

// Positions and sizes grow with `s` about (cx, cy), as does the width of the tooth lines, but the
// outline stays at 3.
void Skull(Painter& p, float cx, float cy, float s) {
    Part(
        p, Paint(kWhite).Glossy(0.2f),
        [&] {
            p.Circle(cx, cy - 4 * s, 22 * s);
            p.RoundRect(cx - 13 * s, cy + 8 * s, 26 * s, 16 * s, 5 * s);
        },
        3);
    // Eye sockets and nose are collected into one path and share the fill below.
    p.Ellipse(cx - 9 * s, cy - 2 * s, 6 * s, 7 * s);
    p.Ellipse(cx + 9 * s, cy - 2 * s, 6 * s, 7 * s);
    p.Polygon({{cx, cy + 5 * s}, {cx - 4 * s, cy + 11 * s}, {cx + 4 * s, cy + 11 * s}});
    p.Fill(Paint::Flat(Ink()));
    for (float x : {-6.0f, 0.0f, 6.0f}) {
        // The lines between the teeth run down to cy + 24 * s, exactly the bottom of the jaw.
        p.MoveTo(cx + x * s, cy + 16 * s);
        p.LineTo(cx + x * s, cy + 24 * s);
    }
    p.Stroke(Ink(), 2.2f * s);
}

void BossTag(Painter& p) {
    Part(
        p, Paint(Hex(0xe8323a)).Glossy(0.35f),
        [&] {
            // Made for a 96 × 96 sprite, so its axis is x = 48 rather than the icons' 56; the
            // skull is centred on the same axis.
            p.MoveTo(48, 6);
            p.QuadTo(70, 14, 88, 12);
            p.LineTo(86, 52);
            p.QuadTo(82, 78, 48, 92);
            p.QuadTo(14, 78, 10, 52);
            p.LineTo(8, 12);
            p.QuadTo(26, 14, 48, 6);
            p.ClosePath();
        },
        3.5f);
    Skull(p, 48, 46, 1.05f);
}

void Gear(Painter& p) {
    Part(
        p, Paint(Hex(0xc6d0de)).Glossy(0.4f),
        [&] {
            const int teeth = 8;
            // Sixteen steps of 22.5 degrees alternate between tooth (radius 46) and gap (radius
            // 36). Both ends of a step use the same radius, so the jump to the next step forms the
            // side of a tooth: step 1 runs at radius 36 from 22.5 to 45 degrees, and step 2 starts
            // at 45 degrees on radius 46.
            for (int i = 0; i < teeth * 2; ++i) {
                const float a0 = i * kPi / teeth, a1 = (i + 1) * kPi / teeth;
                const float r = i % 2 == 0 ? 46 : 36;
                if (i == 0)
                    p.MoveTo(56 + r * std::cos(a0), 56 + r * std::sin(a0));
                else
                    p.LineTo(56 + r * std::cos(a0), 56 + r * std::sin(a0));
                p.LineTo(56 + r * std::cos(a1), 56 + r * std::sin(a1));
            }
            p.ClosePath();
        },
        4);
    // The hub is a darker disc painted on top, not a hole, so the background does not show
    // through.
    Part(
        p, Paint::Flat(Hex(0x8e99ab)), [&] { p.Circle(56, 56, 14); }, 3);
}

void VideoIcon(Painter& p) {
    Part(
        p, Paint(Hex(0x8a5cf0)).Glossy(0.35f), [&] { p.RoundRect(10, 22, 92, 68, 14); }, 4);
    Part(
        p, Paint::Flat(kWhite),
        [&] {
            p.Polygon({{46, 38}, {72, 56}, {46, 74}});
        },
        0);
    for (float x : {18.0f, 86.0f})
        for (float y : {30.0f, 46.0f, 62.0f, 78.0f}) {
            p.RoundRect(x - 3, y - 3, 6, 6, 2);
            p.Fill(Paint::Flat(Hex(0xffffff, 0.6f)));
        }
}

// Eight dots round a ring, each fainter than the one before: turned steadily, it reads as waiting.
void Spinner(Painter& p) {
    for (int i = 0; i < 8; ++i) {
        // An eighth of a turn per dot, starting at the right and going clockwise. The sizes and
        // opacities fall in a straight line and stay above zero for eight dots: the last has
        // radius 4.8, fill 0.3 and ink 0.29. More dots would need smaller steps.
        const float a = static_cast<float>(i) * 3.14159265f / 4;
        const float r = 9 - static_cast<float>(i) * 0.6f;
        p.Shape([&] { p.Circle(56 + 36 * std::cos(a), 56 + 36 * std::sin(a), r); },
                Paint::Flat(Hex(0xffffff, 1 - static_cast<float>(i) * 0.1f)), 2.5f, Ink().WithAlpha(0.85f - static_cast<float>(i) * 0.08f));
    }
}

// Two bars: the battle's pause button.
void PauseIcon(Painter& p) {
    Part(
        p, Paint::Flat(kWhite),
        [&] {
            p.RoundRect(28, 20, 20, 72, 7);
            p.RoundRect(64, 20, 20, 72, 7);
        },
        4);
}

// Four corners pointing out: the full-screen window.
void ExpandIcon(Painter& p) {
    Part(
        p, Paint(Hex(0x3fa4ff)).Glossy(0.3f),
        [&] {
            const float corners[4][2] = {{14, 14}, {98, 14}, {98, 98}, {14, 98}};
            for (const auto& c : corners) {
                // Signs that point from the corner towards the middle, so one L shape serves all
                // four. For the corner (98, 14) they are -1 and 1, and the arms reach x = 64 and y
                // = 48.
                const float sx = c[0] < 56 ? 1.0f : -1.0f, sy = c[1] < 56 ? 1.0f : -1.0f;
                p.Polygon({{c[0], c[1]}, {c[0] + 34 * sx, c[1]}, {c[0] + 34 * sx, c[1] + 12 * sy},
                           {c[0] + 12 * sx, c[1] + 12 * sy}, {c[0] + 12 * sx, c[1] + 34 * sy}, {c[0], c[1] + 34 * sy}});
            }
        },
        4);
    Part(
        p, Paint(kCream).Glossy(0.2f), [&] { p.RoundRect(38, 38, 36, 36, 6); }, 3);
}

void HomeIcon(Painter& p) {
    // Roof, walls, door, in that order: the walls start at y = 50 and so cover the roof's bottom
    // edge at 54, and the door ends level with the walls at 100.
    Part(
        p, Paint(Hex(0xff7a4a)).Glossy(0.3f),
        [&] {
            p.Polygon({{56, 12}, {104, 54}, {8, 54}});
        },
        4);
    Part(
        p, Paint(kCream).Glossy(0.2f), [&] { p.RoundRect(22, 50, 68, 50, 6); }, 4);
    Part(
        p, Paint(Hex(0x9c5f30)), [&] { p.RoundRect(46, 66, 20, 34, 4); }, 3);
}

void CheckIcon(Painter& p, float s) {
    p.Save();
    p.Scale(s, s);
    Part(
        p, Paint(Hex(0x5ad43c)).Glossy(0.4f),
        [&] {
            p.Polygon({{12, 56}, {30, 40}, {46, 58}, {84, 16}, {102, 32}, {46, 92}});
        },
        4);
    p.Restore();
}

// State 0 is passed, 1 is current, and any other value draws the locked node. The current node is
// centred on 44 and the others on 36, so the sprite must be 88 pixels wide for state 1 and 72
// otherwise.
void LevelNode(Painter& p, int state) {
    if (state == 0) {
        Part(
            p, Paint(Hex(0x5ad43c)).Glossy(0.4f), [&] { p.Circle(36, 36, 28); }, 3.5f);
        p.MoveTo(22, 37);
        p.LineTo(32, 47);
        p.LineTo(50, 27);
        p.Stroke(kWhite, 7);
    } else if (state == 1) {
        p.Glow(44, 44, 44, Hex(0xfff0a0, 0.9f));
        Part(
            p, Paint(Hex(0xffc21a)).Glossy(0.45f), [&] { p.Circle(44, 44, 30); }, 4);
        p.Circle(44, 44, 22);
        p.Stroke(kWhite, 3);
        Part(
            p, Paint::Flat(kWhite), [&] { p.Star(44, 45, 14, 6.5f, 5, 0.15f); }, 0);
    } else {
        Part(
            p, Paint(Hex(0xb0adc0)).Glossy(0.3f), [&] { p.Circle(36, 36, 24); }, 3.5f);
        p.Circle(36, 36, 9);
        p.Fill(Paint::Flat(Hex(0x8e8aa3)));
    }
}

void Card(Painter& p, bool back) {
    const float w = 300, h = 420;
    p.RoundRect(6, 14, w - 12, h - 16, 28);
    p.Fill(Paint::Flat(Hex(0x2b1d3e, 0.3f)));
    Part(
        p, Paint(Hex(0xffc630)).Glossy(0.2f), [&] { p.RoundRect(6, 6, w - 12, h - 16, 28); }, 5);
    if (back) {
        p.RoundRect(22, 22, w - 44, h - 48, 18);
        p.FillLinear(0, 22, 0, h - 26, Hex(0x5a8cff), Hex(0x3a4fd0), false);
        p.Save();
        // The inner field is laid out a second time, now as the clip for the stripes. Save and
        // Restore enclose it so that the clip ends with them.
        p.RoundRect(22, 22, w - 44, h - 48, 18);
        p.Clip();
        for (int i = -6; i < 12; ++i) {
            // Each stripe goes 420 across and 420 down, which makes 45 degrees, with 40 pixels
            // between starts. They begin and end beyond the inner field, and the clip trims them.
            p.MoveTo(i * 40.0f, 0);
            p.LineTo(i * 40.0f + 420, 420);
        }
        p.Stroke(Hex(0xffffff, 0.12f), 12);
        p.Restore();
        Part(
            p, Paint(Hex(0xffc630)).Glossy(0.5f), [&] { p.Star(w / 2, h / 2 - 6, 64, 28, 5, 0.15f); }, 4);
    } else {
        p.RoundRect(22, 22, w - 44, h - 48, 18);
        p.FillLinear(0, 22, 0, h - 26, Hex(0xfffaf0), Hex(0xffe6b8), false);
        p.RoundRect(22, 22, w - 44, h - 48, 18);
        p.Stroke(Hex(0xe9c98e), 3);
    }
}

void LightRays(Painter& p) {
    const float c = 160;
    p.Glow(c, c, 160, Hex(0xfff0a0, 0.7f));
    for (int i = 0; i < 16; ++i) {
        p.Save();
        p.Translate(c, c);
        // Sixteen turns of 22.5 degrees make the full circle. A ray spans roughly 19 of those
        // degrees at its outer end, so narrow gaps stay between neighbours.
        p.Rotate(i * 22.5f);
        p.Polygon({{-10, 0}, {-26, -158}, {26, -158}, {10, 0}});
        // The gradient's centre is the origin moved to the middle of the sprite, and it fades to
        // nothing at 158, where the ray ends, so no hard edge shows.
        p.FillRadial(0, 0, 158, Hex(0xffffff, 0.75f), Hex(0xfff0a0, 0));
        p.Restore();
    }
}

// The guide's pointing hand, 160 × 160: a right hand with the index finger out, drawn pointing up and
// turned 45 degrees so the finger points to the upper right, its tip at (125, 35).
void Hand(Painter& p) {
    const Color skin = Hex(0xffd4b3);
    const Color crease = Darken(skin, 0.35f);
    p.Save();
    // The hand is drawn about the origin with the fingertip at (0, -64). After the turn the tip
    // lands at 80 + 45.25 and 80 - 45.25, the point given above; changing the finger's length, the
    // turn or the shift moves it.
    p.Translate(80, 80);
    p.Rotate(45);
    // Drawn inside the turn, so the shadow is turned as well and its centre lands near (50, 121),
    // below and to the left of the middle.
    p.SoftShadow(8, 50, 34, 8, 0.25f);
    // thumb, behind the fist
    Part(
        p, Paint(skin).Glossy(0.2f), [&] { p.RoundRect(-36, -2, 26, 32, 13); }, 4);
    // the fist with the index finger out of it
    Part(
        p, Paint(skin).Glossy(0.3f),
        [&] {
            p.RoundRect(-12, -64, 24, 70, 12);
            p.RoundRect(-18, -16, 58, 62, 20);
        },
        4);
    // the curled fingers' knuckles and the nail
    for (float y : {-6.0f, 8.0f, 22.0f}) {
        p.MoveTo(14, y);
        p.QuadTo(28, y - 3, 38, y + 2);
    }
    p.Stroke(crease, 2.5f);
    p.RoundRect(-6, -60, 12, 12, 5);
    p.Fill(Paint::Flat(Hex(0xffffff, 0.55f)));
    // the sleeve's cuff
    Part(
        p, Paint(Hex(0x3fa4ff)).Glossy(0.25f), [&] { p.RoundRect(-22, 42, 66, 20, 7); }, 4);
    p.Restore();
}

// The ring that spreads under the guide's fingertip when it presses, 128 × 128.
void Ripple(Painter& p) {
    p.Circle(64, 64, 52);
    p.Fill(Paint::Flat(Hex(0xffffff, 0.18f)));
    p.Circle(64, 64, 54);
    p.Stroke(Hex(0xffffff, 0.95f), 7);
    // The thin dark ring lies just outside the white one, which ends at radius 57.5, and itself
    // ends at 60.25, inside the sprite's 64.
    p.Circle(64, 64, 59);
    p.Stroke(Ink().WithAlpha(0.35f), 2.5f);
}

}  // namespace

// Many painters take their size as an argument, so a sprite's size is written twice, for Ui and
// for the painter; the two must agree or the drawing will not fill its canvas or will run past it.
AtlasPlan UiSheet() {
    AtlasPlan sheet{kUiAtlas, {}};
    auto add = [&](SpritePlan s) { sheet.sprites.push_back(std::move(s)); };

    // The body's corners end 45 pixels in from the sides (inset 5, radius 40), so a border of 48
    // keeps them out of the part that stretches.
    add(Ui("Panel", 128, 128, [](Painter& p) { Panel(p, 128, 128, 40); }, {48, 52, 48, 48}));
    add(Ui(
        "PanelDark", 96, 96, [](Painter& p) { DarkPanel(p, 96, 96, 30); }, Even(36)));
    // Tails and folds end 46 pixels in, well within the 100 at either end, so a wider ribbon
    // lengthens the plain band alone.
    add(Ui("Ribbon", 360, 112, [](Painter& p) { Ribbon(p, 360, 112, Hex(0xe8423e)); }, {100, 40, 100, 40}));
    add(Ui("RibbonBlue", 360, 112, [](Painter& p) { Ribbon(p, 360, 112, Hex(0x3d7ff0)); },
           {100, 40, 100, 40}));
    const std::pair<const char*, unsigned> buttons[] = {{"ButtonGreen", 0x5ad43c},
                                                        {"ButtonBlue", 0x3fa4ff},
                                                        {"ButtonRed", 0xff5a4a},
                                                        {"ButtonGrey", 0xb0adc0},
                                                        {"ButtonYellow", 0xffc21a}};
    for (auto [name, rgb] : buttons) {
        // Copied into the lambda by value, because the callback is kept in the plan after this
        // loop has ended.
        const Color c = Hex(rgb);
        add(Ui(name, 200, 120, [c](Painter& p) { Button(p, 200, 120, c); }, {56, 60, 56, 56}));
    }
    // The round buttons get no slice border: a circle has no straight stretch that could be
    // lengthened.
    add(Ui("ButtonRound", 140, 140, [](Painter& p) { RoundButton(p, 140, Hex(0x3fa4ff)); }));
    add(Ui("ButtonRoundGrey", 140, 140, [](Painter& p) { RoundButton(p, 140, Hex(0xb0adc0)); }));
    add(Ui("ButtonRoundGold", 140, 140, [](Painter& p) { RoundButton(p, 140, Hex(0xffc21a)); }));
    add(Ui(
        "White", 16, 16,
        [](Painter& p) {
            p.RoundRect(0, 0, 16, 16, 0);
            p.Fill(Paint::Flat(Hex(0xffffff)));
        },
        Even(6)));
    add(Ui("Glow", 128, 128, [](Painter& p) { p.Glow(64, 64, 64, Hex(0xffffff)); }));
    add(Ui("Dot", 32, 32, [](Painter& p) {
        p.Shape([&] { p.Circle(16, 16, 12); }, Paint(Hex(0xffffff)).Glossy(0.2f), 2.5f, Ink());
    }));

    // Painters that need nothing but the Painter are passed by name; those with a size, colour or
    // state are wrapped in a lambda that fixes it.
    add(Ui("IconPlay", 112, 112, PlayIcon));
    add(Ui("IconRecruit", 112, 112, RecruitIcon));
    add(Ui("ChestPlain", 160, 140, [](Painter& p) { Chest(p, false); }));
    add(Ui("ChestFull", 160, 140, [](Painter& p) { Chest(p, true); }));
    add(Ui("IconSpeedOn", 112, 112, [](Painter& p) { Chevrons(p, Hex(0xffc21a), true); }));
    add(Ui("IconSpeedOff", 112, 112, [](Painter& p) { Chevrons(p, Hex(0xd8d4e4), false); }));
    add(Ui("IconUpgrade", 112, 112, UpArrow));
    add(Ui("IconExchange", 112, 112, ExchangeIcon));
    add(Ui("IconClose", 112, 112, CloseIcon));
    add(Ui("IconSound", 112, 112, [](Painter& p) { Speaker(p, true); }));
    add(Ui("IconSoundOff", 112, 112, [](Painter& p) { Speaker(p, false); }));
    add(Ui("IconMusic", 112, 112, [](Painter& p) { Note(p, true); }));
    add(Ui("IconMusicOff", 112, 112, [](Painter& p) { Note(p, false); }));
    add(Ui("IconStar", 112, 112, [](Painter& p) { DrawStar(p, 112, Hex(0xffc630)); }));
    add(Ui("IconLock", 112, 112, Lock));
    add(Ui("IconSettings", 112, 112, Gear));
    add(Ui("IconVideo", 112, 112, VideoIcon));
    add(Ui("Spinner", 112, 112, Spinner));
    add(Ui("IconHome", 112, 112, HomeIcon));
    add(Ui("IconPause", 112, 112, PauseIcon));
    add(Ui("IconExpand", 112, 112, ExpandIcon));
    add(Ui("IconCheck", 112, 112, [](Painter& p) { CheckIcon(p, 1); }));
    add(Ui("BossTag", 96, 96, BossTag));
    add(Ui("Coin", 96, 96, [](Painter& p) { DrawCoin(p, 96); }));
    add(Ui("Gem", 96, 96, [](Painter& p) { DrawGem(p, 96); }));
    // With r = 33, half the fill's height of 66, the dark panel becomes a pill.
    add(Ui(
        "CoinBar", 240, 72, [](Painter& p) { DarkPanel(p, 240, 72, 33); }, Even(34)));

    // The borders of the bars equal half their heights (22 of 44, 16 of 32), so the round ends
    // keep their shape and the bars are meant to grow in width. The fill's 32 is the trough's 44
    // less 6 above and below.
    add(Ui("ProgressBg", 160, 44, [](Painter& p) { Bar(p, 160, 44, {}, true); }, {22, 22, 22, 22}));
    add(Ui("ProgressFill", 160, 32, [](Painter& p) { Bar(p, 160, 32, Hex(0xffc21a), false); },
           {16, 16, 16, 16}));
    add(Ui("ProgressFillGreen", 160, 32, [](Painter& p) { Bar(p, 160, 32, Hex(0x5ad43c), false); },
           {16, 16, 16, 16}));
    add(Ui("NodePassed", 72, 72, [](Painter& p) { LevelNode(p, 0); }));
    add(Ui("NodeCurrent", 88, 88, [](Painter& p) { LevelNode(p, 1); }));
    add(Ui("NodeLocked", 72, 72, [](Painter& p) { LevelNode(p, 2); }));

    add(Ui("Shield", 300, 344, DrawShield));
    add(Ui("SwordLeft", 300, 300, [](Painter& p) { DrawSword(p, false); }));
    add(Ui("SwordRight", 300, 300, [](Painter& p) { DrawSword(p, true); }));
    add(Ui("CardBack", 300, 420, [](Painter& p) { Card(p, true); }));
    add(Ui("CardFront", 300, 420, [](Painter& p) { Card(p, false); }));
    add(Ui("LightRays", 320, 320, LightRays));
    add(Ui("StarEmpty", 96, 96, [](Painter& p) { DrawStar(p, 96, Hex(0xb0adc0)); }));
    add(Ui("StarFull", 96, 96, [](Painter& p) { DrawStar(p, 96, Hex(0xffc630)); }));
    add(Ui("GuideHand", 160, 160, Hand));
    add(Ui("GuideRipple", 128, 128, Ripple));
    return sheet;
}

AtlasPlan StarsSheet() {
    AtlasPlan sheet{kStarsAtlas, {}};
    // The sprites are named "1" to "4" after their tiers. `tier` is captured by value, since the
    // callbacks outlive the loop variable.
    for (int tier = 1; tier <= 4; ++tier)
        sheet.sprites.push_back(Ui(std::to_string(tier), 64, 64, [tier](Painter& p) {
            // The top tier alone gets a halo, laid down before the star so that it stays behind
            // it.
            if (tier == 4) p.Glow(32, 32, 32, TierColor(4).WithAlpha(0.6f));
            DrawStar(p, 64, TierColor(tier));
        }));
    return sheet;
}

AtlasPlan SharedSheet() {
    AtlasPlan sheet{kSharedAtlas, {}};
    sheet.sprites.push_back(Ui("Coins", 128, 128, [](Painter& p) {
        p.Glow(64, 64, 62, Hex(0xfff0a0, 0.6f));
        // Coin centres from the bottom row up, so that higher coins overlap lower ones: three,
        // then two, then one. The shift by 28, half of 56, centres each coin on its point.
        const float pos[][2] = {{38, 90}, {90, 90}, {64, 94}, {50, 68}, {78, 66}, {64, 42}};
        for (const auto& c : pos) {
            p.Save();
            p.Translate(c[0] - 28, c[1] - 28);
            DrawCoin(p, 56);
            p.Restore();
        }
    }));
    sheet.sprites.push_back(Ui("Gems", 128, 128, [](Painter& p) {
        p.Glow(64, 64, 62, Hex(0xa0f0ff, 0.6f));
        const float pos[][2] = {{40, 80}, {88, 80}, {64, 50}};
        for (const auto& c : pos) {
            p.Save();
            p.Translate(c[0] - 32, c[1] - 32);
            DrawGem(p, 64);
            p.Restore();
        }
    }));
    sheet.sprites.push_back(Ui("Trophy", 160, 160, [](Painter& p) {
        p.Glow(80, 70, 78, Hex(0xfff0a0, 0.8f));
        const Color gold = Hex(0xffc630);
        // The handles come before the cup, which covers their inner ends. Both are stroked twice,
        // ink 14 under gold 7, for a rim of 3.5.
        p.Arc(40, 54, 18, 90, 270);
        p.Arc(120, 54, 18, -90, 90);
        p.Stroke(Ink(), 14);
        p.Arc(40, 54, 18, 90, 270);
        p.Arc(120, 54, 18, -90, 90);
        p.Stroke(gold, 7);
        p.Shape(
            [&] {
                p.MoveTo(40, 24);
                p.LineTo(120, 24);
                p.CurveTo(120, 80, 100, 96, 80, 98);
                p.CurveTo(60, 96, 40, 80, 40, 24);
                p.ClosePath();
            },
            Paint(gold).Glossy(0.5f), 4, Ink());
        p.Shape(
            [&] {
                p.RoundRect(70, 96, 20, 22, 4);
                p.RoundRect(48, 116, 64, 22, 6);
            },
            Paint(gold).Glossy(0.3f), 4, Ink());
        p.Shape([&] { p.Star(80, 56, 18, 8, 5, 0.15f); }, Paint(Hex(0xfff5c0)), 0, Ink());
    }));
    sheet.sprites.push_back(Ui("Defeat", 160, 160, [](Painter& p) {
        // a broken sword stuck in the ground beside a dented shield
        p.SoftShadow(80, 140, 60, 9);
        p.Save();
        // The sword is drawn about the foot of its blade and leans 12 degrees to the right. The
        // uneven points at the top of the blade are the break, and the guard follows the blade to
        // cover its foot.
        p.Translate(96, 120);
        p.Rotate(12);
        p.Shape(
            [&] {
                p.Polygon({{-8, 0}, {8, 0}, {8, -64}, {2, -58}, {-3, -70}, {-8, -62}});
            },
            Paint(Hex(0xc6d0de)).Glossy(0.4f), 3.5f, Ink());
        p.Shape(
            [&] {
                p.RoundRect(-26, -4, 52, 12, 6);
                p.RoundRect(-6, 6, 12, 26, 4);
            },
            Paint(Hex(0x9c8a6a)), 3.5f, Ink());
        // Back to sprite coordinates before the shield, which would otherwise be shifted and
        // tilted with the sword.
        p.Restore();
        p.Shape(
            [&] {
                p.MoveTo(24, 70);
                p.QuadTo(50, 62, 76, 70);
                p.LineTo(74, 104);
                p.QuadTo(66, 128, 50, 138);
                p.QuadTo(34, 128, 26, 104);
                p.ClosePath();
            },
            Paint(Hex(0x7f8aa3)).Glossy(0.3f), 3.5f, Ink());
        p.MoveTo(36, 80);
        p.LineTo(48, 96);
        p.LineTo(42, 110);
        p.Stroke(Ink(), 2.5f);
    }));
    return sheet;
}

AtlasPlan HeadsSheet(const Catalog& catalog) {
    AtlasPlan sheet{kHeadsAtlas, {}};
    // One portrait per soldier, in catalogue order; an empty catalogue gives a sheet without
    // sprites. The lambda holds its own copy of `look`, so the callback does not refer back to the
    // catalogue's entry.
    for (const SoldierLook& look : catalog.soldiers)
        sheet.sprites.push_back(Designed(look.name, 100, 100, 1.6f, {0.5f, 0.5f}, 100,
                                         [look](Painter& p) { DrawSoldierPortrait(p, look); }));
    return sheet;
}

}  // namespace Art
