/*
 * Supplies text measurements through one replaceable metrics object, with a built-in estimate that
 * sums per-character widths, and walks UTF-8 for it. The decoding functions rest on one length
 * function that returns at least 1, so loops over malformed text still end.
 */
#include "engine/ui/font.h"

#include "engine/core/process_state.h"

namespace engine {
namespace {
std::unique_ptr<FontMetrics>& Slot() {
    // Filled on first access, so callers get working metrics even if nothing was installed.
    static ProcessLocal<std::unique_ptr<FontMetrics>> slot;
    if (!*slot) *slot = std::make_unique<ApproximateFontMetrics>();
    return *slot;
}

bool Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

const FontMetrics& FontMetrics::Current() {
    return *Slot();
}

void FontMetrics::Install(std::unique_ptr<FontMetrics> metrics) {
    // The previous metrics object is destroyed here, so a reference obtained earlier from
    // Current() must not be used after this.
    Slot() = metrics ? std::move(metrics) : std::make_unique<ApproximateFontMetrics>();
}

float ApproximateFontMetrics::Width(std::string_view text, const std::string&, FontStyle style,
                                    float size) const {
    // Widths add up in fractions of the font size, without kerning. "Will" gives 0.9 + 3 * 0.28 =
    // 1.74, so 17.4 at size 10, and about 18.8 in bold.
    float em = 0;
    for (std::size_t i = 0; i < text.size(); i += utf8::SequenceLength(text, i)) {
        const char32_t c = utf8::Decode(text, i);
        if (c == U' ')
            em += 0.32f;
        else if (c == U'i' || c == U'l' || c == U'.' || c == U',' || c == U'\'' || c == U'!' || c == U'|')
            em += 0.28f;
        else if (c == U'm' || c == U'w' || c == U'M' || c == U'W')
            em += 0.9f;
        else if (c >= U'A' && c <= U'Z')
            em += 0.7f;
        else if (c >= 0x2E80)
            em += 1.0f;  // CJK and the like are square
        else
            em += 0.58f;
    }
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    return em * size * (bold ? 1.08f : 1.0f);
}

float ApproximateFontMetrics::LineHeight(const std::string&, FontStyle, float size) const {
    return size * 1.17f;
}
float ApproximateFontMetrics::LineSkip(const std::string&, FontStyle, float size) const {
    return size * 1.17f;
}

namespace utf8 {

std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length; 0xE2 starts with 1110, hence 3. A stray
    // continuation byte or an unknown lead counts as 1.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is treated as a broken byte, which keeps the loop
    // below inside the view.
    if (i + n > text.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if (!Continuation(static_cast<unsigned char>(text[i + k]))) return 1;
    return n;
}

char32_t Decode(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t n = SequenceLength(text, i);
    if (n == 1) return c < 0x80 ? char32_t(c) : U'\uFFFD';
    // The lead byte keeps its payload bits and each further byte adds six. E2 82 AC becomes 0x2,
    // then 0x82, then 0x20AC.
    char32_t cp = n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k < n; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return cp;
}

// Broken bytes count as one each, matching the U+FFFD that Decode gives for them.
std::size_t CodePointCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i += SequenceLength(text, i))
        ++n;
    return n;
}

}  // namespace utf8
}  // namespace engine
