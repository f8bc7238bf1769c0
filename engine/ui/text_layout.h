#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/font.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    std::string font;
    FontStyle style = FontStyle::Normal;
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // The largest size from minSize to maxSize at which the text fits the rectangle without breaking a
    // word (else minSize, and the layout says it does not fit).
    bool bestFit = false;
    int minSize = 10, maxSize = 40;

    bool operator==(const TextSettings&) const = default;
};

// One laid-out line: bytes [begin, begin + length) of the text, its width, and where its box starts (left
// edge and top edge, in the rectangle's space, y up).
struct TextLine {
    std::size_t begin = 0, length = 0;
    float width = 0;
    float x = 0, top = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    int fontSize = 0;  // after best fit
    float lineHeight = 0;
    float lineSkip = 0;
    float width = 0;          // of the widest line
    float height = 0;         // of the block of lines
    bool brokeWords = false;  // some word was wider than the rectangle and was broken between characters
    // The text needs more room than the rectangle has: lines below it (drawn outside, or dropped when
    // truncating), or a line wider than it when not wrapping.
    bool overflowed = false;
    // It shows whole and in its box: what every text of the game's own layouts must do.
    bool fits() const { return !brokeWords && !overflowed; }
};

// Lays UTF-8 text out in `rect`: paragraphs at line breaks, words wrapped at spaces (a word wider than the
// rectangle is broken after a path separator where it has one, else between characters), lines that leave the rectangle dropped when truncating (the
// first line always stays), each line aligned horizontally and the block vertically by `alignment`.
TextLayout LayoutText(std::string_view text, const TextSettings& settings, Rect rect,
                      const FontMetrics& metrics = FontMetrics::Current());

// The width of the widest paragraph unwrapped, and the height of the block wrapped at `width`.
float PreferredTextWidth(std::string_view text, const TextSettings& settings,
                         const FontMetrics& metrics = FontMetrics::Current());
float PreferredTextHeight(std::string_view text, const TextSettings& settings, float width,
                          const FontMetrics& metrics = FontMetrics::Current());

}  // namespace engine
