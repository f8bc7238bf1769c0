/*
 * Every getter here goes through one lookup that fetches the configuration text from the bridge
 * and parses it anew, so nothing is cached and a changed configuration shows at the next call.
 * Text, flags and interval numbers differ just in how they read the member found. Bad input ends
 * in nothing, false or the caller's fallback.
 */
#include "game/platform/config_controller.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "game/platform/platform_bridge.h"

namespace {
std::optional<nlohmann::json> Member(const std::string& key) {
    const std::string text = PlatformBridge::Instance().GetConfigString(false);
    if (text.empty()) return std::nullopt;
    // With exceptions turned off, malformed text yields a discarded value, which the next line
    // turns into nothing.
    nlohmann::json config = nlohmann::json::parse(text, nullptr, false);
    if (config.is_discarded() || !config.is_object()) return std::nullopt;
    auto it = config.find(key);
    if (it == config.end()) return std::nullopt;
    return *it;
}

bool PositiveInt(const std::string& key) {
    auto v = Member(key);
    if (!v) return false;
    // Read as a double: the host's number may be any JSON number, and only an integer type can hold an
    // integer's value as it is.
    if (v->is_number()) return v->get<double>() >= 1.0;
    if (v->is_string()) {
        try {
            // Leading digits are enough, so "2x" counts as 2. Text without a number, or a number
            // too large for int, throws and reads as false.
            return std::stoi(v->get<std::string>()) > 0;
        } catch (...) {
            return false;
        }
    }
    return false;
}

int InterstialValue(const char* member, int fallback) {
    auto v = Member("interstial");
    if (!v || !v->is_object()) return fallback;
    auto it = v->find(member);
    if (it == v->end() || !it->is_number()) return fallback;
    const double value = it->get<double>();  // checked before it becomes an int
    // Converting an out-of-range double to int is undefined, so the range is tested first. The
    // negated form also refuses NaN. A value of 45.9 passes and is cut to 45.
    if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())) return fallback;
    return static_cast<int>(value);
}
}  // namespace

std::optional<std::string> ConfigController::GetTrigger(const std::string& key) {
    auto v = Member(key);
    if (!v) return std::nullopt;
    // The value is serialized again, so a text member keeps its JSON quotes.
    return v->dump();
}

bool ConfigController::IsDebugMode() { return PositiveInt("is_debug_mode"); }
bool ConfigController::IsBigBrickMode() { return PositiveInt("is_bigbrick"); }
bool ConfigController::IsTestMode() { return PositiveInt("is_automove"); }
int ConfigController::GetInterstialInterval() { return InterstialValue("interval", 60); }
int ConfigController::GetInterstialIntervalEnable() { return InterstialValue("interval_enable", 1); }
