#pragma once

#include "engine/backend/backend.h"

namespace mf::test {

// A window the tests draw into without showing it: SDL's software renderer, no vsync to wait for, no sound
// device. The caller sets the offscreen video driver and anything its test needs beyond this.
inline engine::BackendOptions OffscreenBackendOptions(int width, int height) {
    engine::BackendOptions o;
    o.width = width;
    o.height = height;
    o.renderer = "software";
    o.hidden = true;
    o.vsync = false;
    o.audio = false;
    return o;
}

}  // namespace mf::test
