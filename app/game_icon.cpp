/*
 * Draws the app icon and repacks its size and pixels as an engine image.
 */
#include "app/game_icon.h"

#include "engine/render/texture2d.h"
#include "game/art/emblem_art.h"

engine::RgbaImage GameIcon(int size) {
    const auto drawn = Art::DrawAppIcon(size);
    return {drawn->width(), drawn->height(), drawn->pixels()};
}
