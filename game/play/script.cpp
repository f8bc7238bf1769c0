#include "game/play/script.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {
using nlohmann::json;
using Kind = ScriptCommand::Kind;

struct Parsed {
    ScriptCommand command;
    std::string error;
};

// Also within the range of a 64-bit integer: a double beyond it does not convert to one.
bool WholeNumber(const json& v) {
    return v.is_number_integer() || v.is_number_unsigned() ||
           (v.is_number_float() && std::fabs(v.get<double>()) < 9.2e18 &&
            std::floor(v.get<double>()) == v.get<double>());
}

bool Point(const json& v, engine::Vector2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    const double x = v[0].get<double>(), y = v[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

Parsed ParseCommand(const std::string& key, const json& v) {
    Parsed p;
    ScriptCommand& c = p.command;
    auto fail = [&](const std::string& what) {
        p.error = "\"" + key + "\" needs " + what;
        return p;
    };
    if (key == "wait") {
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0) return fail("a number of seconds, 0 or more");
        c.kind = Kind::Wait;
        c.seconds = v.get<double>();
    } else if (key == "frames") {
        if (!WholeNumber(v) || v.get<double>() < 0) return fail("a whole number of frames, 0 or more");
        c.kind = Kind::Frames;
        c.frames = v.get<long long>();
    } else if (key == "drag") {
        if (!v.is_array() || v.size() != 2 || !WholeNumber(v[0]) || !WholeNumber(v[1]) || v[0].get<double>() < 0 ||
            v[1].get<double>() < 0 || v[0].get<double>() > 1000 || v[1].get<double>() > 1000)
            return fail("two board positions, like [0, 4]");
        c.kind = Kind::Drag;
        c.from = v[0].get<int>();
        c.to = v[1].get<int>();
    } else if (key == "press" || key == "move" || key == "release") {
        if (!Point(v, c.point)) return fail("a screen point in pixels, like [540, 960]");
        c.kind = key == "press" ? Kind::Press : key == "move" ? Kind::Move : Kind::Release;
    } else if (key == "click") {
        if (!v.is_string() || v.get<std::string>().empty()) return fail("the name of an interface element");
        c.kind = Kind::Click;
        c.text = v.get<std::string>();
    } else if (key == "clock") {
        if (!WholeNumber(v) || v.get<double>() < 0 || v.get<double>() > 1e12) return fail("Unix seconds, like 1767000000");
        c.kind = Kind::Clock;
        c.clock = v.get<std::int64_t>();
    } else if (key == "screenshot") {
        if (!v.is_string() || v.get<std::string>().empty()) return fail("a file name");
        c.kind = Kind::Screenshot;
        c.text = v.get<std::string>();
    } else if (key == "restart" || key == "dump") {
        if (!v.is_boolean() || !v.get<bool>()) return fail("true");
        c.kind = key == "restart" ? Kind::Restart : Kind::Dump;
    } else {
        p.error = "unknown command \"" + key + "\"";
    }
    return p;
}
}  // namespace

ScriptParse ParseScript(std::istream& in) {
    ScriptParse result;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto fail = [&](const std::string& why) {
            result.error = "line " + std::to_string(line) + ": " + why;
            result.commands.clear();
            return result;
        };
        const json object = json::parse(text, nullptr, false);
        if (object.is_discarded()) return fail("not valid JSON: " + text);
        if (!object.is_object() || object.size() != 1) return fail("needs one object with one command, like {\"wait\": 1}");
        Parsed p = ParseCommand(object.begin().key(), object.begin().value());
        if (!p.error.empty()) return fail(p.error);
        p.command.line = line;
        result.commands.push_back(std::move(p.command));
    }
    return result;
}
