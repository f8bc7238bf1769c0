// The envelope of the API server's answers, plain and after unscrambling: bytes from the network.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "game/net/api_envelope.h"
#include "game/net/text_shifter.h"
#include "tools/fuzz/fuzz_support.h"

namespace {
// Checks the rules between an envelope's kind, code and text, then parses the same JSON in a
// second spelling and compares. A broken rule aborts through Require().
void Check(const std::string& text) {
    const ApiEnvelope envelope = ApiEnvelope::Parse(text);
    using Kind = ApiEnvelope::Kind;
    // Each rule reads as "if this kind, then that": other kinds pass by the first half.
    Fuzz::Require(envelope.kind != Kind::ServerError || envelope.code > 0,
                  "a server error has a code above 0");
    Fuzz::Require(envelope.kind != Kind::Success || envelope.code <= 0, "a success has no code above 0");
    Fuzz::Require(envelope.kind != Kind::Unreadable || (envelope.code == 0 && envelope.msg.empty()),
                  "an unreadable answer carries no code and no text");
    // The same JSON written another way is the same envelope.
    const nlohmann::json tree = nlohmann::json::parse(text, nullptr, false);
    // Text that is not JSON cannot be rewritten, so only the rules above apply to it.
    if (tree.is_discarded()) return;
    // Dumping changes spacing, escapes and the order of keys.
    const ApiEnvelope rewritten =
        ApiEnvelope::Parse(tree.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    if (envelope.kind != Kind::Unreadable || rewritten.kind != Kind::Unreadable)
        Fuzz::Require(rewritten.kind == envelope.kind && rewritten.code == envelope.code,
                      "the envelope does not depend on how its JSON is written");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = Fuzz::Text(data, size);
    Check(text);
    // The unscrambler gets the raw input too, so its output meets the same rules.
    Check(TextShifter::eud(text));
    return 0;
}
