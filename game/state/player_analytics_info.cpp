/*
 * Supplies the player's current level and coins from the live record, or two zeros until the
 * database is loaded.
 */
#include "game/state/player_analytics_info.h"

#include "game/config/db/database.h"
#include "game/state/user_data_store.h"

std::pair<int, int> PlayerAnalyticsInfo::LevelAndCoins() {
    if (!Database::IsLoaded()) return {0, 0};  // nothing to read yet
    UserDataStore* record = UserDataStore::Instance();
    return {record->CurrentLevel, record->Coins};
}
