/*
 * Turns script text into a list of checked commands, or into one error that names the line.
 * ParseScript reads line by line and hands the single key and value of each object to
 * ParseCommand, which picks the command by key and tests the value with the small helpers before
 * converting it. A Parsed carries the outcome back, and the first error ends the parse. Checks
 * that depend on the running game, such as the screen or board size, are left to the run.
 */
#include "game/play/script.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {
using nlohmann::json;
using Kind = ScriptCommand::Kind;

// The command may be used only when `error` is empty; after a failure it can be partly filled.
struct Parsed {
    ScriptCommand command;
    std::string error;
};

// JSON has no NaN or infinity, but it does have 1e300 and -0.5: every number is checked against its range
// before it is converted.
bool NumberIn(const json& v, double low, double high) {
    if (!v.is_number()) return false;
    const double x = v.get<double>();
    return std::isfinite(x) && x >= low && x <= high;
}

// Judges the value, not the spelling: 3.0 passes and 2.5 does not. NumberIn must come first, since
// get<double>() throws on a value that is not a number.
bool WholeNumberIn(const json& v, double low, double high) {
    return NumberIn(v, low, high) && std::floor(v.get<double>()) == v.get<double>();
}

// Whether the point lies on the screen is known only when the game runs; here it is only a point.
bool Point(const json& v, engine::Vector2& out) {
    // The upper limit keeps the casts to float below from overflowing.
    constexpr double kFar = std::numeric_limits<float>::max();
    if (!v.is_array() || v.size() != 2 || !NumberIn(v[0], 0, kFar) || !NumberIn(v[1], 0, kFar)) return false;
    out = {static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>())};
    return true;
}

// Whether the board has the position is known only when the game runs; here it is only a position.
bool BoardPosition(const json& v) {
    // The limit is the largest int, so the later get<int>() cannot overflow.
    return WholeNumberIn(v, 0, std::numeric_limits<int>::max());
}

// One key name, or the names of keys held together (["Left Alt", "Return"]).
bool KeyNames(const json& v, const KeyNameCheck& isKeyName, std::vector<std::string>& out, std::string& unknown) {
    // A single name is wrapped in an array so that the loop handles both forms.
    const json names = v.is_string() ? json::array({v}) : v;
    if (!names.is_array() || names.empty()) return false;
    for (const json& n : names) {
        if (!n.is_string() || n.get<std::string>().empty()) return false;
        out.push_back(n.get<std::string>());
        // Only the first unknown name is kept, and the loop goes on, so a malformed entry further
        // along still fails as a wrong shape: ["Foo", 5] returns false.
        if (isKeyName && !isKeyName(out.back()) && unknown.empty()) unknown = out.back();
    }
    return true;
}

// Each branch checks the value before it converts it, because a JSON value of the wrong type would
// make get() throw. The kind is set only once the value has passed.
Parsed ParseCommand(const std::string& key, const json& v, const KeyNameCheck& isKeyName,
                    const KeyNameCheck& isPadName) {
    Parsed p;
    ScriptCommand& c = p.command;
    auto fail = [&](const std::string& what) {
        p.error = "\"" + key + "\" needs " + what;
        return p;
    };
    if (key == "wait") {
        if (!NumberIn(v, 0, ScriptCommand::MaxWaitSeconds))
            return fail("a number of seconds from 0 to " + std::to_string(ScriptCommand::MaxWaitSeconds));
        c.kind = Kind::Wait;
        c.seconds = v.get<double>();
    } else if (key == "frames") {
        // The range check comes before the conversion to long long, which 1e300 would not fit.
        // 60.0 passes and becomes 60.
        if (!WholeNumberIn(v, 0, static_cast<double>(ScriptCommand::MaxFrames)))
            return fail("a whole number of frames from 0 to " + std::to_string(ScriptCommand::MaxFrames));
        c.kind = Kind::Frames;
        c.frames = v.get<long long>();
    } else if (key == "drag") {
        if (!v.is_array() || v.size() != 2 || !BoardPosition(v[0]) || !BoardPosition(v[1]))
            return fail("two board positions, like [0, 4]");
        c.kind = Kind::Drag;
        c.from = v[0].get<int>();
        c.to = v[1].get<int>();
    } else if (key == "press" || key == "move" || key == "release") {
        if (!Point(v, c.point)) return fail("a screen point in pixels, 0 or more each way, like [540, 960]");
        c.kind = key == "press" ? Kind::Press : key == "move" ? Kind::Move : Kind::Release;
    } else if (key == "click") {
        if (!v.is_string() || v.get<std::string>().empty()) return fail("the name of an interface element");
        c.kind = Kind::Click;
        c.text = v.get<std::string>();
    } else if (key == "key") {
        std::string unknown;
        if (!KeyNames(v, isKeyName, c.keys, unknown))
            return fail("a key name, like \"Escape\", or key names held together, like [\"Left Alt\", \"Return\"]");
        // The shape was right but a name is not known, so the message names the culprit instead of
        // describing the expected form.
        if (!unknown.empty()) {
            p.error = "\"" + unknown + "\" is not a key name (names as SDL gives them: \"Escape\", \"Space\", \"P\", \"F11\")";
            return p;
        }
        c.kind = Kind::Key;
    } else if (key == "pad") {
        if (!v.is_string() || v.get<std::string>().empty()) return fail("a controller button name, like \"a\"");
        if (isPadName && !isPadName(v.get<std::string>())) {
            p.error = "\"" + v.get<std::string>() +
                      "\" is not a controller button (names as SDL gives them: \"a\", \"b\", \"start\", \"dpup\")";
            return p;
        }
        c.kind = Kind::Pad;
        c.text = v.get<std::string>();
    } else if (key == "clock") {
        if (!WholeNumberIn(v, 0, static_cast<double>(ScriptCommand::MaxClock)))
            return fail("Unix seconds from 0 to " + std::to_string(ScriptCommand::MaxClock) +
                        ", like 1767000000");
        c.kind = Kind::Clock;
        c.clock = v.get<std::int64_t>();
    } else if (key == "screenshot") {
        if (!v.is_string() || v.get<std::string>().empty()) return fail("a file name");
        c.kind = Kind::Screenshot;
        c.text = v.get<std::string>();
    } else if (key == "restart" || key == "dump") {
        // These commands have no argument, so true only fills the value's place. False is an error
        // rather than a way to skip the command.
        if (!v.is_boolean() || !v.get<bool>()) return fail("true");
        c.kind = key == "restart" ? Kind::Restart : Kind::Dump;
    } else {
        // The kind is still its default here, Frames, so only the error tells the caller that
        // nothing was recognised.
        p.error = "unknown command \"" + key + "\"";
    }
    return p;
}
}  // namespace

ScriptParse ParseScript(std::istream& in, const KeyNameCheck& isKeyName, const KeyNameCheck& isPadName) {
    ScriptParse result;
    std::string text;
    // Blank lines are counted too, so the number in an error matches the line in the file.
    for (int line = 1; std::getline(in, text); ++line) {
        // The \r lets blank lines with Windows line endings count as blank.
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Drops the commands already parsed, so a caller never receives the first half of a broken
        // script.
        auto fail = [&](const std::string& why) {
            result.error = "line " + std::to_string(line) + ": " + why;
            result.commands.clear();
            return result;
        };
        // With exceptions turned off by the last argument, bad text comes back as a discarded
        // value, tested next.
        const json object = json::parse(text, nullptr, false);
        if (object.is_discarded()) return fail("not valid JSON: " + text);
        if (!object.is_object() || object.size() != 1) return fail("needs one object with one command, like {\"wait\": 1}");
        Parsed p = ParseCommand(object.begin().key(), object.begin().value(), isKeyName, isPadName);
        if (!p.error.empty()) return fail(p.error);
        // Kept so that a command that parses well but fails during the run can still be traced to
        // its line.
        p.command.line = line;
        result.commands.push_back(std::move(p.command));
    }
    return result;
}
