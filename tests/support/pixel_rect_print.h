#pragma once

#include <ostream>

#include "engine/backend/window_shape.h"

namespace engine {
// As the stored place reads: "540x960 at 100,50".
inline void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}
}  // namespace engine
