/*
 * Keeps preferences in memory as typed values and turns them into lines of text and back. Every
 * access goes through S(), which reads the file on first use and again after a process reset.
 * Setters and deletions change only the map and mark it dirty; Save writes the whole map out. Each
 * line holds a type letter, the key and the value, separated by tabs, with both texts escaped.
 */
#include "engine/core/player_prefs.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <variant>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/file_reader.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    bool loaded = false;
    // Cleared only by a successful write or a fresh load, so after a failed save SaveIfChanged
    // tries again.
    bool dirty = false;
    // The file was not one the game can read (a FIFO, a device, far too large): it is left as it is.
    bool refused = false;
    std::map<std::string, Value> values;
};

std::filesystem::path FilePath() { return Application::persistentDataPath() / "prefs.txt"; }

// A raw tab or line break in a key or value would split its line when read back. The backslash is
// doubled so that a backslash followed by "t" in the original text does not come back as a tab.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

// Reverses Escape. An unknown escape yields the character after the backslash, which is also how a
// doubled backslash becomes one; a lone backslash at the end is kept.
std::string Unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char n = s[++i];
        out += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
    }
    return out;
}

// For a line of "i", tab, "coins", tab, "5", the tabs are at 1 and 7, so the key is the five
// characters from 2 and the value is the rest. When a key occurs twice, the later line wins.
void Parse(Store& store, const std::string& text) {
    std::size_t lineNo = 0, pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (line.empty()) continue;
        std::size_t t1 = line.find('\t');
        std::size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        if (t1 != 1 || t2 == std::string_view::npos) {
            Log::Warning("prefs.txt line " + std::to_string(lineNo) + " is malformed and was skipped");
            continue;
        }
        std::string key = Unescape(line.substr(2, t2 - 2));
        std::string raw = Unescape(line.substr(t2 + 1));
        char type = line[0];
        if (type == 'i') {
            int v = 0;
            auto [p, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), v);
            // The number must fill the whole field: "12x" or a value too large for int leaves the
            // key unset.
            if (ec == std::errc{} && p == raw.data() + raw.size()) store.values[key] = v;
        } else if (type == 'f') {
            char* endp = nullptr;
            float v = std::strtof(raw.c_str(), &endp);
            if (endp && *endp == '\0' && !raw.empty()) store.values[key] = v;
        } else if (type == 's') {
            store.values[key] = raw;
        }
    }
}

Store& S() {
    static Store store;
    if (!store.loaded) {
        // Set before the file is read, so a call that comes back here during the load gets the
        // store instead of starting another load.
        store.loaded = true;
        store.values.clear();
        store.dirty = false;
        const FileRead read = FileReader::Read(FilePath(), FileLimit::Preferences);
        // A missing file is not a refusal: the store starts empty and can be saved.
        store.refused = !read.refusal.empty();
        // A refused file is left as it is: the preferences start from their defaults and are not saved.
        if (read.bytes) Parse(store, *read.bytes);
        ProcessState::OnReset([] {
            Store& s = store;
            // Must come before `loaded` is cleared, because Save goes through S(), which would
            // otherwise reload the file and lose the unsaved changes.
            if (s.dirty) PlayerPrefs::Save();
            s.loaded = false;
            s.values.clear();
        });
    }
    return store;
}

template <class T>
T Get(const std::string& key, T fallback) {
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

void Put(const std::string& key, Value v) {
    Store& s = S();
    s.values[key] = std::move(v);
    s.dirty = true;
}
}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) { return S().values.count(key) > 0; }
void PlayerPrefs::DeleteKey(const std::string& key) {
    // Deleting a key that is not there leaves the store clean and causes no write.
    if (S().values.erase(key) > 0) S().dirty = true;
}
void PlayerPrefs::DeleteAll() {
    S().values.clear();
    S().dirty = true;
}

int PlayerPrefs::GetInt(const std::string& key, int d) { return Get<int>(key, d); }
void PlayerPrefs::SetInt(const std::string& key, int v) { Put(key, v); }
float PlayerPrefs::GetFloat(const std::string& key, float d) { return Get<float>(key, d); }
void PlayerPrefs::SetFloat(const std::string& key, float v) { Put(key, v); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) { return Get<std::string>(key, d); }
void PlayerPrefs::SetString(const std::string& key, const std::string& v) { Put(key, v); }

// Writes whether or not anything changed. The map is sorted by key, so equal contents give equal
// text.
void PlayerPrefs::Save() {
    Store& s = S();
    if (s.refused) return;
    std::string text;
    for (const auto& [key, value] : s.values) {
        char type = 's';
        std::string raw;
        if (const int* i = std::get_if<int>(&value)) {
            type = 'i';
            raw = std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            type = 'f';
            char buf[32];
            // Without a precision, to_chars writes the shortest text that reads back as the same
            // float, so 0.1f becomes "0.1".
            auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *f);
            raw.assign(buf, p);
        } else {
            raw = std::get<std::string>(value);
        }
        text += type;
        text += '\t';
        text += Escape(key);
        text += '\t';
        text += Escape(raw);
        text += '\n';
    }
    std::string error;
    if (AtomicFile::Write(FilePath(), text, &error, /*ownerOnly=*/true)) {
        s.dirty = false;
    } else {
        Log::Error("the preferences could not be saved: " + error);
    }
}

void PlayerPrefs::SaveIfChanged() {
    if (S().dirty) Save();
}

}  // namespace engine
