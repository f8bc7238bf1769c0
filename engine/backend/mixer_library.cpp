#include "engine/backend/mixer_library.h"

#include "engine/core/library_on_demand.h"

namespace engine {

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    // Kept for the process: the mixer's audio thread runs its code.
    return LoadOnce<MixerLibrary>(error, [](MixerLibrary& m) {
        // The name the library is installed under for programs built against SDL_mixer 2.
        LibraryOnDemand library("libSDL2_mixer-2.0.so.0", "SDL_mixer");
        library.Bind("Mix_OpenAudio", m.OpenAudio);
        library.Bind("Mix_CloseAudio", m.CloseAudio);
        library.Bind("Mix_QuerySpec", m.QuerySpec);
        library.Bind("Mix_AllocateChannels", m.AllocateChannels);
        library.Bind("Mix_PlayChannelTimed", m.PlayChannelTimed);
        library.Bind("Mix_HaltChannel", m.HaltChannel);
        library.Bind("Mix_Pause", m.Pause);
        library.Bind("Mix_Resume", m.Resume);
        library.Bind("Mix_Paused", m.Paused);
        library.Bind("Mix_Playing", m.Playing);
        library.Bind("Mix_Volume", m.Volume);
        return library.error();
    });
}

}  // namespace engine
