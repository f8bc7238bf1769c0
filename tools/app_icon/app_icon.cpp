// Draws the game's icon with its art kit into a hicolor icon theme folder, at build time, for the install:
//     app_icon OUTDIR SIZE...
// writes OUTDIR/SIZExSIZE/apps/mergefront.png for each size.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/backend/image_file.h"
#include "engine/core/whole_number.h"
#include "engine/render/texture2d.h"
#include "game/art/emblem_art.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: app_icon OUTDIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        int size = 0;
        if (!engine::ParseWholeNumber(argv[i], size) || size < 1 || size > 1024) {
            std::fprintf(stderr, "app_icon: '%s' is not a size from 1 to 1024\n", argv[i]);
            return 2;
        }
        const auto drawn = Art::DrawAppIcon(size);
        const std::string edge = std::to_string(size);
        const std::filesystem::path folder = out / (edge + "x" + edge) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::string error;
        if (!engine::WritePng(folder / "mergefront.png", {drawn->width(), drawn->height(), drawn->pixels()}, error)) {
            std::fprintf(stderr, "app_icon: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
