/*
 * Builds the table of calls through which the game reaches the window host, once on the first
 * call, and returns its address, which stays valid because the table is static. Version, size and
 * game version keep the defaults compiled in here.
 */
#include "engine/backend/window_host.h"

extern "C" const engine::WindowHost* MergefrontWindowHost() {
    using namespace engine::host;
    static const engine::WindowHost table = [] {
        engine::WindowHost t;
        t.createSdlBackend = CreateSdlBackend;
        t.showErrorMessage = ShowErrorMessage;
        t.openMixerAudio = OpenMixerAudio;
        t.readPng = ReadPng;
        t.writePng = WritePng;
        t.isKeyName = IsKeyName;
        t.feedNamedKey = FeedNamedKey;
        t.startGamePads = StartGamePads;
        t.pumpGamePads = PumpGamePads;
        t.openGamePads = OpenGamePads;
        t.isPadButtonName = IsPadButtonName;
        t.feedVirtualPadButton = FeedVirtualPadButton;
        t.attachVirtualPad = AttachVirtualPad;
        t.detachVirtualPad = DetachVirtualPad;
        return t;
    }();
    return &table;
}
