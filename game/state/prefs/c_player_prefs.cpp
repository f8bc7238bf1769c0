/*
 * A typed layer over the engine's PlayerPrefs that adds defaults, integer lists, booleans and
 * dates. Getters test for the key first and use the caller's default when it is missing; richer
 * types are stored as strings or integers. Setters do not save by themselves: only Save and
 * DeleteAll call the engine's Save.
 */
#include "game/state/prefs/c_player_prefs.h"

#include "engine/core/player_prefs.h"
#include "game/net/sync_data.h"
#include "game/state/prefs/int_list_text.h"

using engine::PlayerPrefs;

bool CPlayerPrefs::HasKey(const std::string& key) {
    return PlayerPrefs::HasKey(key);
}
void CPlayerPrefs::DeleteKey(const std::string& key) {
    PlayerPrefs::DeleteKey(key);
}
void CPlayerPrefs::DeleteAll() {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
}

// An absent list and an empty one are stored alike, as no key at all, so an empty list reads back
// as nullopt.
void CPlayerPrefs::SetIntList(const std::string& key, const std::optional<std::vector<int>>& numbers) {
    if (!numbers || numbers->empty()) {
        PlayerPrefs::DeleteKey(key);
        return;
    }
    PlayerPrefs::SetString(key, IntListText::Join(*numbers));
}

std::optional<std::vector<int>> CPlayerPrefs::GetIntList(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    return IntListText::Split(PlayerPrefs::GetString(key));
}

int CPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key, defaultValue) : defaultValue;
}
void CPlayerPrefs::SetInt(const std::string& key, int value) {
    PlayerPrefs::SetInt(key, value);
}
void CPlayerPrefs::AddInt(const std::string& key, int value) {
    // A missing key counts as 0: adding 5 to it stores 5, and adding 5 again stores 10.
    PlayerPrefs::SetInt(key, PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key) + value : value);
}

float CPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetFloat(key, defaultValue) : defaultValue;
}
void CPlayerPrefs::SetFloat(const std::string& key, float value) {
    PlayerPrefs::SetFloat(key, value);
}

std::string CPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetString(key, defaultValue) : defaultValue;
}
void CPlayerPrefs::SetString(const std::string& key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
}

bool CPlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    // Only a stored 1 reads as true; any other number is false. The default applies to a missing
    // key alone.
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key) == 1 : defaultValue;
}
void CPlayerPrefs::SetBool(const std::string& key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

// Tries the stored text, then the caller's default, then the server time. Text that does not parse
// is treated like a missing key, and the time service is asked only when both earlier sources
// fail.
Drovane::DateTime CPlayerPrefs::GetDateTime(const std::string& key,
                                            const std::optional<Drovane::DateTime>& defaultValue) {
    if (PlayerPrefs::HasKey(key))
        if (auto parsed = Drovane::DateTime::Parse(PlayerPrefs::GetString(key))) return *parsed;
    return defaultValue ? *defaultValue : SyncData::Instance()->ServerTime();
}

// Passing no date removes the key, so the next read takes the fallback path. The text written here
// has to stay readable by DateTime::Parse.
void CPlayerPrefs::SetDateTime(const std::string& key, const std::optional<Drovane::DateTime>& dateTime) {
    if (!dateTime) {
        PlayerPrefs::DeleteKey(key);
        return;
    }
    PlayerPrefs::SetString(key, dateTime->ToString());
}

void CPlayerPrefs::Save() {
    PlayerPrefs::Save();
}
