/*
 * Reads a server answer's code and message into an envelope without letting a parser exception
 * out. Each check that fails returns the untouched default envelope, so a bad message never leaves
 * a half-filled result with a valid code.
 */
#include "game/net/api_envelope.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace {
bool FitsInt32(const nlohmann::json& value) {
    // Tested before the signed case because the library counts unsigned numbers as integers too:
    // 18446744073709551615 read as signed would become -1 and pass.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}
}  // namespace

ApiEnvelope ApiEnvelope::Parse(std::string_view text) {
    const ApiEnvelope unreadable;
    // Any failure of the parser, a number beyond a double included, is an unreadable answer.
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        return unreadable;
    }
    if (!root.is_object()) return unreadable;
    ApiEnvelope envelope;
    // A null member counts as an absent one.
    if (auto code = root.find("code"); code != root.end() && !code->is_null()) {
        if (!FitsInt32(*code)) return unreadable;
        envelope.code = code->get<std::int32_t>();
    }
    if (auto msg = root.find("msg"); msg != root.end() && !msg->is_null()) {
        if (!msg->is_string()) return unreadable;
        envelope.msg = msg->get<std::string>();
    }
    // Decided last, once both members have passed; a code of -5 is kept but still counts as
    // success.
    envelope.kind = envelope.code > 0 ? Kind::ServerError : Kind::Success;
    return envelope;
}
