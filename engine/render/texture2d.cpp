/*
 * Stores an image row by row in one vector and counts its changes, so that a holder of a copy can
 * compare version() to tell whether the copy is stale.
 */
#include "engine/render/texture2d.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

// Members are initialised in declaration order, so pixels_ is sized from the already corrected
// width_ and height_. The product is taken in size_t so that it cannot overflow int.
Texture2D::Texture2D(std::string name, int width, int height)
    : ScriptableObject(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32(0, 0, 0, 0)) {}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // In a texture 4 wide, (1, 2) lands at 2 * 4 + 1 = 9.
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        color;
    ++version_;
}

bool Texture2D::SetPixels(std::vector<Color32> pixels) {
    // The count must match because GetPixel and SetPixel check their index against width_ and
    // height_ alone.
    if (pixels.size() != pixels_.size()) {
        Log::Error("Texture2D '" + name() + "': " + std::to_string(pixels.size()) + " pixels for a " +
                   std::to_string(width_) + " x " + std::to_string(height_) + " texture");
        return false;
    }
    pixels_ = std::move(pixels);
    ++version_;
    return true;
}

Texture2D* Texture2D::Find(const std::string& name) {
    return Resources::LoadAsset<Texture2D>(ResourcePath(name));
}

}  // namespace engine
