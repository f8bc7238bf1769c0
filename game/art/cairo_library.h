#pragma once

#include <cairo.h>

#include <string>

namespace Art {

// Every Cairo function the art kit draws with.
#define MF_CAIRO_FUNCTIONS(X)                                                                                  \
    X(arc) X(arc_negative) X(clip) X(close_path) X(create) X(curve_to) X(destroy) X(fill) X(fill_preserve)     \
    X(format_stride_for_width) X(get_current_point) X(image_surface_create) X(image_surface_create_for_data)   \
    X(image_surface_get_data) X(image_surface_get_stride) X(line_to) X(move_to) X(new_path) X(new_sub_path)    \
    X(path_extents) X(pattern_add_color_stop_rgba) X(pattern_create_linear) X(pattern_create_radial)           \
    X(pattern_destroy) X(restore) X(rotate) X(save) X(scale) X(set_fill_rule) X(set_line_cap)                  \
    X(set_line_join) X(set_line_width) X(set_source) X(set_source_rgba) X(stroke) X(stroke_preserve)           \
    X(surface_destroy) X(surface_flush) X(translate)

// Cairo's functions, loaded when the first picture is drawn rather than with the program: a run without a
// window lays the sprites out but never draws one, and Cairo brings some twenty libraries (pixman, fonts,
// X11's render extension, PNG, zlib) with it.
struct CairoLibrary {
#define MF_CAIRO_POINTER(name) decltype(&::cairo_##name) name = nullptr;
    MF_CAIRO_FUNCTIONS(MF_CAIRO_POINTER)
#undef MF_CAIRO_POINTER

    // The library, loaded on the first call of a process; null, with why in `error`, when it cannot be.
    static const CairoLibrary* Get(std::string& error);
};

// The loaded library for drawing. Without it no picture can be made at all: the process ends with one line
// saying why (a window checks first, DrawingAvailable, and says so before the game starts).
const CairoLibrary& Cairo();

// Whether pictures can be drawn; `error` says why not, in words for the player.
bool DrawingAvailable(std::string& error);

}  // namespace Art
