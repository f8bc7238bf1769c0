#pragma once

#include <optional>
#include <string>

// Accessors of the host's remote configuration, a JSON object fetched from the bridge on every call.
class ConfigController {
public:
    // The member `key` of the configuration as JSON text; nothing when the configuration is empty, does not
    // parse, or has no such member.
    static std::optional<std::string> GetTrigger(const std::string& key);

    static bool IsDebugMode();     // "is_debug_mode" > 0
    static bool IsBigBrickMode();  // "is_bigbrick" > 0
    static bool IsTestMode();      // "is_automove" > 0
    static int GetInterstialInterval();        // "interstial"."interval", 60 when missing
    static int GetInterstialIntervalEnable();  // "interstial"."interval_enable", 1 when missing
};
