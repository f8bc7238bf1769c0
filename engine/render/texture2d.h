#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/math/color.h"

namespace engine {

// A CPU image: straight-alpha RGBA8 pixels, row 0 at the top. Textures are assets registered under
// "Textures/" + name; a SpriteAtlas's pixels are the texture of the atlas's name. The backend uploads a
// texture when it first draws it and again whenever `version()` has moved on.
class Texture2D : public ScriptableObject {
public:
    // A transparent texture; sizes below 1 become 1.
    Texture2D(std::string name, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Color32>& pixels() const { return pixels_; }
    // Bumped by every change of the pixels.
    std::uint64_t version() const { return version_; }

    // Transparent outside the texture.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    // Replaces every pixel; false (nothing changed, logged) when the count is not width × height.
    bool SetPixels(std::vector<Color32> pixels);

    // "Textures/" + name: where Resources keeps the texture of that name.
    static std::string ResourcePath(const std::string& name) { return "Textures/" + name; }
    // The registered texture of that name, or null.
    static Texture2D* Find(const std::string& name);

private:
    int width_, height_;
    std::vector<Color32> pixels_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
