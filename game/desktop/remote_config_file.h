#pragma once

#include <string>

namespace Desktop {

// The desktop host's remote configuration: the JSON object in "remote_config.json" in the data folder,
// re-read when the file changes (or when asked to force). Without the file, or when it is not a JSON
// object, the defaults below stand in; a malformed file is reported once per change in the log.
//
// Defaults: {"interstial":{"interval":60,"interval_enable":1},"is_automove":0,"is_bigbrick":0,
//            "is_debug_mode":0}
class RemoteConfigFile {
public:
    static const char* FileName() { return "remote_config.json"; }
    // The whole configuration as compact JSON text.
    static std::string Text(bool force);
    // Single members, as the host's remote-key queries answer them.
    static bool IsEnabled(const std::string& key);           // an integer member above 0
    static int IntValue(const std::string& key);             // 0 when missing or not a number
    static std::string StringValue(const std::string& key);  // a string member, or another value as JSON
};

}  // namespace Desktop
