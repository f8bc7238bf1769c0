/*
 * Answers a setting from four layers, the first that has the key winning: overrides from Set,
 * overrides from SetForRun, the environment, then settings.conf. S loads the file on first use and
 * registers a reset that empties the file layer and Set's overrides, so the next call after a
 * reset reads the file again. The SetForRun layer lives apart in RunOverrides and survives that
 * reset.
 */
#include "engine/core/settings.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "engine/core/application.h"
#include "engine/core/file_reader.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"

namespace engine {
namespace {
struct SettingsState {
    bool loaded = false;
    std::map<std::string, std::string> file;
    std::map<std::string, std::string> overrides;
};

// The cast to unsigned char matters because isspace is undefined for negative values. Also removes
// the '\r' of Windows line endings.
std::string Trim(std::string s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    while (!s.empty() && !notSpace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && !notSpace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

SettingsState& S() {
    static SettingsState state;
    if (!state.loaded) {
        // Set before the read, so a nested call returns the state as it stands instead of loading
        // again.
        state.loaded = true;
        // Registered at each load, because ResetAll runs a registration once and then drops it.
        ProcessState::OnReset([] {
            state.loaded = false;
            state.file.clear();
            state.overrides.clear();
        });
        const FileRead read =
            FileReader::Read(Application::persistentDataPath() / "settings.conf", FileLimit::Settings);
        if (const auto& text = read.bytes) {
            std::size_t pos = 0, lineNo = 0;
            // For "a=1", end is 3 and pos becomes 4, past the size, which ends the loop. A final
            // newline only adds an empty line, which is skipped.
            while (pos <= text->size()) {
                std::size_t end = text->find('\n', pos);
                if (end == std::string::npos) end = text->size();
                std::string line = Trim(text->substr(pos, end - pos));
                pos = end + 1;
                ++lineNo;
                if (line.empty() || line[0] == '#') continue;
                std::size_t eq = line.find('=');
                if (eq == std::string::npos) {
                    Log::Warning("settings.conf line " + std::to_string(lineNo) + " has no '=' and was skipped");
                    continue;
                }
                // Splits at the first '=', so "k = a=b" stores "a=b" under "k". A later line with
                // the same key wins.
                state.file[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
            }
        }
    }
    return state;
}

// Not process state on purpose: a restart of the game keeps the run's options.
std::map<std::string, std::string>& RunOverrides() {
    static std::map<std::string, std::string> overrides;
    return overrides;
}

// "host.clock-source" becomes MERGEFRONT_HOST_CLOCK_SOURCE. Keys that differ only in case or
// punctuation share one variable.
std::string EnvName(const std::string& key) {
    std::string name = "MERGEFRONT_";
    for (char c : key) name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '_';
    return name;
}
}  // namespace

std::optional<std::string> Settings::Get(const std::string& key) {
    SettingsState& s = S();
    if (auto it = s.overrides.find(key); it != s.overrides.end()) return it->second;
    if (auto it = RunOverrides().find(key); it != RunOverrides().end()) return it->second;
    // A variable set to an empty string still counts and hides the file's value.
    if (const char* env = std::getenv(EnvName(key).c_str())) return std::string(env);
    if (auto it = s.file.find(key); it != s.file.end()) return it->second;
    return std::nullopt;
}

std::string Settings::Get(const std::string& key, const std::string& fallback) { return Get(key).value_or(fallback); }

// Going through S loads the file first and ensures the reset that will clear this override is
// registered.
void Settings::Set(const std::string& key, const std::string& value) { S().overrides[key] = value; }

void Settings::SetForRun(const std::string& key, const std::string& value) {
    RunOverrides()[key] = value;
}

}  // namespace engine
