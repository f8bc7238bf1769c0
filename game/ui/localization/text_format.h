#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Composite formatting of interface texts: "{0}", "{1}", … are replaced by the arguments in decimal or as
// text; "{{" and "}}" are literal braces; a place with no argument stays as it is.
namespace TextFormat {

std::string FormatList(std::string_view pattern, const std::vector<std::string>& args);

inline std::string ToText(const std::string& s) { return s; }
inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const char* s) { return s ? s : ""; }
template <class T>
requires std::is_arithmetic_v<T> std::string ToText(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        std::string s = std::to_string(value);
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    } else {
        return std::to_string(value);
    }
}

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    return FormatList(pattern, {ToText(args)...});
}

}  // namespace TextFormat
