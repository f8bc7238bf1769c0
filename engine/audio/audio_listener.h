#pragma once

#include "engine/core/component.h"

namespace engine {

// The ears of the scene. Its volume scales every source (except those that ignore the listener's volume) and
// its pause holds every source (except those that ignore the listener's pause). Both are global, as there
// is one pair of ears.
class AudioListener : public Component {
public:
    static float volume();
    // Clamped to 0..1.
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool pause);
};

}  // namespace engine
