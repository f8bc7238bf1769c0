#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/math/color.h"

namespace engine {

// A CPU image: straight-alpha RGBA8 pixels, row 0 at the top. Textures are assets registered under
// "Textures/" + name; a SpriteAtlas's pixels are the texture of the atlas's name. The backend uploads a
// texture when it first draws it and again whenever `version()` has moved on.
//
// A texture whose pixels can be made again (`SetRedraw`, as the drawn atlases do) may let its CPU copy go
// once the renderer holds its own (`ReleasePixels`): the atlases are then held once, not twice. What is
// kept is which pixels show at all (`IsVisible`); any reader of the pixels themselves has them made again.
class Texture2D : public ScriptableObject {
public:
    // Makes the texture's pixels again, exactly as they were: width × height of them.
    using Redraw = std::function<std::vector<Color32>()>;

    // A transparent texture; sizes below 1 become 1.
    Texture2D(std::string name, int width, int height);
    // A texture of these pixels (transparent, logged, when they are not width × height): no transparent
    // texture's worth of memory made first only to be replaced.
    Texture2D(std::string name, int width, int height, std::vector<Color32> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels; made again first (and held until released again) when they were let go.
    const std::vector<Color32>& pixels() const;
    // Bumped by every change of the pixels (not by letting them go or making them again).
    std::uint64_t version() const { return version_; }

    // Transparent outside the texture.
    Color32 GetPixel(int x, int y) const;
    // Whether the pixel is not fully transparent; false outside the texture. Needs no CPU copy.
    bool IsVisible(int x, int y) const;
    // A change of the pixels: the redraw no longer makes them, so it is dropped.
    void SetPixel(int x, int y, Color32 color);
    // Replaces every pixel; false (nothing changed, logged) when the count is not width × height.
    bool SetPixels(std::vector<Color32> pixels);

    // How the current pixels are made again; set after them (a later change drops it).
    void SetRedraw(Redraw redraw) { redraw_ = std::move(redraw); }
    bool canRedraw() const { return static_cast<bool>(redraw_); }
    // Lets the CPU copy go when the pixels can be made again; false (nothing let go) otherwise.
    bool ReleasePixels();
    bool holdsPixels() const { return !released_; }

    // "Textures/" + name: where Resources keeps the texture of that name.
    static std::string ResourcePath(const std::string& name) { return "Textures/" + name; }
    // The registered texture of that name, or null.
    static Texture2D* Find(const std::string& name);

private:
    void Restore() const;

    int width_, height_;
    // Made again on a read after being let go: a cache of what `redraw_` makes, so const reads may fill it.
    mutable std::vector<Color32> pixels_;
    mutable bool released_ = false;
    // One bit a pixel (set: visible), kept while the pixels are let go.
    std::vector<std::uint64_t> visible_;
    Redraw redraw_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
