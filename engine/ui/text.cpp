/*
 * Passes the component's fields to the layout functions and keeps the last layout together with
 * the inputs it was made from. The preferred sizes bypass that cache and measure on each call.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

TextSettings Text::settings() const {
    TextSettings s;
    s.font = font;
    s.style = fontStyle;
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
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
