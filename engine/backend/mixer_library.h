#pragma once

#include <SDL2/SDL_mixer.h>

#include <string>

namespace engine {

// SDL_mixer's functions, loaded when sound is first opened rather than with the program: with the codecs it
// brings, the library is about a third of what loading the game costs (some 8 ms of every start), and a run
// without a window never plays a sound.
struct MixerLibrary {
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_Paused) Paused = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;

    // The library, loaded on the first call of a process; null, with why in `error`, when it cannot be.
    static const MixerLibrary* Get(std::string& error);
};

}  // namespace engine
