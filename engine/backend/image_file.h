#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace engine {

// An RGBA picture in memory, row 0 at the top: what screenshots are made of.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<Color32> pixels;

    Color32 At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// PNG files (through SDL_image); false with `error` set for a missing or broken file.
bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error);
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error);

}  // namespace engine
