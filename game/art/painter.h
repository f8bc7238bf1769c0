#pragma once

#include "game/art/cairo_library.h"

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace Art {

using engine::Color;
using engine::Vector2;

// Colour helpers for the palette: mixing towards white or black keeps the hue, which is what highlights
// and shades should do.
Color Hex(unsigned rgb, float alpha = 1);
Color Lighten(Color c, float t);
Color Darken(Color c, float t);
Color Mix(Color a, Color b, float t);
// Rotates the hue by `degrees` and scales the saturation; used to vary one palette into several.
Color ShiftHue(Color c, float degrees, float saturation = 1);

// How a shape is filled: a base colour shaded from light at the top to dark at the bottom, with an
// optional gloss spot near the upper left, the way toy-like mobile art is lit.
struct Paint {
    Color base;
    float light = 0.22f;  // how much the top is lightened
    float shade = 0.22f;  // how much the bottom is darkened
    float gloss = 0;      // opacity of the white gloss spot
    bool flat = false;    // a single colour, no gradient

    Paint() = default;
    Paint(Color c) : base(c) {}  // NOLINT: a colour is a paint
    static Paint Flat(Color c) {
        Paint p(c);
        p.flat = true;
        return p;
    }
    Paint Glossy(float g = 0.35f) const {
        Paint p = *this;
        p.gloss = g;
        return p;
    }
};

// A thin layer over a Cairo context in the coordinates of the sprite being drawn (origin at its top left,
// y down). Paths are built with the path calls and then filled or stroked.
class Painter {
public:
    explicit Painter(cairo_t* cr) : cr_(cr) {}
    cairo_t* cr() const { return cr_; }

    void Save() { Cairo().save(cr_); }
    void Restore() { Cairo().restore(cr_); }
    void Translate(float x, float y) { Cairo().translate(cr_, x, y); }
    void Scale(float sx, float sy) { Cairo().scale(cr_, sx, sy); }
    void Rotate(float degrees);

    // Paths (each starts a new sub-path; call NewPath to discard).
    void NewPath() { Cairo().new_path(cr_); }
    void MoveTo(float x, float y) { Cairo().move_to(cr_, x, y); }
    void LineTo(float x, float y) { Cairo().line_to(cr_, x, y); }
    void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
        Cairo().curve_to(cr_, x1, y1, x2, y2, x3, y3);
    }
    void QuadTo(float cx, float cy, float x, float y);
    void ClosePath() { Cairo().close_path(cr_); }
    void RoundRect(float x, float y, float w, float h, float r);
    void Circle(float cx, float cy, float r);
    void Ellipse(float cx, float cy, float rx, float ry);
    void Polygon(std::initializer_list<Vector2> points);
    void Polygon(const std::vector<Vector2>& points);
    // A star with `points` tips between radius `inner` and `outer`, first tip straight up.
    void Star(float cx, float cy, float outer, float inner, int points = 5, float roundness = 0);
    void Arc(float cx, float cy, float r, float fromDegrees, float toDegrees);
    // An arc that continues the current sub-path (a line joins it to the current point).
    void ArcPath(float cx, float cy, float r, float fromDegrees, float toDegrees);

    // Filling and stroking the current path; the Preserve forms keep it.
    void Fill(const Paint& paint, bool preserve = false);
    void FillRadial(float cx, float cy, float r, Color inner, Color outer, bool preserve = false);
    void FillLinear(float x0, float y0, float x1, float y1, Color from, Color to, bool preserve = false);
    void Stroke(Color c, float width, bool preserve = false);
    void Clip() { Cairo().clip(cr_); }
    // Holes: with even-odd filling, a path inside another cuts it out (a hood around a face).
    void SetEvenOdd(bool on) {
        Cairo().set_fill_rule(cr_, on ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    }

    // A shape in the house style: an outline of `outline` width around the fill, drawn outside the fill so
    // that small shapes keep their colour. `path` builds the path (it is called twice).
    void Shape(const std::function<void()>& path, const Paint& paint, float outline, Color outlineColor);

    // A soft, blurred-looking shadow ellipse on the ground.
    void SoftShadow(float cx, float cy, float rx, float ry, float alpha = 0.35f);
    // A glow: a radial fade from `c` at the centre to transparent at `r`.
    void Glow(float cx, float cy, float r, Color c);

private:
    void SetSource(Color c) { Cairo().set_source_rgba(cr_, c.r, c.g, c.b, c.a); }
    cairo_t* cr_;
};

}  // namespace Art
