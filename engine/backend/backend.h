#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/image_file.h"
#include "engine/backend/window_shape.h"

namespace engine {

class AudioDevice;
class Engine;

struct BackendOptions {
    int width = 540, height = 960;  // the window, in screen points (portrait by default)
    // Where an earlier run left the window (screen points; its frame's corner and its inside's size, as
    // windowPlace() gives it): it opens there, kept wholly on a display (KeepOnDisplay), instead of at
    // width × height in the middle of the screen.
    std::optional<PixelRect> place;
    // The smallest the player can make the window (screen points); 0: any size.
    int minWidth = 0, minHeight = 0;
    // The widest shape the game is drawn in (width / height): a wider window shows it in a centred column
    // of that shape with dark sides (FitScreenArea), and the screen (engine::Screen) is that column.
    // 0: the whole window.
    float widestAspect = 0;
    // The narrowest shape the game is drawn in: a narrower window shows it in a band of that shape with dark
    // bands above and below. 0: any.
    float tallestAspect = 0;
    // A first window with no size asked for: on a large display it grows to about 85 % of the usable height
    // in its shape (GrownFirstWindow).
    bool growOnLargeDisplay = false;
    // "" picks the accelerated renderer when there is one and the software renderer otherwise; any other
    // name asks SDL for that renderer ("software", "opengl", "opengles2").
    std::string renderer;
    bool hidden = false;  // for offscreen frames (screenshots, benchmarks)
    bool vsync = true;
    bool audio = true;
    // Keep the still part of each camera's picture between frames (see FrameRenderer).
    bool keepStillPictures = true;
    // On the software renderer, keep the stretched parts of atlases that sprite copies use (see
    // FrameRenderer); off draws every copy as SDL alone would. The picture is the same either way.
    bool keepStretchedCopies = true;
    // Draw only the frames that a screenshot was asked for (scripted runs that save a picture now and then).
    bool drawOnlyScreenshots = false;
    std::string title = "Mergefront";
    // What the window manager shows for the window (title bar, task bar); empty: its own default.
    RgbaImage icon;
};

// Frame statistics of the last frame drawn.
struct BackendStats {
    int drawCalls = 0;  // geometry submissions
    int textures = 0;   // textures uploaded and alive
    int textTextures = 0;
    int keptSprites = 0;  // still sprites copied from a kept picture instead of drawn
    int stretchedParts = 0;  // parts of atlases kept stretched for the software renderer's copies
    double renderMs = 0;  // building and submitting the frame
};

// The platform under the engine: a window to draw the cameras and canvases in, the pointer and keys, and
// the sound device. The application feeds events before each frame (PumpEvents); once attached to an
// engine, the backend draws at the engine's Draw phase.
class Backend {
public:
    virtual ~Backend() = default;

    // Joins an engine: draws at its Draw phase from now on (until the backend or the engine goes).
    virtual void Attach(Engine& engine) = 0;
    // Takes in what the platform reported since the last call; false once the player has closed the window.
    virtual bool PumpEvents() = 0;
    // Saves the next frame drawn as a PNG (written before the frame is shown). The result is reported by
    // screenshotError(): empty on success.
    virtual void RequestScreenshot(std::filesystem::path file) = 0;
    virtual bool screenshotPending() const = 0;
    virtual const std::string& screenshotError() const = 0;

    // Waits until the last frame has really been drawn (renderers may still be drawing after presenting);
    // for benchmarks that count the whole frame.
    virtual void Finish() {}

    // The window's place on the desktop, in screen points, as last seen neither fullscreen, maximised nor
    // minimised: the corner of its frame (the window manager's title bar and edges; the inside's corner
    // without one) and the size of its inside. Where the next run should open it; none without a window.
    virtual std::optional<PixelRect> windowPlace() const { return std::nullopt; }

    virtual std::string rendererName() const = 0;
    virtual const BackendStats& stats() const = 0;
};

// The sound device through SDL_mixer. Without a usable device (no sound card, no sound server) it falls
// back to a silent driver, so that sounds still start and stop on time; null only when even that fails.
// `note` says what happened, when it was not the ordinary case.
std::unique_ptr<AudioDevice> OpenMixerAudio(std::string& note);

// No window, no drawing, the recording null audio device: for headless runs.
std::unique_ptr<Backend> CreateNullBackend();
// The SDL window, renderer, input and mixer; null with `error` set when no window can be made.
std::unique_ptr<Backend> CreateSdlBackend(const BackendOptions& options, std::string& error);

// A message box for a player who started the game from a desktop and would not see standard error; false
// (and nothing shown) without a display.
bool ShowErrorMessage(const std::string& title, const std::string& message);

}  // namespace engine
