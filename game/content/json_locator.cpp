#include "game/content/json_locator.h"

#include <string>
#include <variant>
#include <vector>

namespace Content {
namespace {

using Step = std::variant<std::string, std::size_t>;

std::vector<Step> Steps(std::string_view path) {
    std::vector<Step> steps;
    std::size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '.') {
            ++i;
        } else if (path[i] == '[') {
            std::size_t index = 0, j = i + 1;
            bool digits = false;
            for (; j < path.size() && path[j] >= '0' && path[j] <= '9'; ++j, digits = true)
                index = index * 10 + static_cast<std::size_t>(path[j] - '0');
            if (!digits || j >= path.size() || path[j] != ']') break;
            steps.emplace_back(index);
            i = j + 1;
        } else {
            const std::size_t end = path.find_first_of(".[", i);
            steps.emplace_back(std::string(path.substr(i, end == std::string_view::npos ? end : end - i)));
            i = end == std::string_view::npos ? path.size() : end;
        }
    }
    return steps;
}

// A cursor over JSON text that skips what it does not look into. It never reads past the end, whatever the
// text holds, and skips nested values without recursion.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    std::size_t pos() const { return pos_; }
    void SetPos(std::size_t pos) { pos_ = pos; }
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Take(char c) {
        SkipSpace();
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }
    void SkipSpace() {
        while (!AtEnd() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    // A string at the cursor, its escapes resolved as far as a key needs (\" and \\ stand for themselves).
    bool String(std::string& out) {
        if (Peek() != '"') return false;
        out.clear();
        for (++pos_; !AtEnd(); ++pos_) {
            char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\\' && pos_ + 1 < text_.size()) c = text_[++pos_];
            out += c;
        }
        return false;
    }
    void SkipValue() {
        SkipSpace();
        int depth = 0;
        std::string ignored;
        do {
            const char c = Peek();
            if (c == '\0') return;
            if (c == '"') {
                if (!String(ignored)) return;
            } else if (c == '{' || c == '[') {
                ++depth;
                ++pos_;
            } else if (c == '}' || c == ']') {
                if (depth == 0) return;  // the end of the enclosing value, not part of this one
                --depth;
                ++pos_;
            } else if (depth == 0 && c == ',') {
                return;
            } else {
                ++pos_;
            }
        } while (depth > 0 ||
                 (Peek() != ',' && Peek() != '}' && Peek() != ']' && !AtEnd() && !IsSpace(Peek())));
    }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Moves the cursor from the start of an object to the value of `key`; false (cursor anywhere) when absent.
bool EnterMember(Scanner& s, const std::string& key) {
    if (!s.Take('{')) return false;
    std::string name;
    while (true) {
        s.SkipSpace();
        if (!s.String(name) || !s.Take(':')) return false;
        s.SkipSpace();
        if (name == key) return true;
        s.SkipValue();
        if (!s.Take(',')) return false;
    }
}

// Moves the cursor from the start of a list to its element `index`.
bool EnterElement(Scanner& s, std::size_t index) {
    if (!s.Take('[')) return false;
    for (std::size_t i = 0;; ++i) {
        s.SkipSpace();
        if (s.Peek() == ']') return false;
        if (i == index) return true;
        s.SkipValue();
        if (!s.Take(',')) return false;
    }
}

}  // namespace

TextPosition PositionOfOffset(std::string_view text, std::size_t offset) {
    TextPosition at;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    }
    return at;
}

TextPosition LocateJsonField(std::string_view text, std::string_view path) {
    Scanner s(text);
    s.SkipSpace();
    std::size_t found = s.pos();
    for (const Step& step : Steps(path)) {
        const bool entered = std::holds_alternative<std::string>(step)
                                 ? EnterMember(s, std::get<std::string>(step))
                                 : EnterElement(s, std::get<std::size_t>(step));
        if (!entered) break;
        found = s.pos();
    }
    return PositionOfOffset(text, found);
}

}  // namespace Content
