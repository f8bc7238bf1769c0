#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The envelope every answer of the game's API server comes in: a JSON object with "code" (0 or absent:
// success; above 0: the server's error code), "msg" (the server's error text) and "data" (the call's
// payload, read by the caller).
struct ApiEnvelope {
    enum class Kind { Success, ServerError, Unreadable };
    Kind kind = Kind::Unreadable;
    std::int32_t code = 0;  // 0 and no text when unreadable
    std::string msg;

    // Unreadable for anything but a JSON object whose "code", when present, is a whole number that a 32-bit
    // integer holds and whose "msg", when present, is text (null counts as absent). A code of 0 or below is a
    // success.
    static ApiEnvelope Parse(std::string_view text);
};
