/*
 * Turns a font name, style and size into an open face, and that into line measurements or a drawn
 * texture. FontLibrary picks its folder once, on construction, and opens faces on demand;
 * TtfFontMetrics and TextTextures hold it by reference, so it must outlive both. Each of the three
 * keeps its own cache, in which failures are remembered like successes. TextTextures::Get stamps
 * entries with the caller's frame number and Evict compares against those stamps, so both must be
 * given the same counter.
 */
#include "engine/backend/text_renderer.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {
bool Bold(FontStyle s) {
    return s == FontStyle::Bold || s == FontStyle::BoldAndItalic;
}
bool Italic(FontStyle s) {
    return s == FontStyle::Italic || s == FontStyle::BoldAndItalic;
}
}  // namespace

FontLibrary::FontLibrary() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
        return;
    }
    std::vector<std::filesystem::path> candidates;
    if (const char* env = std::getenv("MERGEFRONT_FONT_DIR")) candidates.emplace_back(env);
    candidates.emplace_back("/usr/share/fonts/truetype/dejavu");
    candidates.emplace_back("/usr/share/fonts/TTF");
    candidates.emplace_back("/usr/share/fonts/dejavu");
    // The first folder holding the regular face wins, the environment's before the system's. Only
    // that face is required, because FileFor falls back to it. The error_code form makes an
    // unreadable folder count as a miss instead of throwing.
    for (const auto& dir : candidates) {
        std::error_code ec;
        if (std::filesystem::exists(dir / "DejaVuSans.ttf", ec)) {
            folder_ = dir;
            ok_ = true;
            return;
        }
    }
    error_ = "no DejaVu Sans font found (install fonts-dejavu-core, or set MERGEFRONT_FONT_DIR)";
}

FontLibrary::~FontLibrary() {
    // Faces are closed before TTF_Quit, since they need the library running. Failed opens are
    // stored as null, hence the test.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    if (TTF_WasInit()) TTF_Quit();
}

std::filesystem::path FontLibrary::FileFor(std::string_view font, FontStyle style) const {
    // Name and style add up: the name "Bold" with an italic style gives the bold oblique face. An
    // unknown name counts as regular.
    const bool bold = Bold(style) || font == "Bold";
    const bool italic = Italic(style) || font == "Italic";
    const char* file = bold && italic ? "DejaVuSans-BoldOblique.ttf"
                       : bold         ? "DejaVuSans-Bold.ttf"
                       : italic       ? "DejaVuSans-Oblique.ttf"
                                      : "DejaVuSans.ttf";
    std::error_code ec;
    const std::filesystem::path path = folder_ / file;
    return std::filesystem::exists(path, ec) ? path : folder_ / "DejaVuSans.ttf";
}

TTF_Font* FontLibrary::Get(std::string_view font, FontStyle style, int pixelSize, int outline) {
    if (!ok_) return nullptr;
    const std::string file = FileFor(font, style).string();
    // Keyed by the resolved file, so the name "Bold" and the bold style share one face. The
    // outline belongs in the key because it is set on the font object itself.
    const auto key = std::make_tuple(file, pixelSize, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        Log::Error("font '" + file + "': " + TTF_GetError());
    } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    // A null is stored too, so a face that will not open is logged once and not tried again.
    fonts_.emplace(key, f);
    return f;
}

float TtfFontMetrics::Width(std::string_view text, const std::string& font, FontStyle style,
                            float size) const {
    if (text.empty()) return 0;
    std::string key;
    key.reserve(font.size() + text.size() + 3);
    key.append(font).push_back('\x1f');
    key.push_back(static_cast<char>('0' + static_cast<int>(style)));
    key.append(text);
    auto it = widths_.find(key);
    float w = 0;
    if (it != widths_.end()) {
        w = it->second;
    } else {
        TTF_Font* f = fonts_.Get(font, style, kReference);
        int px = 0, py = 0;
        const std::string copy(text);
        // The fallback is also measured at kReference, so either result can be cached and scaled
        // alike.
        if (f && TTF_SizeUTF8(f, copy.c_str(), &px, &py) == 0)
            w = static_cast<float>(px);
        else
            w = ApproximateFontMetrics().Width(text, font, style, static_cast<float>(kReference));
        if (widths_.size() > 4096) widths_.clear();  // counters and timers would grow it without end
        widths_.emplace(std::move(key), w);
    }
    return w * size / static_cast<float>(kReference);
}

float TtfFontMetrics::LineHeight(const std::string& font, FontStyle style, float size) const {
    TTF_Font* f = fonts_.Get(font, style, kReference);
    return f ? static_cast<float>(TTF_FontHeight(f)) * size / kReference : size * 1.17f;
}

float TtfFontMetrics::LineSkip(const std::string& font, FontStyle style, float size) const {
    TTF_Font* f = fonts_.Get(font, style, kReference);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) * size / kReference : size * 1.17f;
}

TextTextures::~TextTextures() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

const TextTextures::Entry* TextTextures::Get(std::string_view text, std::string_view font, FontStyle style,
                                             int pixelSize, int outline, std::int64_t frame) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    key_.clear();
    // Separators keep size 12 with outline 3 apart from size 1 with outline 23. The buffer is a
    // member so that its capacity is reused from call to call.
    key_.append(font).push_back('\x1f');
    key_.append(std::to_string(static_cast<int>(style))).push_back('\x1f');
    key_.append(std::to_string(pixelSize)).push_back('\x1f');
    key_.append(std::to_string(outline)).push_back('\x1f');
    key_.append(text);
    auto it = entries_.find(key_);
    if (it != entries_.end()) {
        it->second.lastUsed = frame;
        return it->second.texture ? &it->second : nullptr;
    }
    Entry e;
    e.lastUsed = frame;
    if (TTF_Font* f = fonts_.Get(font, style, pixelSize, outline)) {
        const std::string copy(text);
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, copy.c_str(), SDL_Color{255, 255, 255, 255})) {
            e.texture = SDL_CreateTextureFromSurface(renderer_, s);
            e.width = s->w;
            e.height = s->h;
            SDL_FreeSurface(s);
            if (e.texture) {
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
            }
        }
    }
    // A failed render is kept as a null texture and is not retried while callers go on asking for
    // it. The returned pointer holds until Evict erases the entry, as later insertions do not move
    // map elements.
    auto [pos, inserted] = entries_.emplace(key_, e);
    return pos->second.texture ? &pos->second : nullptr;
}

void TextTextures::Evict(std::int64_t frame, std::int64_t frames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With a limit of 60 at frame 130, an entry last used at 70 stays and one from 69 goes.
        if (frame - it->second.lastUsed > frames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
