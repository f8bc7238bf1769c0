#pragma once

// Names of the two music tracks.
struct SoundConstants {
    static constexpr const char* HomeBGM = "HomeBackground";
    static constexpr const char* GameBGM = "GameBackground";
};
