#include "game/art/cairo_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace Art {
namespace {
struct Loaded {
    CairoLibrary functions;
    std::string error;
    bool ok = false;
};

template <class F>
bool Bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

Loaded Load() {
    Loaded l;
    void* library = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        l.error = why ? why : "Cairo could not be loaded";
        return l;
    }
    CairoLibrary& c = l.functions;
    l.ok = true;
#define MF_CAIRO_BIND(name) l.ok = l.ok && Bind(library, "cairo_" #name, c.name);
    MF_CAIRO_FUNCTIONS(MF_CAIRO_BIND)
#undef MF_CAIRO_BIND
    if (!l.ok) l.error = "Cairo lacks a function the game draws with";
    return l;  // kept for the process: surfaces made with it live as long as their textures' drawings
}
}  // namespace

const CairoLibrary* CairoLibrary::Get(std::string& error) {
    static const Loaded loaded = Load();
    error = loaded.error;
    return loaded.ok ? &loaded.functions : nullptr;
}

bool DrawingAvailable(std::string& error) {
    if (CairoLibrary::Get(error)) return true;
    error = "the game's pictures cannot be drawn without Cairo: " + error;
    return false;
}

const CairoLibrary& Cairo() {
    static const CairoLibrary& library = []() -> const CairoLibrary& {
        std::string error;
        if (DrawingAvailable(error)) return *CairoLibrary::Get(error);
        std::fprintf(stderr, "mergefront: %s\n", error.c_str());
        std::exit(1);
    }();
    return library;
}

}  // namespace Art
