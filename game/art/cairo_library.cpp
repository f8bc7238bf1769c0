/*
 * Loads Cairo at run time and hands out its table of functions: Cairo() goes through
 * DrawingAvailable to Get, and ends the process when loading fails.
 */
#include "game/art/cairo_library.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/library_on_demand.h"

namespace Art {

const CairoLibrary* CairoLibrary::Get(std::string& error) {
    // Kept for the process: surfaces made with it live as long as their textures' drawings.
    return engine::LoadOnce<CairoLibrary>(error, [](CairoLibrary& c) {
        engine::LibraryOnDemand library("libcairo.so.2", "Cairo");
// For each name in the list, such as arc, this looks up "cairo_arc" and binds it to the member
// c.arc.
#define MF_CAIRO_BIND(name) library.Bind("cairo_" #name, c.name);
        MF_CAIRO_FUNCTIONS(MF_CAIRO_BIND)
#undef MF_CAIRO_BIND
        return library.error();
    });
}

bool DrawingAvailable(std::string& error) {
    if (CairoLibrary::Get(error)) return true;
    error = "the game's pictures cannot be drawn without Cairo: " + error;
    return false;
}

const CairoLibrary& Cairo() {
    // The static runs the check once; later calls just return the reference.
    static const CairoLibrary& library = []() -> const CairoLibrary& {
        std::string error;
        if (DrawingAvailable(error)) return *CairoLibrary::Get(error);
        std::fprintf(stderr, "mergefront: %s\n", error.c_str());
        std::exit(1);
    }();
    return library;
}

}  // namespace Art
