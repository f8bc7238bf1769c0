// The calls of backend.h, image_file.h, key_names.h and game_pads.h that need the window host, passed on to
// it; and finding it: linked into the program, or else the module beside the game binary.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "engine/audio/audio_device.h"
#include "engine/backend/backend.h"
#include "engine/backend/game_pads.h"
#include "engine/backend/image_file.h"
#include "engine/backend/key_names.h"
#include "engine/backend/window_host.h"

// Defined where the host is linked in; the game binary leaves it undefined and opens the module.
extern "C" const engine::WindowHost* MergefrontWindowHost() __attribute__((weak));

namespace engine {
namespace {
struct Found {
    const WindowHost* host = nullptr;
    std::string error;
};

Found Open() {
    if (MergefrontWindowHost) return {MergefrontWindowHost(), {}};
    const std::filesystem::path path = WindowHostModulePath();
    // RTLD_NOW: a module that does not fit this binary is refused here, in one line, not at some later call.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();  // names the file
        return {nullptr, std::string("cannot open the window module: ") + (why ? why : path.c_str())};
    }
    using Entry = const WindowHost* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(module, "MergefrontWindowHost"));
    const WindowHost* host = entry ? entry() : nullptr;
    if (!host || host->version != WindowHost::Version || host->size != sizeof(WindowHost) ||
        std::strcmp(host->gameVersion, MF_VERSION) != 0)
        return {nullptr, "the window module " + path.string() +
                             " is not the one built with this game (reinstall the game)"};
    return {host, {}};  // kept for the process: its code runs the window and the sound thread
}

const Found& Find() {
    static const Found found = Open();
    return found;
}

// The host for a call that has no error to hand back; why it cannot be had is said once on standard error,
// since those calls can only answer "no".
const WindowHost* Host() {
    static const bool told = [] {
        if (!Find().host) std::fprintf(stderr, "mergefront: %s\n", Find().error.c_str());
        return true;
    }();
    (void)told;
    return Find().host;
}
}  // namespace

std::filesystem::path WindowHostModulePath() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ((ec ? std::filesystem::path(".") : self.parent_path()) / ".." / "lib" / "mergefront" /
            "mergefront-window.so")
        .lexically_normal();
}

const WindowHost* GetWindowHost(std::string& error) {
    error = Find().error;
    return Find().host;
}

std::unique_ptr<Backend> CreateSdlBackend(const BackendOptions& options, std::string& error) {
    const WindowHost* host = GetWindowHost(error);
    return host ? host->createSdlBackend(options, error) : nullptr;
}

bool ShowErrorMessage(const std::string& title, const std::string& message) {
    std::string error;
    const WindowHost* host = GetWindowHost(error);
    return host && host->showErrorMessage(title, message);
}

std::unique_ptr<AudioDevice> OpenMixerAudio(std::string& note) {
    const WindowHost* host = GetWindowHost(note);
    return host ? host->openMixerAudio(note) : nullptr;
}

bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error) {
    const WindowHost* host = GetWindowHost(error);
    return host && host->readPng(file, image, error);
}

bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error) {
    const WindowHost* host = GetWindowHost(error);
    return host && host->writePng(file, image, error);
}

bool IsKeyName(std::string_view name) {
    const WindowHost* host = Host();
    return host && host->isKeyName(name);
}

bool FeedNamedKey(std::string_view name, bool down) {
    const WindowHost* host = Host();
    return host && host->feedNamedKey(name, down);
}

bool StartGamePads(std::string& error) {
    const WindowHost* host = GetWindowHost(error);
    return host && host->startGamePads(error);
}

void PumpGamePads() {
    if (const WindowHost* host = Host()) host->pumpGamePads();
}

int OpenGamePads() {
    const WindowHost* host = Host();
    return host ? host->openGamePads() : 0;
}

bool IsPadButtonName(std::string_view name) {
    const WindowHost* host = Host();
    return host && host->isPadButtonName(name);
}

bool FeedVirtualPadButton(std::string_view name, bool down, std::string& error) {
    const WindowHost* host = GetWindowHost(error);
    return host && host->feedVirtualPadButton(name, down, error);
}

bool AttachVirtualPad(std::string& error) {
    const WindowHost* host = GetWindowHost(error);
    return host && host->attachVirtualPad(error);
}

void DetachVirtualPad() {
    if (const WindowHost* host = Host()) host->detachVirtualPad();
}

}  // namespace engine
