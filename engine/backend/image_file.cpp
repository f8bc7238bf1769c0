/*
 * Moves pictures between PNG files and RgbaImage, using an SDL surface as the stage between. Both
 * functions give the surface 32-bit RGBA in byte order, four bytes to a Color32, so pixels need no
 * further conversion.
 */
#include "engine/backend/image_file.h"
#include "engine/backend/window_host.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace engine {

bool host::ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        error = "cannot read '" + file.string() + "': " + IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = "cannot convert '" + file.string() + "': " + SDL_GetError();
        return false;
    }
    // The caller's image changes only from here on, so a failed load or conversion leaves it as it
    // was.
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch can exceed width * 4, while image.pixels has no
    // padding between rows.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w)],
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool host::WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error) {
    // A 4 x 3 image must hold exactly 12 pixels; SDL would read beyond a shorter vector.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        error = "not a picture: " + std::to_string(image.width) + " x " + std::to_string(image.height);
        return false;
    }
    // The surface borrows the image's pixels, so freeing it leaves them alone.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = std::string("cannot make a picture: ") + SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok) error = "cannot write '" + file.string() + "': " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
