/*
 * Keeps an image whose CPU pixels are either held or released. ReleasePixels trades them for one
 * visibility bit each, provided a redraw function is set; the next read or single-pixel write
 * passes through Restore, which runs that function. Visibility can be asked in both states without
 * restoring. A change of the pixels drops the redraw function and the bits, as both describe the
 * old image, and raises the version.
 */
#include "engine/render/texture2d.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

Texture2D::Texture2D(std::string name, int width, int height)
    : ScriptableObject(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32(0, 0, 0, 0)) {}

Texture2D::Texture2D(std::string name, int width, int height, std::vector<Color32> pixels)
    : ScriptableObject(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)) {
    if (!SetPixels(std::move(pixels)))
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                       Color32(0, 0, 0, 0));
    // SetPixels has raised the version to 1; both constructors start at 0.
    version_ = 0;
}

const std::vector<Color32>& Texture2D::pixels() const {
    Restore();
    return pixels_;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(x)];
}

bool Texture2D::IsVisible(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    const std::size_t i =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    if (!released_) return pixels_[i].a != 0;
    // Pixel 70, for example, is bit 6 of word 1.
    return (visible_[i / 64] >> (i % 64)) & 1u;
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Must come before redraw_ is dropped, because restoring calls it.
    Restore();
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        color;
    redraw_ = nullptr;
    // ReleasePixels rebuilds the bits only when there are none, so old ones would outlive the
    // change.
    visible_.clear();
    ++version_;
}

bool Texture2D::SetPixels(std::vector<Color32> pixels) {
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (pixels.size() != count) {
        Log::Error("Texture2D '" + name() + "': " + std::to_string(pixels.size()) + " pixels for a " +
                   std::to_string(width_) + " x " + std::to_string(height_) + " texture");
        return false;
    }
    pixels_ = std::move(pixels);
    // No Restore is needed here, since the whole image is replaced.
    released_ = false;
    visible_.clear();
    visible_.shrink_to_fit();
    redraw_ = nullptr;
    ++version_;
    return true;
}

bool Texture2D::ReleasePixels() {
    if (released_) return true;
    if (!redraw_) return false;
    if (visible_.empty()) {
        // Rounds up to whole words: 65 pixels take 2.
        visible_.assign((pixels_.size() + 63) / 64, 0);
        for (std::size_t i = 0; i < pixels_.size(); ++i)
            if (pixels_[i].a != 0) visible_[i / 64] |= std::uint64_t{1} << (i % 64);
    }
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<Color32>().swap(pixels_);
    released_ = true;
    return true;
}

// Relies on ReleasePixels having released only with a redraw function set. The version stays, as
// the image is meant to be the same.
void Texture2D::Restore() const {
    if (!released_) return;
    std::vector<Color32> made = redraw_();
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (made.size() != count) {
        // A redraw that no longer fits leaves the texture transparent rather than short.
        Log::Error("Texture2D '" + name() + "': made again with " + std::to_string(made.size()) +
                   " pixels for a " + std::to_string(width_) + " x " + std::to_string(height_) + " texture");
        made.assign(count, Color32(0, 0, 0, 0));
    }
    pixels_ = std::move(made);
    released_ = false;
}

Texture2D* Texture2D::Find(const std::string& name) {
    return Resources::LoadAsset<Texture2D>(ResourcePath(name));
}

}  // namespace engine
