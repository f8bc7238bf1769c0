#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/ui/font.h"

namespace engine {

// The fonts the backend draws with: DejaVu Sans (regular, bold, oblique) from the system's font folder.
// Font names: "" or "Regular", "Bold", "Italic"; a bold or italic style picks that face.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // The face at a pixel size (and outline thickness in pixels); null when the font is missing.
    TTF_Font* Get(std::string_view font, FontStyle style, int pixelSize, int outline = 0);

    // The folder the faces were found in, or empty.
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path FileFor(std::string_view font, FontStyle style) const;
    bool ok_ = false;
    std::string error_;
    std::filesystem::path folder_;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;  // file, size, outline
};

// Layout metrics from the real fonts, measured at a reference size and scaled.
class TtfFontMetrics : public FontMetrics {
public:
    explicit TtfFontMetrics(FontLibrary& fonts) : fonts_(fonts) {}
    float Width(std::string_view utf8, const std::string& font, FontStyle style, float size) const override;
    float LineHeight(const std::string& font, FontStyle style, float size) const override;
    float LineSkip(const std::string& font, FontStyle style, float size) const override;

private:
    static constexpr int kReference = 64;
    FontLibrary& fonts_;
    mutable std::unordered_map<std::string, float> widths_;  // by font, style and text, at the reference size
};

// Text drawn once into white textures (tinted when drawn) and kept while it is used.
class TextTextures {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
    };

    TextTextures(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextTextures();

    // The texture of one line; null for empty text or a missing font.
    const Entry* Get(std::string_view text, std::string_view font, FontStyle style, int pixelSize,
                     int outline, std::int64_t frame);
    // Frees the textures not used in the last `frames` frames.
    void Evict(std::int64_t frame, std::int64_t frames);
    int count() const { return static_cast<int>(entries_.size()); }

private:
    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;
};

}  // namespace engine
