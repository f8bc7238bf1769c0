#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace Fuzz {

// The input as text; the readers take any bytes.
inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The readers log what they reject; thousands of inputs a second would only drown the findings.
inline void Quiet() {
    static const bool once = (engine::Log::SetEnabled(false), true);
    (void)once;
}

// A property the reader promises; broken, it is a finding like a crash.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

// The number of lines of a text, as the readers count them (a last line without a line break counts).
inline int LineCount(const std::string& text) {
    int lines = 1;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

}  // namespace Fuzz
