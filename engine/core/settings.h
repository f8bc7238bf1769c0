#pragma once

#include <optional>
#include <string>

namespace engine {

// Deployment settings (server addresses, the desktop host's clock source): `key = value` lines in
// "settings.conf" in the persistent data folder, each overridable by the environment variable
// MERGEFRONT_<KEY> (key upper-cased, dots and dashes as underscores). Read on first use.
class Settings {
public:
    static std::optional<std::string> Get(const std::string& key);
    static std::string Get(const std::string& key, const std::string& fallback);
    // Overrides a setting until the process state is reset (tests).
    static void Set(const std::string& key, const std::string& value);
    // Overrides a setting for the whole run, restarts of the game included, as the command line does: like
    // the data folder, the run's options lie outside the game. Set's overrides come before these.
    static void SetForRun(const std::string& key, const std::string& value);
};

}  // namespace engine
