#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

// Text on a canvas, laid out in its rectangle (see LayoutText) and drawn by the backend line by line. The
// font is a name the backend knows ("" is its default, "Bold" its bold face); sizes are in canvas units.
class Text : public Graphic {
public:
    Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }

    std::string text;
    std::string font;
    FontStyle fontStyle = FontStyle::Normal;
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10, resizeTextMaxSize = 40;

    // Every text's sizes (font, best-fit bounds) times this, for the player's text size; a change lays every
    // text out again at its next use. Above 1 a text without best fit grows only as far as its rectangle
    // allows, never below its own size. 1 at start.
    static float sizeScale();
    static void SetSizeScale(float scale);

    // The settings with the size scale applied.
    TextSettings settings() const;
    // The layout for the current text, settings and rectangle; kept until one of them changes.
    const TextLayout& layout() const;

    void PopulateMesh(UIMesh&, Color) const override {}
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    mutable TextLayout layout_;
    mutable std::string layoutText_;
    mutable TextSettings layoutSettings_;
    mutable Rect layoutRect_;
    mutable bool hasLayout_ = false;
};

// A coloured outline around the graphics of its object: around a text's letters, or copies of an image's
// geometry pushed out by `effectDistance` in the four diagonal directions.
class Outline : public UIComponent {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};

    Role uiRole() const override { return Role::Effect; }
};

}  // namespace engine
