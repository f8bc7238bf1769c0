#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// What text layout needs to know of a font: how wide a run of text is and how tall a line is, at a size in
// the units the text is laid out in (one unit per point of font size). The backend installs the metrics of
// the fonts it draws with; without a backend an approximation of a proportional sans-serif font stands in,
// so layouts in headless runs and tests are close to the drawn ones but not equal.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Width of a run of UTF-8 text (no line breaks in it).
    virtual float Width(std::string_view utf8, const std::string& font, FontStyle style,
                        float size) const = 0;
    // Height of one line (ascent to descent) and the distance from one line's top to the next one's.
    virtual float LineHeight(const std::string& font, FontStyle style, float size) const = 0;
    virtual float LineSkip(const std::string& font, FontStyle style, float size) const = 0;

    static const FontMetrics& Current();
    // Null goes back to the approximation.
    static void Install(std::unique_ptr<FontMetrics> metrics);
};

// The stand-in metrics: about DejaVu Sans, by character class.
class ApproximateFontMetrics : public FontMetrics {
public:
    float Width(std::string_view utf8, const std::string& font, FontStyle style, float size) const override;
    float LineHeight(const std::string& font, FontStyle style, float size) const override;
    float LineSkip(const std::string& font, FontStyle style, float size) const override;
};

namespace utf8 {
// The byte length of the sequence starting at `text[i]` (1 for a stray or broken byte, so that walking a
// malformed string always moves on).
std::size_t SequenceLength(std::string_view text, std::size_t i);
// Decodes the code point at `text[i]`; U+FFFD for a malformed sequence.
char32_t Decode(std::string_view text, std::size_t i);
std::size_t CodePointCount(std::string_view text);
}  // namespace utf8

}  // namespace engine
