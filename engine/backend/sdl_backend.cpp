#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/backend/backend.h"
#include "engine/backend/window_host.h"
#include "engine/backend/frame_renderer.h"
#include "engine/backend/game_pads.h"
#include "engine/backend/image_file.h"
#include "engine/backend/mixer_audio_device.h"
#include "engine/backend/sdl_keys.h"
#include "engine/backend/sdl_pads.h"
#include "engine/backend/sdl_window_place.h"
#include "engine/backend/text_renderer.h"
#include "engine/backend/texture_cache.h"
#include "engine/backend/window_heap.h"
#include "engine/backend/window_icon.h"
#include "engine/backend/x11_window_manager.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/font.h"

namespace engine {
namespace {
using Clock = std::chrono::steady_clock;

PointerButton MapButton(Uint8 b) {
    return b == SDL_BUTTON_RIGHT    ? PointerButton::Right
           : b == SDL_BUTTON_MIDDLE ? PointerButton::Middle
                                    : PointerButton::Left;
}

std::string AvailableRenderers() {
    std::string out;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0) out += (out.empty() ? "" : ", ") + std::string(info.name);
    }
    return out;
}

// Where a new window opens: at the size asked, grown on a large display when the application allows it.
PixelRect PlaceNew(const BackendOptions& o) {
    const std::vector<PixelRect> displays = UsableDisplays();
    const PixelRect size =
        o.growOnLargeDisplay ? GrownFirstWindow(o.width, o.height, displays) : PixelRect{0, 0, o.width, o.height};
    return PlaceNewWindow(size.width, size.height, displays);
}

// The sides of a window wider than the game (above and below one narrower than it can be): dark, so that
// the eye stays on the game.
constexpr SDL_Color kFrameColor{18, 24, 22, 255};

// What OpenGL draws with, as its driver names it ("llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa Intel(R) UHD
// Graphics 620", ...), for the context current now; empty when there is none.
std::string GlRendererString() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Mesa's rasterisers that draw OpenGL on the processor: on them SDL's own software renderer draws the
// same picture for a fraction of the processor time (it skips a whole pipeline of shading in software).
bool IsSoftwareRasteriser(const std::string& glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (glRenderer.find(name) != std::string::npos) return true;
    return false;
}

// Whether the machine has a graphics device that OpenGL could draw with: a DRM render node, or the device
// of NVIDIA's own driver. Without one, Mesa draws OpenGL in software, and finding that out by making an
// OpenGL renderer would load its compiler (LLVM) into the process for good: some 50 MiB of memory for a
// renderer that is not used.
bool HasGraphicsDevice() {
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

int RendererIndex(const std::string& name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    return -2;
}

class SdlBackend : public Backend {
public:
    ~SdlBackend() override {
        if (systemId_ && Engine::HasCurrent() && Engine::Current().serial() == engineSerial_)
            Engine::Current().RemoveSystem(systemId_);
        frameRenderer_.reset();
        text_.reset();
        textures_.reset();
        if (installedMetrics_) FontMetrics::Install(nullptr);
        fonts_.reset();
        if (audio_) AudioDevice::Install(nullptr);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        IMG_Quit();
        SDL_Quit();
    }

    bool Init(const BackendOptions& o, std::string& error) {
        options_ = o;
        KeepLargeBuffersMapped();
        const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
        if (noDisplay && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches, not twice
        // The application handles termination signals itself, the same way in every mode.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Software frames go to the window's own framebuffer; presenting them through an OpenGL texture
        // costs more than it saves where OpenGL is itself drawn in software.
        if (o.renderer == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start the video system: ") + SDL_GetError();
            return false;
        }
        // Controllers are a bonus: a machine whose joystick system cannot start still plays by mouse and keys.
        if (std::string padError; !host::StartGamePads(padError)) std::fprintf(stderr, "mergefront: %s\n", padError.c_str());
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!o.hidden && (driver == "offscreen" || driver == "dummy"))
            std::fprintf(
                stderr,
                "mergefront: no display found; drawing offscreen (try --headless or --screenshot FILE)\n");

        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
        const PixelRect at = o.place ? KeepOnDisplay(*o.place, UsableDisplays())
                             : o.hidden ? PixelRect{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                                                    static_cast<int>(SDL_WINDOWPOS_CENTERED), o.width, o.height}
                                        : PlaceNew(o);
        window_ = SDL_CreateWindow(o.title.c_str(), at.x, at.y, at.width, at.height, flags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        SetWindowIcon(window_, o.icon);
        if (o.minWidth > 0 && o.minHeight > 0) SDL_SetWindowMinimumSize(window_, o.minWidth, o.minHeight);
        const bool placed = at.x != static_cast<int>(SDL_WINDOWPOS_CENTERED);
        place_ = std::make_unique<SdlWindowPlace>(window_, at, !o.hidden && placed);

        const Uint32 vsync = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        if (o.renderer.empty()) {
            std::string why = "the accelerated renderer";
            const bool device = HasGraphicsDevice();
            if (device) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
            if (!device) {
                why = "no graphics device (no render node in /dev/dri): OpenGL would be drawn in software, and "
                      "SDL's software renderer costs less for the same picture";
            } else if (!renderer_) {
                why = std::string("no accelerated renderer (") + SDL_GetError() + ")";
            } else if (const std::string gl = GlRendererString(); IsSoftwareRasteriser(gl)) {
                why = "the accelerated renderer would draw with " + gl +
                      ", OpenGL in software: SDL's software renderer costs less for the same picture";
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
            } else if (!gl.empty()) {
                why = "the accelerated renderer, OpenGL on " + gl;
            }
            if (!renderer_) {
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as for --renderer software, above
                renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            }
            rendererChoice_ = why;
        } else {
            rendererChoice_ = "asked for with --renderer";
            const int index = RendererIndex(o.renderer);
            if (index < 0) {
                error =
                    "unknown renderer '" + o.renderer + "' (this machine has: " + AvailableRenderers() + ")";
                return false;
            }
            const Uint32 kind = o.renderer == "software" ? Uint32{SDL_RENDERER_SOFTWARE}
                                                         : Uint32{SDL_RENDERER_ACCELERATED} | vsync;
            renderer_ = SDL_CreateRenderer(window_, index, kind);
        }
        if (!renderer_) {
            error = std::string("cannot create a renderer: ") + SDL_GetError();
            return false;
        }
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0) rendererName_ = info.name;
        Log::Info("renderer: " + rendererName_ + " (" + rendererChoice_ + ")");
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        UpdateScreenSize();

        IMG_Init(IMG_INIT_PNG);
        fonts_ = std::make_unique<FontLibrary>();
        if (fonts_->ok()) {
            FontMetrics::Install(std::make_unique<TtfFontMetrics>(*fonts_));
            installedMetrics_ = true;
        } else {
            Log::Error("text will not be drawn: " + fonts_->error());
        }
        textures_ = std::make_unique<TextureCache>(renderer_, rendererName_ == "software");
        text_ = std::make_unique<TextTextures>(renderer_, *fonts_);
        frameRenderer_ = std::make_unique<FrameRenderer>(renderer_, *textures_, *text_);
        frameRenderer_->SetCaching(o.keepStillPictures && (info.flags & SDL_RENDERER_TARGETTEXTURE));
        frameRenderer_->SetCopies(rendererName_ == "software");
        frameRenderer_->SetSoftwareTriangles(rendererName_ == "software");
        frameRenderer_->SetStretchCache(o.keepStretchedCopies);

        if (o.audio) {
            std::string note;
            std::unique_ptr<MixerAudioDevice> device = MixerAudioDevice::Open(note);
            // On the silent driver the mixer would make every sound only to play it to nobody; the null
            // device keeps the same timing (the sources keep it) and no sound is ever made.
            if (device && device->driver() == "dummy") {
                device.reset();
                note = (note.empty() ? "no sound device" : note) + "; no sounds are made";
            }
            if (device) {
                AudioDevice::Install(std::move(device));
                audio_ = true;
            }
            if (!note.empty()) Log::Debug("audio: " + note);
        }
        return true;
    }

    void Attach(Engine& engine) override {
        // The frame-time overlay can start shown ("frame_overlay = 1", or MERGEFRONT_FRAME_OVERLAY=1).
        showOverlay_ = Settings::Get("frame_overlay", "0") == "1";
        // By serial, not address: an engine made after a restart often takes the place of the one before.
        if (systemId_ && engineSerial_ == engine.serial()) return;
        engineSerial_ = engine.serial();
        // A new engine starts from the default screen; it is this window's size.
        UpdateScreenSize();
        systemId_ = engine.AddSystem(EnginePhase::Draw, [this] { DrawFrame(); });
    }

    bool PumpEvents() override {
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    open = false;
                    break;
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET:
                    frameRenderer_->InvalidateCaches();
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_RESIZED)
                        UpdateScreenSize();
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                    NoteAttention(e.window.event);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    if (e.button.which == SDL_TOUCH_MOUSEID) break;
                    const Vector2 p =
                        FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    if (e.type == SDL_MOUSEBUTTONDOWN)
                        Input::PressPointer(p, MapButton(e.button.button));
                    else
                        Input::ReleasePointer(p, MapButton(e.button.button));
                    break;
                }
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID)
                        Input::MovePointer(
                            FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION: {
                    const Vector2 p = FromOutput(e.tfinger.x * static_cast<float>(outputWidth_),
                                                 e.tfinger.y * static_cast<float>(outputHeight_));
                    const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERUP);
                    if (e.type == SDL_FINGERDOWN)
                        Input::PressPointer(p, PointerButton::Left, id);
                    else if (e.type == SDL_FINGERUP)
                        Input::ReleasePointer(p, PointerButton::Left, id);
                    else
                        Input::MovePointer(p, id);
                    break;
                }
                case SDL_KEYDOWN:
                    if (e.key.repeat) break;
                    if (e.key.keysym.sym == SDLK_F3) showOverlay_ = !showOverlay_;
                    FeedSdlKey(e.key.keysym.sym, true);
                    break;
                case SDL_KEYUP:
                    FeedSdlKey(e.key.keysym.sym, false);
                    break;
                case SDL_CONTROLLERDEVICEADDED:
                case SDL_CONTROLLERDEVICEREMOVED:
                case SDL_CONTROLLERBUTTONDOWN:
                case SDL_CONTROLLERBUTTONUP:
                case SDL_CONTROLLERAXISMOTION:
                    HandlePadEvent(e);
                    break;
                case SDL_DROPFILE:
                    if (e.drop.file) Input::DropFile(e.drop.file);
                    SDL_free(e.drop.file);
                    break;
                default:
                    break;
            }
        }
        // Every time, not only on a move: the frame's size arrives without a window event.
        place_->Update();
        return open;
    }

    void RequestScreenshot(std::filesystem::path file) override {
        screenshot_ = std::move(file);
        screenshotError_.clear();
        pending_ = true;
    }
    bool screenshotPending() const override { return pending_; }
    const std::string& screenshotError() const override { return screenshotError_; }
    std::string rendererName() const override { return rendererName_; }
    std::optional<PixelRect> windowPlace() const override { return place_->place(); }

    void Finish() override {
        // Reading a pixel back cannot complete before everything before it has been drawn.
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
    const BackendStats& stats() const override { return stats_; }

private:
    void UpdateScreenSize() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w < 1 || h < 1) return;
        outputWidth_ = w;
        outputHeight_ = h;
        area_ = FitScreenArea(w, h, options_.widestAspect, options_.tallestAspect);
        if (area_.width != Screen::width() || area_.height != Screen::height())
            Screen::SetResolution(area_.width, area_.height);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        scaleX_ = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
        scaleY_ = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f;
    }

    // Window points (top-left origin) to screen pixels (the game's area, bottom-left origin).
    Vector2 FromWindow(float x, float y) const { return FromOutput(x * scaleX_, y * scaleY_); }
    // Window pixels (top-left origin) to screen pixels. Beside a column the pointer is off the screen, where
    // nothing of the game is hit.
    Vector2 FromOutput(float x, float y) const {
        return {x - static_cast<float>(area_.x),
                static_cast<float>(area_.height) - (y - static_cast<float>(area_.y))};
    }

    bool Framed() const { return area_.width < outputWidth_ || area_.height < outputHeight_; }

    // The window outside the game's area, in the frame's colour; drawn last, over whatever reached it.
    void FillFrame() {
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, kFrameColor.r, kFrameColor.g, kFrameColor.b, kFrameColor.a);
        const SDL_Rect sides[] = {
            {0, 0, area_.x, outputHeight_},
            {area_.x + area_.width, 0, outputWidth_ - area_.x - area_.width, outputHeight_},
            {0, 0, outputWidth_, area_.y},
            {0, area_.y + area_.height, outputWidth_, outputHeight_ - area_.y - area_.height}};
        for (const SDL_Rect& r : sides)
            if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
    }

    int FingerId(SDL_FingerID finger, bool lifting) {
        auto it = fingers_.find(finger);
        int id;
        if (it == fingers_.end()) {
            id = nextFinger_++;
            fingers_[finger] = id;
        } else {
            id = it->second;
        }
        if (lifting) fingers_.erase(finger);
        return id;
    }

    // The window follows the game's request; the new size arrives as a window event.
    void ApplyFullScreen() {
        if (options_.hidden || Screen::fullScreen() == fullScreen_) return;
        fullScreen_ = Screen::fullScreen();
        // SDL's full screen asks the window manager; with none, nobody answers, SDL takes the window for as
        // large as the display anyway, and the game is drawn for that in a window that stayed as it was.
        if (coveringDisplay_ || (fullScreen_ && !HasWindowManager(window_))) {
            CoverDisplay(fullScreen_);
            return;
        }
        if (SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            Log::Warning(std::string("the window cannot change to or from full screen: ") + SDL_GetError());
        // Where the window manager has gone meanwhile, nothing gives the window its size back: SDL would go on
        // taking it for as large as the display. Under one, this is the size it gets back anyway.
        if (!fullScreen_)
            if (const auto place = place_->place()) SDL_SetWindowSize(window_, place->width, place->height);
    }

    // Full screen where no window manager draws frames: the window moved over the whole of its display, and
    // back to where it was.
    void CoverDisplay(bool cover) {
        coveringDisplay_ = cover;
        place_->SetCoveringDisplay(cover);
        if (cover) {
            SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
            SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
            SDL_Rect display{};
            if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) return;
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        } else {
            SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
    }

    // Focus and minimising as the game sees them (Application::hasFocus, minimised).
    static void NoteAttention(Uint8 event) {
        if (event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocus(true);
        if (event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocus(false);
        if (event == SDL_WINDOWEVENT_MINIMIZED) Application::SetMinimised(true);
        if (event == SDL_WINDOWEVENT_RESTORED || event == SDL_WINDOWEVENT_MAXIMIZED || event == SDL_WINDOWEVENT_SHOWN)
            Application::SetMinimised(false);
    }

    void DrawFrame() {
        ApplyFullScreen();
        if (options_.drawOnlyScreenshots && !pending_) return;
        // Nobody sees a minimised window: drawing it would only spend the player's battery (a screenshot
        // asked for still draws).
        if (Application::minimised() && !pending_) return;
        const auto start = Clock::now();
        const std::int64_t frame = Time::frameCount();
        // The frame renderer draws in the viewport: the game's area of the window.
        const SDL_Rect area{area_.x, area_.y, area_.width, area_.height};
        SDL_RenderSetViewport(renderer_, &area);
        frameRenderer_->Draw(frame, stats_);
        stats_.keptSprites = frameRenderer_->cachedSprites();
        if (showOverlay_) DrawOverlay(start);
        frameRenderer_->Flush();
        if (Framed()) FillFrame();
        SDL_RenderSetViewport(renderer_, nullptr);
        stats_.renderMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (frame % 120 == 0) {
            textures_->Evict(frame, 600);
            text_->Evict(frame, 240);
        }
        if (pending_) SaveScreenshot();
        SDL_RenderPresent(renderer_);
    }

    void DrawOverlay(Clock::time_point now) {
        if (lastFrame_.time_since_epoch().count() != 0) {
            const double ms = std::chrono::duration<double, std::milli>(now - lastFrame_).count();
            frameTimes_.push_back(ms);
            if (frameTimes_.size() > 60) frameTimes_.erase(frameTimes_.begin());
        }
        lastFrame_ = now;
        if (Time::frameCount() % 15 == 0 || overlayText_.empty()) {
            double sum = 0, worst = 0;
            for (double t : frameTimes_) {
                sum += t;
                worst = std::max(worst, t);
            }
            const double mean = frameTimes_.empty() ? 0 : sum / static_cast<double>(frameTimes_.size());
            char first[96], second[128];
            std::snprintf(first, sizeof first, "%.1f ms  %.0f fps  worst %.1f ms", mean,
                          mean > 0 ? 1000.0 / mean : 0.0, worst);
            std::snprintf(second, sizeof second, "draw %.2f ms  %d calls  %d kept  %s", stats_.renderMs,
                          stats_.drawCalls, stats_.keptSprites, rendererName_.c_str());
            overlayText_ = first;
            overlayDetail_ = second;
        }
        frameRenderer_->Flush();
        SDL_RenderSetClipRect(renderer_, nullptr);
        const int size = std::max(12, std::min(Screen::height() / 60, Screen::width() / 28));
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 150);
        const SDL_Rect band{0, 0, Screen::width(), size * 3 + 12};
        SDL_RenderFillRect(renderer_, &band);
        frameRenderer_->DrawScreenText(overlayText_, 8, 4, size, SDL_Color{255, 255, 160, 255});
        frameRenderer_->DrawScreenText(overlayDetail_, 8, 6 + static_cast<float>(size) * 1.4f, size,
                                       SDL_Color{220, 230, 255, 255});
    }

    void SaveScreenshot() {
        pending_ = false;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        std::vector<Uint8> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
            screenshotError_ = std::string("cannot read the frame back: ") + SDL_GetError();
            return;
        }
        // The frame is opaque, whatever the renderer left in the alpha channel.
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255;
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        if (!s) {
            screenshotError_ = std::string("cannot make an image of the frame: ") + SDL_GetError();
            return;
        }
        if (IMG_SavePNG(s, screenshot_.string().c_str()) != 0)
            screenshotError_ = "cannot write '" + screenshot_.string() + "': " + IMG_GetError();
        SDL_FreeSurface(s);
    }

    BackendOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    std::string rendererChoice_;  // why this renderer, for the log
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextTextures> text_;
    std::unique_ptr<FrameRenderer> frameRenderer_;
    bool installedMetrics_ = false;
    bool audio_ = false;
    std::uint64_t engineSerial_ = 0;  // the engine drawn for (Engine::serial)
    int systemId_ = 0;
    float scaleX_ = 1, scaleY_ = 1;           // window pixels per window point
    int outputWidth_ = 0, outputHeight_ = 0;  // the window in pixels
    PixelRect area_;                          // the game's part of it (FitScreenArea)
    std::unique_ptr<SdlWindowPlace> place_;
    std::unordered_map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
    bool showOverlay_ = false;
    bool fullScreen_ = false;  // what the window was last set to
    bool coveringDisplay_ = false;  // full screen by covering the display (CoverDisplay)
    PixelRect windowed_;            // where the window was before it covered the display
    Clock::time_point lastFrame_{};
    std::vector<double> frameTimes_;
    std::string overlayText_, overlayDetail_;
    BackendStats stats_;
    std::filesystem::path screenshot_;
    std::string screenshotError_;
    bool pending_ = false;
};
}  // namespace

std::unique_ptr<Backend> host::CreateSdlBackend(const BackendOptions& options, std::string& error) {
    auto backend = std::make_unique<SdlBackend>();
    if (!backend->Init(options, error)) return nullptr;
    return backend;
}

bool host::ShowErrorMessage(const std::string& title, const std::string& message) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace engine
