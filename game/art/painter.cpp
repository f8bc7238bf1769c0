/*
 * Turns simple drawing calls into Cairo paths, gradients and strokes, and mixes the colours for
 * them. The plain shape methods only add to the context's current path; nothing shows until a fill
 * or a stroke paints it, which also uses the path up unless the caller asks to preserve it. Shape,
 * SoftShadow and Glow start by clearing the path, so one that is laid but not yet painted is lost
 * when they are called.
 */
#include "game/art/painter.h"

#include <algorithm>
#include <cmath>

namespace Art {
namespace {
constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

Color Hex(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

Color Lighten(Color c, float t) {
    // White takes the colour's own alpha, so lightening does not change how opaque it is.
    Color w{1, 1, 1, c.a};
    return Mix(c, w, t);
}

Color Darken(Color c, float t) {
    // Towards a deep violet rather than black: shadows in bright art stay coloured.
    Color d{0.10f, 0.06f, 0.16f, c.a};
    return Mix(c, d, t);
}

Color ShiftHue(Color c, float degrees, float saturation) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float h = 0, s = mx > 0 ? (mx - mn) / mx : 0;
    const float v = mx, d = mx - mn;
    // A grey has no hue: h stays 0 and the saturation is next to 0, so the shift leaves it grey.
    if (d > 1e-6f) {
        if (mx == c.r)
            h = std::fmod((c.g - c.b) / d, 6.0f);
        else if (mx == c.g)
            h = (c.b - c.r) / d + 2;
        else
            h = (c.r - c.g) / d + 4;
        h *= 60;
    }
    // h can be as low as -60 here and fmod keeps the sign, so two full turns are added first. That
    // keeps the hue from 0 to 360 for shifts down to -660 degrees.
    h = std::fmod(h + degrees + 720.0f, 360.0f);
    s = Clamp01(s * saturation);
    // cc is the strongest channel above the floor m, and x the middle one. Hue 90 at full
    // saturation and value gives cc 1, x = 1 - |1.5 - 1| = 0.5 and m 0, hence the colour (0.5, 1,
    // 0).
    const float cc = v * s, x = cc * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - cc;
    float r = 0, g = 0, b = 0;
    if (h < 60)
        r = cc, g = x;
    else if (h < 120)
        r = x, g = cc;
    else if (h < 180)
        g = cc, b = x;
    else if (h < 240)
        g = x, b = cc;
    else if (h < 300)
        r = x, b = cc;
    else
        r = cc, b = x;
    return {r + m, g + m, b + m, c.a};
}

void Painter::Rotate(float degrees) {
    Cairo().rotate(cr_, degrees * kPi / 180.0f);
}

// Cairo has only cubic curves, so the one control point becomes two, each two thirds of the way
// from an end to it: start 0, control 3 and end 6 give 2 and 4. The start is the current point, so
// a MoveTo or another path call must come first.
void Painter::QuadTo(float cx, float cy, float x, float y) {
    double x0 = 0, y0 = 0;
    Cairo().get_current_point(cr_, &x0, &y0);
    const float ax = static_cast<float>(x0), ay = static_cast<float>(y0);
    CurveTo(ax + (cx - ax) * 2 / 3, ay + (cy - ay) * 2 / 3, x + (cx - x) * 2 / 3, y + (cy - y) * 2 / 3, x, y);
}

void Painter::RoundRect(float x, float y, float w, float h, float r) {
    // Keeps the corners from overlapping: a radius of 8 on a 60 × 10 box becomes 5, which gives
    // round ends. A negative radius becomes 0.
    r = std::max(0.0f, std::min({r, w / 2, h / 2}));
    // Without a new sub-path, Cairo would join the first arc to the current point with a line.
    Cairo().new_sub_path(cr_);
    Cairo().arc(cr_, x + w - r, y + r, r, -kPi / 2, 0);
    Cairo().arc(cr_, x + w - r, y + h - r, r, 0, kPi / 2);
    Cairo().arc(cr_, x + r, y + h - r, r, kPi / 2, kPi);
    Cairo().arc(cr_, x + r, y + r, r, kPi, 3 * kPi / 2);
    Cairo().close_path(cr_);
}

void Painter::Circle(float cx, float cy, float r) {
    Cairo().new_sub_path(cr_);
    Cairo().arc(cr_, cx, cy, r, 0, 2 * kPi);
    Cairo().close_path(cr_);
}

void Painter::Ellipse(float cx, float cy, float rx, float ry) {
    // A scale of 0 would put the Cairo context into an error state, after which it draws nothing
    // more.
    if (rx <= 0 || ry <= 0) return;
    Cairo().save(cr_);
    Cairo().translate(cr_, cx, cy);
    Cairo().scale(cr_, rx, ry);
    Cairo().new_sub_path(cr_);
    Cairo().arc(cr_, 0, 0, 1, 0, 2 * kPi);
    Cairo().close_path(cr_);
    // The path keeps its stretched form, but the scale is gone before anything is stroked, so an
    // outline has the same width all round.
    Cairo().restore(cr_);
}

void Painter::Polygon(std::initializer_list<Vector2> points) {
    Polygon(std::vector<Vector2>(points));
}

void Painter::Polygon(const std::vector<Vector2>& points) {
    if (points.empty()) return;
    Cairo().move_to(cr_, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i)
        Cairo().line_to(cr_, points[i].x, points[i].y);
    Cairo().close_path(cr_);
}

void Painter::Star(float cx, float cy, float outer, float inner, int points, float roundness) {
    const int n = std::max(3, points) * 2;
    std::vector<Vector2> p;
    for (int i = 0; i < n; ++i) {
        // The corners start straight up and alternate between outer and inner radius. Five points
        // give n 10, so there is a corner every 36 degrees.
        const float a = -kPi / 2 + i * kPi / (n / 2.0f);
        const float r = i % 2 == 0 ? outer : inner;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    if (roundness <= 0) {
        Polygon(p);
        return;
    }
    // Rounded tips: cut each corner with a curve through the corner's neighbourhood.
    auto lerp = [](Vector2 a, Vector2 b, float t) { return a + (b - a) * t; };
    const std::size_t m = p.size();
    // The path starts just past corner 0 and the loop runs to i = m, which is corner 0 again, so
    // its last curve ends where the path began. A roundness above 0.5 would make the cuts on one
    // edge pass each other.
    Vector2 start = lerp(p[0], p[1], roundness);
    Cairo().move_to(cr_, start.x, start.y);
    for (std::size_t i = 1; i <= m; ++i) {
        Vector2 corner = p[i % m], prev = p[i - 1], next = p[(i + 1) % m];
        Vector2 a = lerp(corner, prev, roundness), b = lerp(corner, next, roundness);
        Cairo().line_to(cr_, a.x, a.y);
        QuadTo(corner.x, corner.y, b.x, b.y);
    }
    Cairo().close_path(cr_);
}

void Painter::Arc(float cx, float cy, float r, float fromDegrees, float toDegrees) {
    Cairo().new_sub_path(cr_);
    Cairo().arc(cr_, cx, cy, r, fromDegrees * kPi / 180, toDegrees * kPi / 180);
}

void Painter::ArcPath(float cx, float cy, float r, float fromDegrees, float toDegrees) {
    // Unlike Arc, this continues from the current point. Cairo's arc raises an end angle below the
    // start by full turns, so going from 90 down to 0 would sweep on to 360; the negative form
    // goes straight back.
    if (toDegrees >= fromDegrees)
        Cairo().arc(cr_, cx, cy, r, fromDegrees * kPi / 180, toDegrees * kPi / 180);
    else
        Cairo().arc_negative(cr_, cx, cy, r, fromDegrees * kPi / 180, toDegrees * kPi / 180);
}

void Painter::Fill(const Paint& paint, bool preserve) {
    if (paint.flat) {
        SetSource(paint.base);
        Cairo().fill_preserve(cr_);
    } else {
        double x0, y0, x1, y1;
        // The gradient runs from the top to the bottom of this path's own box, so several shapes
        // in one path share one run of light and shade.
        Cairo().path_extents(cr_, &x0, &y0, &x1, &y1);
        cairo_pattern_t* g = Cairo().pattern_create_linear(0, y0, 0, y1);
        const Color top = Lighten(paint.base, paint.light), bottom = Darken(paint.base, paint.shade);
        Cairo().pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
        Cairo().pattern_add_color_stop_rgba(g, 0.45, paint.base.r, paint.base.g, paint.base.b, paint.base.a);
        Cairo().pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
        Cairo().set_source(cr_, g);
        Cairo().fill_preserve(cr_);
        // The context holds its own reference to the pattern, so ours can be released at once.
        Cairo().pattern_destroy(g);
        if (paint.gloss > 0) {
            // the gloss fills the same path with a fading white spot: no clip, so no mask to allocate
            const double w = x1 - x0, h = y1 - y0;
            // The spot sits up and to the left, about a third across and a quarter down, so the
            // light seems to come from there.
            const double gx = x0 + w * 0.34, gy = y0 + h * 0.26, gr = std::max(w, h) * 0.42;
            cairo_pattern_t* r = Cairo().pattern_create_radial(gx, gy, 0, gx, gy, gr);
            Cairo().pattern_add_color_stop_rgba(r, 0, 1, 1, 1, paint.gloss);
            Cairo().pattern_add_color_stop_rgba(r, 0.55, 1, 1, 1, paint.gloss * 0.45);
            Cairo().pattern_add_color_stop_rgba(r, 1, 1, 1, 1, 0);
            Cairo().set_source(cr_, r);
            Cairo().fill_preserve(cr_);
            Cairo().pattern_destroy(r);
        }
    }
    // The fills above all preserve the path because the gloss needs it again; it is dropped only
    // here.
    if (!preserve) Cairo().new_path(cr_);
}

void Painter::FillRadial(float cx, float cy, float r, Color inner, Color outer, bool preserve) {
    cairo_pattern_t* g = Cairo().pattern_create_radial(cx, cy, 0, cx, cy, std::max(r, 0.01f));
    Cairo().pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, inner.a);
    Cairo().pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, outer.a);
    Cairo().set_source(cr_, g);
    if (preserve)
        Cairo().fill_preserve(cr_);
    else
        Cairo().fill(cr_);
    Cairo().pattern_destroy(g);
}

void Painter::FillLinear(float x0, float y0, float x1, float y1, Color from, Color to, bool preserve) {
    cairo_pattern_t* g = Cairo().pattern_create_linear(x0, y0, x1, y1);
    Cairo().pattern_add_color_stop_rgba(g, 0, from.r, from.g, from.b, from.a);
    Cairo().pattern_add_color_stop_rgba(g, 1, to.r, to.g, to.b, to.a);
    Cairo().set_source(cr_, g);
    if (preserve)
        Cairo().fill_preserve(cr_);
    else
        Cairo().fill(cr_);
    Cairo().pattern_destroy(g);
}

void Painter::Stroke(Color c, float width, bool preserve) {
    SetSource(c);
    Cairo().set_line_width(cr_, width);
    Cairo().set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    Cairo().set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    if (preserve)
        Cairo().stroke_preserve(cr_);
    else
        Cairo().stroke(cr_);
}

// The ink goes first, at twice the outline width and centred on the path, and the fill then hides
// its inner half. An outline of 2.3 is stroked 4.6 wide and adds 2.3 outside the shape, which
// needs that much room around it. A translucent paint lets the inner half show through.
void Painter::Shape(const std::function<void()>& path, const Paint& paint, float outline,
                    Color outlineColor) {
    Cairo().new_path(cr_);
    path();
    if (outline > 0) {
        SetSource(outlineColor);
        Cairo().set_line_width(cr_, outline * 2);
        Cairo().set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        Cairo().set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        Cairo().stroke_preserve(cr_);
    }
    Fill(paint);
}

void Painter::SoftShadow(float cx, float cy, float rx, float ry, float alpha) {
    if (rx <= 0 || ry <= 0) return;
    Cairo().save(cr_);
    Cairo().translate(cr_, cx, cy);
    // Squashes a circle of radius rx into the ellipse; the gradient is squashed with it and so
    // fades evenly to the rim.
    Cairo().scale(cr_, 1, ry / rx);
    Cairo().new_path(cr_);
    Cairo().arc(cr_, 0, 0, rx, 0, 2 * kPi);
    cairo_pattern_t* g = Cairo().pattern_create_radial(0, 0, 0, 0, 0, rx);
    const Color s = Hex(0x1c1030);
    Cairo().pattern_add_color_stop_rgba(g, 0, s.r, s.g, s.b, alpha);
    Cairo().pattern_add_color_stop_rgba(g, 0.6, s.r, s.g, s.b, alpha * 0.7);
    Cairo().pattern_add_color_stop_rgba(g, 1, s.r, s.g, s.b, 0);
    Cairo().set_source(cr_, g);
    Cairo().fill(cr_);
    Cairo().pattern_destroy(g);
    Cairo().restore(cr_);
}

void Painter::Glow(float cx, float cy, float r, Color c) {
    Cairo().new_path(cr_);
    Cairo().arc(cr_, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* g = Cairo().pattern_create_radial(cx, cy, 0, cx, cy, r);
    Cairo().pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    // Falls to 55 percent at about a third of the radius and then slowly to nothing, which gives a
    // bright core and a wide, soft edge.
    Cairo().pattern_add_color_stop_rgba(g, 0.35, c.r, c.g, c.b, c.a * 0.55);
    Cairo().pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    Cairo().set_source(cr_, g);
    Cairo().fill(cr_);
    Cairo().pattern_destroy(g);
}

}  // namespace Art
