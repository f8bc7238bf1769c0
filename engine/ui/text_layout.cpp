/*
 * Turns a string into placed lines of text for a rectangle. LayoutText picks a font size, measures
 * the text through FontMetrics, drops lines that overflow when truncating, then gives each
 * remaining line its x and top. Measure does the work at one size: BreakLines splits at newlines,
 * and a Breaker wraps each paragraph at spaces, cutting inside a word only when the word alone is
 * too wide. Lines are byte ranges into the caller's string, so they are only meaningful together
 * with that same text. The preferred-size functions run the same measuring without placing
 * anything.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
constexpr float kSlack = 0.01f;  // rounding in the metrics must not push a fitting word to the next line

struct Breaker {
    std::string_view text;
    const TextSettings& s;
    const FontMetrics& m;
    float size;
    float maxWidth;
    std::vector<TextLine>& out;
    // Set when a word had to be cut between characters; best fit rejects such a size, while a cut
    // after a separator does not count.
    bool broke = false;

    float Width(std::size_t begin, std::size_t end) const {
        return m.Width(text.substr(begin, end - begin), s.font, s.style, size);
    }
    void Emit(std::size_t begin, std::size_t end) {
        out.push_back({begin, end - begin, Width(begin, end), 0, 0});
    }

    // Breaks [begin, end) into lines no wider than the limit; returns where the last, unfinished piece
    // starts. A path breaks after a separator ('/' or '\\') where it can: only a piece with no separator
    // left to break at is broken between characters, which is a broken word.
    std::size_t BreakWord(std::size_t begin, std::size_t end) {
        std::size_t start = begin;
        std::size_t afterSeparator = begin;
        std::size_t i = begin;
        while (i < end) {
            const std::size_t next = i + utf8::SequenceLength(text, i);
            // The `i > start` test lets a line take at least one character, so a limit of zero
            // still moves forward instead of looping.
            if (i > start && Width(start, next) > maxWidth + kSlack) {
                if (afterSeparator > start) {
                    Emit(start, afterSeparator);
                    // With a limit of five and characters one wide, "ab/cdef" overflows at 'e':
                    // "ab/" is emitted, 'e' is measured again in "cde", and "cdef" is returned as
                    // the unfinished piece.
                    start = afterSeparator;
                    continue;  // the same character again, against the new line
                }
                broke = true;
                Emit(start, i);
                start = i;
            }
            if (text[i] == '/' || text[i] == '\\') afterSeparator = next;
            i = next;
        }
        return start;
    }

    void Paragraph(std::size_t p0, std::size_t p1) {
        const std::size_t before = out.size();
        std::size_t lineBegin = p0, lineEnd = p0;
        bool empty = true;
        std::size_t pos = p0;
        // After an overlong word is split, its tail becomes the current line, so the next word can
        // still join it.
        auto startLine = [&](std::size_t begin, std::size_t wordEnd) {
            lineBegin = begin;
            if (Width(lineBegin, wordEnd) > maxWidth + kSlack) lineBegin = BreakWord(lineBegin, wordEnd);
            lineEnd = wordEnd;
            empty = false;
        };
        while (pos < p1) {
            while (pos < p1 && text[pos] == ' ')
                ++pos;
            const std::size_t wordBegin = pos;
            while (pos < p1 && text[pos] != ' ')
                ++pos;
            const std::size_t wordEnd = pos;
            // Only spaces were left, so they belong to no line and add nothing to its width.
            if (wordBegin == wordEnd) break;
            if (empty) {
                // A paragraph keeps its leading spaces; a wrapped line starts at its first word.
                startLine(out.size() == before ? p0 : wordBegin, wordEnd);
            } else if (Width(lineBegin, wordEnd) <= maxWidth + kSlack) {
                // lineEnd stops at the last word, which keeps the spaces at a wrap out of both
                // lines.
                lineEnd = wordEnd;
            } else {
                Emit(lineBegin, lineEnd);
                startLine(wordBegin, wordEnd);
            }
        }
        if (empty) lineBegin = lineEnd = p0;
        // Runs for an empty paragraph too, so a blank line takes up its height.
        Emit(lineBegin, lineEnd);
    }
};

bool BreakLines(std::string_view text, const TextSettings& s, const FontMetrics& m, float size,
                float maxWidth, std::vector<TextLine>& out) {
    out.clear();
    Breaker b{text, s, m, size, maxWidth, out};
    std::size_t p0 = 0;
    // Empty text gives one empty line, and "a\n" gives two, the second empty.
    for (;;) {
        std::size_t p1 = text.find('\n', p0);
        const bool last = p1 == std::string_view::npos;
        if (last) p1 = text.size();
        std::size_t end = p1;
        if (end > p0 && text[end - 1] == '\r') --end;
        b.Paragraph(p0, end);
        if (last) break;
        p0 = p1 + 1;
    }
    return b.broke;
}

// The last line adds its height, not a skip: three lines of height 10 and skip 12 make 10 + 2 * 12
// = 34.
float BlockHeight(std::size_t lines, float lineHeight, float lineSkip) {
    return lines == 0 ? 0.0f : lineHeight + static_cast<float>(lines - 1) * lineSkip;
}

// Lines and metrics at one size, before placing.
TextLayout Measure(std::string_view text, const TextSettings& s, const FontMetrics& m, int size,
                   float maxWidth) {
    TextLayout l;
    l.fontSize = size;
    const auto fs = static_cast<float>(size);
    l.lineHeight = m.LineHeight(s.font, s.style, fs);
    l.lineSkip = m.LineSkip(s.font, s.style, fs) * s.lineSpacing;
    l.brokeWords = BreakLines(text, s, m, fs, maxWidth, l.lines);
    for (const TextLine& line : l.lines)
        l.width = std::max(l.width, line.width);
    l.height = BlockHeight(l.lines.size(), l.lineHeight, l.lineSkip);
    return l;
}
}  // namespace

TextLayout LayoutText(std::string_view text, const TextSettings& s, Rect rect, const FontMetrics& m) {
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = wrap ? std::max(0.0f, rect.width) : std::numeric_limits<float>::infinity();
    const auto fits = [&](const TextLayout& l) {
        return !l.brokeWords && l.height <= rect.height + kSlack && (wrap || l.width <= rect.width + kSlack);
    };

    TextLayout l;
    if (s.bestFit) {
        // The smallest size is taken without a fit test, so it is the result when nothing fits.
        int lo = std::max(1, std::min(s.minSize, s.maxSize)), hi = std::max(lo, s.maxSize);
        l = Measure(text, s, m, lo, maxWidth);
        // Sizes that fit form a range from the smallest up, so the largest is found by halving.
        while (lo < hi) {
            // Rounds up so the range always shrinks: with lo 10 and hi 11, rounding down would try
            // 10 again and never end.
            const int mid = lo + (hi - lo + 1) / 2;
            TextLayout trial = Measure(text, s, m, mid, maxWidth);
            if (fits(trial)) {
                lo = mid;
                l = std::move(trial);
            } else {
                hi = mid - 1;
            }
        }
        if (l.fontSize != lo) l = Measure(text, s, m, lo, maxWidth);
    } else {
        l = Measure(text, s, m, std::max(1, s.fontSize), maxWidth);
    }

    // Decided before truncation, so it stays true after the excess lines are dropped.
    l.overflowed = l.height > rect.height + kSlack || (!wrap && l.width > rect.width + kSlack);
    if (s.verticalOverflow == VerticalWrapMode::Truncate && l.lines.size() > 1 &&
        l.height > rect.height + kSlack) {
        // The first line stays even if it is taller than the rectangle.
        std::size_t keep = 1;
        while (keep < l.lines.size() &&
               BlockHeight(keep + 1, l.lineHeight, l.lineSkip) <= rect.height + kSlack)
            ++keep;
        l.lines.resize(keep);
        l.width = 0;
        for (const TextLine& line : l.lines)
            l.width = std::max(l.width, line.width);
        l.height = BlockHeight(keep, l.lineHeight, l.lineSkip);
    }

    const int a = static_cast<int>(s.alignment);
    // For example, 5 gives column 2 and row 1: right-aligned, in the middle row.
    const int column = a % 3, row = a / 3;  // TextAnchor runs upper-left .. lower-right
    float top = rect.yMax();
    // y grows upwards: a block 40 high in a rectangle from 0 to 100 has its top at 70 and ends at
    // 30.
    if (row == 1) top = rect.y + rect.height * 0.5f + l.height * 0.5f;
    if (row == 2) top = rect.yMin() + l.height;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        TextLine& line = l.lines[i];
        line.top = top - static_cast<float>(i) * l.lineSkip;
        line.x = column == 0   ? rect.xMin()
                 : column == 1 ? rect.x + (rect.width - line.width) * 0.5f
                               : rect.xMax() - line.width;
    }
    return l;
}

float PreferredTextWidth(std::string_view text, const TextSettings& s, const FontMetrics& m) {
    // Without a width limit only newlines split the text, so this is the widest paragraph at
    // fontSize; the best-fit bounds play no part.
    return Measure(text, s, m, std::max(1, s.fontSize), std::numeric_limits<float>::infinity()).width;
}

float PreferredTextHeight(std::string_view text, const TextSettings& s, float width, const FontMetrics& m) {
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    return Measure(text, s, m, std::max(1, s.fontSize), wrap ? width : std::numeric_limits<float>::infinity())
        .height;
}

}  // namespace engine
