// Play scripts: the parser of the JSON lines that drive a headless run.
#include <cstdint>
#include <sstream>
#include <string>

#include "game/play/script.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = Fuzz::Text(data, size);
    std::istringstream in(text);
    const ScriptParse script = ParseScript(in);
    // Both may be empty, so input that yields neither an error nor a command passes.
    Fuzz::Require(script.error.empty() || script.commands.empty(), "a script with an error runs nothing");
    // Starting from 0 makes 1 the lowest line accepted.
    int previous = 0;
    for (const ScriptCommand& c : script.commands) {
        Fuzz::Require(c.line > previous && c.line <= Fuzz::LineCount(text),
                      "commands keep their lines in order");
        previous = c.line;
    }
    return 0;
}
