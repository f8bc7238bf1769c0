#pragma once

#include <string>

namespace engine {

// The engine's plain preference store: typed values by key in a small text file ("prefs.txt") in the
// persistent data folder. Changes are kept in memory and written (atomically) by Save, which the engine
// also calls at the end of every frame that changed something.
class PlayerPrefs {
public:
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // A value stored under another type reads as the default, as it would in a typed store.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetString(const std::string& key, const std::string& value);

    static void Save();
    static void SaveIfChanged();
};

}  // namespace engine
