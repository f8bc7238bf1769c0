/*
 * Turns the configuration text under ConfigKey into settings, starting from the struct's defaults
 * and replacing only members that pass their range check. Problems are logged and never stop the
 * read.
 */
#include "game/desktop/video_settings.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "game/desktop/remote_config_file.h"

namespace Desktop {
namespace {
void Problem(const std::string& what) {
    engine::Log::Warning(std::string(RemoteConfigFile::FileName()) + ": \"" + VideoSettings::ConfigKey + "\" " + what);
}

// JSON formatting keeps the log short: 600 prints as 600.0, not 600.000000.
std::string Number(double v) {
    return nlohmann::json(v).dump();
}

// The member `key` of `object` into `value` when it is a number from `lowest` to `highest`.
void ReadNumber(const nlohmann::json& object, const char* key, double lowest, double highest, float& value) {
    // `value` is written only on success. With "seconds" at 700 the range 1 to 600 fails, the log
    // names the value, and 5 stays. A JSON true or false is not a number, so it is reported too.
    auto it = object.find(key);
    if (it == object.end()) return;
    if (it->is_number()) {
        const double v = it->get<double>();
        if (v >= lowest && v <= highest) {
            value = static_cast<float>(v);
            return;
        }
    }
    Problem(std::string("member \"") + key + "\" is " + it->dump() + ", not a number from " + Number(lowest) + " to " +
            Number(highest) + "; keeping " + Number(value));
}
}  // namespace

VideoSettings VideoSettings::Read() {
    VideoSettings settings;
    const std::string text = RemoteConfigFile::StringValue(ConfigKey);
    if (text.empty()) return settings;
    // The false turns exceptions off: malformed text gives a discarded value, which fails the
    // object test below.
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object()) {
        Problem("is not a JSON object; the default videos play");
        return settings;
    }
    // Read as a number to share the range check; anything above 0, such as 0.5, means on.
    float enabled = 1;
    ReadNumber(object, "enabled", 0, 1, enabled);
    settings.enabled = enabled > 0;
    ReadNumber(object, "seconds", 1, 600, settings.seconds);
    ReadNumber(object, "load_seconds", 0, 60, settings.loadSeconds);
    return settings;
}

}  // namespace Desktop
