#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/process_state.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// In hundredths; 0 (the reset value) is 100.
ProcessLocal<int> scalePercent;

int Scaled(int size) {
    const float scale = Text::sizeScale();
    return scale == 1 ? size : static_cast<int>(std::lround(static_cast<float>(size) * scale));
}
}  // namespace

float Text::sizeScale() { return *scalePercent == 0 ? 1.0f : static_cast<float>(*scalePercent) / 100.0f; }
void Text::SetSizeScale(float scale) { *scalePercent = std::max(1, static_cast<int>(std::lround(scale * 100))); }

TextSettings Text::settings() const {
    TextSettings s;
    s.font = font;
    s.style = fontStyle;
    s.fontSize = Scaled(fontSize);
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.bestFit = resizeTextForBestFit;
    // A larger text size grows each text as far as its rectangle allows and never below the size it was
    // laid out for: a label that was made to fit still fits, one with room to spare gets the whole step.
    // A text that already shrinks to fit keeps its own floor, so it can shrink as far as at 100 %.
    s.minSize = std::min(resizeTextMinSize, Scaled(resizeTextMinSize));
    s.maxSize = Scaled(resizeTextMaxSize);
    if (!resizeTextForBestFit && sizeScale() > 1) {
        s.bestFit = true;
        s.minSize = fontSize;
        s.maxSize = s.fontSize;
    }
    return s;
}

// The reference points at the cached layout, whose contents change when a later call finds
// different inputs.
const TextLayout& Text::layout() const {
    const Rect r = rectTransform().rect();
    TextSettings s = settings();
    if (!hasLayout_ || layoutRect_ != r || layoutText_ != text || !(layoutSettings_ == s)) {
        layout_ = LayoutText(text, s, r);
        layoutText_ = text;
        layoutSettings_ = std::move(s);
        layoutRect_ = r;
        hasLayout_ = true;
    }
    return layout_;
}

float Text::preferredWidth() const {
    return std::ceil(PreferredTextWidth(text, settings()));
}

// Wrapping uses the current width, so the width has to be set before this is asked.
float Text::preferredHeight() const {
    return std::ceil(PreferredTextHeight(text, settings(), rectTransform().rect().width));
}

}  // namespace engine
