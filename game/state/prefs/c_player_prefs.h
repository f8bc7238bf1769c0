#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/foundation/drovane/date_time.h"

// Typed access to the engine's plain preference store, with the same list and date rules as KVStorage.
// Reads check the key first and answer the caller's default for a missing one.
class CPlayerPrefs {
public:
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Forgets every entry and saves the empty store.
    static void DeleteAll();

    static void SetIntList(const std::string& key, const std::optional<std::vector<int>>& numbers);
    static std::optional<std::vector<int>> GetIntList(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    // Adds to the stored number, or stores `value` when the key is missing.
    static void AddInt(const std::string& key, int value = 1);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetString(const std::string& key, const std::string& value);
    // True only when the stored number is exactly 1; stored as 1 or 0.
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static void SetBool(const std::string& key, bool value);
    static Drovane::DateTime GetDateTime(const std::string& key,
                                         const std::optional<Drovane::DateTime>& defaultValue = std::nullopt);
    static void SetDateTime(const std::string& key, const std::optional<Drovane::DateTime>& dateTime);
    static void Save();
};
