/*
 * Answers configuration queries from one parsed JSON object that is cached together with the
 * file's existence, modification time and size. Each query checks the file again through Config,
 * which reparses only when one of these differs or the caller forces it. Text can force a reload;
 * the single-value queries go through Member, which never does.
 */
#include "game/desktop/remote_config_file.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/file_reader.h"
#include "engine/core/log.h"
#include "game/core/run_local.h"

namespace Desktop {
namespace {
namespace fs = std::filesystem;

nlohmann::json Defaults() {
    return {{"is_debug_mode", 0},
            {"is_bigbrick", 0},
            {"is_automove", 0},
            {"interstial", {{"interval", 60}, {"interval_enable", 1}}}};
}

struct Loaded {
    bool valid = false;  // `config` reflects the file state below
    bool exists = false;
    fs::file_time_type modified{};
    std::uintmax_t size = 0;
    nlohmann::json config;
};

Loaded& State() {
    static Core::RunLocal<Loaded> state;
    return *state;
}

// The reference points into the cached state, so a later call that reloads changes what it refers
// to; the callers here copy their result out at once.
const nlohmann::json& Config(bool force) {
    Loaded& s = State();
    const fs::path path = engine::Application::persistentDataPath() / RemoteConfigFile::FileName();
    std::error_code ec;
    // Anything at the path is read, so that what is not a file is refused by name rather than ignored.
    const bool exists = fs::exists(path, ec);
    // The error_code overloads report failure through their return value, so a file that vanishes
    // between these calls does not throw.
    const fs::file_time_type modified = exists ? fs::last_write_time(path, ec) : fs::file_time_type{};
    const std::uintmax_t size = exists ? fs::file_size(path, ec) : 0;
    if (!force && s.valid && s.exists == exists && s.modified == modified && s.size == size) return s.config;

    // Recorded before reading, so a file that fails below is not retried or logged again until it
    // changes or a reload is forced.
    s = Loaded{true, exists, modified, size, Defaults()};
    if (!exists) return s.config;
    const engine::FileRead read = engine::FileReader::Read(path, engine::FileLimit::Settings);
    const std::optional<std::string>& text = read.bytes;
    if (!text) {
        engine::Log::Warning(read.Problem() + "; the remote configuration keeps its defaults");
        return s.config;
    }
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Warning(std::string(RemoteConfigFile::FileName()) +
                             (parsed.is_discarded() ? " is not valid JSON" : " is not a JSON object") +
                             "; using the default configuration");
        return s.config;
    }
    // Replaces the defaults whole, without merging: with {"is_automove":1} in the file,
    // "interstial" is missing.
    s.config = std::move(parsed);
    return s.config;
}

const nlohmann::json* Member(const std::string& key) {
    const nlohmann::json& config = Config(false);
    auto it = config.find(key);
    return it == config.end() ? nullptr : &*it;
}
}  // namespace

std::string RemoteConfigFile::Text(bool force) {
    return Config(force).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool RemoteConfigFile::IsEnabled(const std::string& key) {
    // Goes through IntValue, so 0.5 truncates to 0 and JSON true, not being a number, also counts
    // as disabled.
    return IntValue(key) > 0;
}

int RemoteConfigFile::IntValue(const std::string& key) {
    const nlohmann::json* v = Member(key);
    if (!v || !v->is_number()) return 0;
    const double d = v->get<double>();
    // Clamped because converting an out-of-range double to int is undefined: 3000000000 gives
    // 2147483647.
    if (d >= 2147483647.0) return 2147483647;
    if (d <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(d);
}

std::string RemoteConfigFile::StringValue(const std::string& key) {
    const nlohmann::json* v = Member(key);
    if (!v) return {};
    if (v->is_string()) return v->get<std::string>();
    return v->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Desktop
