/*
 * Loads SDL_mixer with dlopen on first use and fills a table of its functions by name. The table
 * is handed out only when each lookup succeeded, so callers need not test single pointers.
 */
#include "engine/backend/mixer_library.h"

#include <dlfcn.h>

namespace engine {
namespace {
struct Loaded {
    MixerLibrary functions;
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
    // The name the library is installed under for programs built against SDL_mixer 2.
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        l.error = why ? why : "SDL_mixer could not be loaded";
        return l;
    }
    MixerLibrary& m = l.functions;
    // The chain stops at the first name not found and leaves the remaining pointers null; ok then
    // stays false and Get withholds the table.
    l.ok = Bind(library, "Mix_OpenAudio", m.OpenAudio) && Bind(library, "Mix_CloseAudio", m.CloseAudio) &&
           Bind(library, "Mix_QuerySpec", m.QuerySpec) && Bind(library, "Mix_AllocateChannels", m.AllocateChannels) &&
           Bind(library, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
           Bind(library, "Mix_HaltChannel", m.HaltChannel) && Bind(library, "Mix_Pause", m.Pause) &&
           Bind(library, "Mix_Resume", m.Resume) && Bind(library, "Mix_Paused", m.Paused) &&
           Bind(library, "Mix_Playing", m.Playing) && Bind(library, "Mix_Volume", m.Volume);
    if (!l.ok) l.error = "SDL_mixer lacks a function the game uses";
    return l;  // the library stays loaded for the process: the mixer's audio thread runs its code
}
}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    // Runs once per process, and a failure is kept too: later calls return null with the same
    // error instead of trying again.
    static const Loaded loaded = Load();
    error = loaded.error;
    return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace engine
