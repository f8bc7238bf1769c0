#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/backend/backend.h"

namespace engine {

// The window host: everything of the backend that needs SDL, SDL_ttf, SDL_image or Xlib (the window and its
// renderer, text, PNG files, keys by name, game controllers, the mixer). The game binary does not link it:
// it is the module "mergefront-window.so", opened by the first call that needs it (window_host_loader.cpp),
// so that a run without a window maps none of those libraries. Programs that draw in-process (tests, tools,
// benchmarks) link it instead (the target engine_window_host), and the same calls find it there.
//
// The module and the game are built and installed together; the game's version, the table's own and its
// size are checked only against a module of another release left in the game's place.
struct WindowHost {
    static constexpr int Version = 1;
    int version = Version;
    std::size_t size = sizeof(WindowHost);
    const char* gameVersion = MF_VERSION;

    std::unique_ptr<Backend> (*createSdlBackend)(const BackendOptions&, std::string&) = nullptr;
    bool (*showErrorMessage)(const std::string&, const std::string&) = nullptr;
    std::unique_ptr<AudioDevice> (*openMixerAudio)(std::string&) = nullptr;
    bool (*readPng)(const std::filesystem::path&, RgbaImage&, std::string&) = nullptr;
    bool (*writePng)(const std::filesystem::path&, const RgbaImage&, std::string&) = nullptr;
    bool (*isKeyName)(std::string_view) = nullptr;
    bool (*feedNamedKey)(std::string_view, bool) = nullptr;
    bool (*startGamePads)(std::string&) = nullptr;
    void (*pumpGamePads)() = nullptr;
    int (*openGamePads)() = nullptr;
    bool (*isPadButtonName)(std::string_view) = nullptr;
    bool (*feedVirtualPadButton)(std::string_view, bool, std::string&) = nullptr;
    bool (*attachVirtualPad)(std::string&) = nullptr;
    void (*detachVirtualPad)() = nullptr;
};

// The window host's own definitions of the calls of backend.h, image_file.h, key_names.h and game_pads.h,
// which reach them through the table.
namespace host {
std::unique_ptr<Backend> CreateSdlBackend(const BackendOptions& options, std::string& error);
bool ShowErrorMessage(const std::string& title, const std::string& message);
std::unique_ptr<AudioDevice> OpenMixerAudio(std::string& note);
bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error);
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error);
bool IsKeyName(std::string_view name);
bool FeedNamedKey(std::string_view name, bool down);
bool StartGamePads(std::string& error);
void PumpGamePads();
int OpenGamePads();
bool IsPadButtonName(std::string_view name);
bool FeedVirtualPadButton(std::string_view name, bool down, std::string& error);
bool AttachVirtualPad(std::string& error);
void DetachVirtualPad();
}  // namespace host

// Where the game binary looks for the module: beside it in "../lib/mergefront/" (the build tree's
// build/<preset>/lib/mergefront and an installed prefix's lib/mergefront alike).
std::filesystem::path WindowHostModulePath();

// The window host: linked in, or the module loaded on the first call; null, with why in `error` (one line:
// the module's path and the loader's reason), when it cannot be had.
const WindowHost* GetWindowHost(std::string& error);

}  // namespace engine

// The module's one entry point.
extern "C" const engine::WindowHost* MergefrontWindowHost();
