// The least a window of the game could cost: an SDL window of the game's size with the named renderer,
// cleared and presented 60 times a second, nothing drawn. bench/window_usage sets the game's processor
// share and resident memory beside this program's.
//
//   mf_minimal_window RENDERER [WIDTHxHEIGHT]     RENDERER: software, opengl, opengles2
#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mf_minimal_window RENDERER [WIDTHxHEIGHT]\n");
        return 2;
    }
    const std::string name = argv[1];
    int width = 540, height = 960;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) return 2;
    // As the game does for its software renderer: frames go to the window's own framebuffer.
    if (name == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    int index = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) index = i;
    }
    const Uint32 flags = name == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = window && index >= 0 ? SDL_CreateRenderer(window, index, flags) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "mf_minimal_window: no renderer '%s': %s\n", name.c_str(), SDL_GetError());
        return 1;
    }
    Uint64 next = SDL_GetPerformanceCounter();
    const Uint64 frame = SDL_GetPerformanceFrequency() / 60;
    for (bool running = true; running;) {
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(renderer, 40, 90, 60, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        next += frame;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
        else next = now;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
