#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/config/records/config_enums.h"
#include "game/platform/analytics/virtual_origins.h"
#include "game/state/reward_content.h"
#include "game/state/single_record_table.h"
#include "game/state/soldier_store.h"

// The player's progress: one row of the table "UserDataStore". Every change is saved at once; coin
// changes are then announced on the event bus (UPDATE_CURRENCY) and reported to analytics, once the action
// they belong to has been stored (Db::SaveTransaction).
class UserDataStore : public SingleRecordTable<UserDataStore> {
public:
    // Also made for a row read from the database, before its columns are filled in; the soldier store is
    // loaded from its tables here.
    UserDataStore();
    UserDataStore(UserDataStore&&) = default;
    UserDataStore& operator=(UserDataStore&&) = default;

    // The level the next battle plays, 1-based over all chapters.
    std::int32_t CurrentLevel = 1;
    std::int32_t CurrentChapter = 1;
    std::int32_t Coins = 10;

    // The player's soldiers and their board placements (no column: they live in their own tables).
    ::SoldierStore& SoldierStore() { return *soldierStore; }

    // Writes the columns to the record's row.
    void Save();
    // The display waits `eventDelay` seconds before it shows the new balance. The balance stops at the
    // largest 32-bit value instead of wrapping round.
    void AddCoins(int count, VirtualEarnOrigin origin, float eventDelay = 0);
    // False, and nothing changed, when `count` is negative or more than the balance.
    bool ReduceCoins(int count, VirtualSpendOrigin origin);
    void MoveLevelTo(int level);
    void MoveChapterTo(int chapter);
    // Coins for CurrencyType::Coins, 0 for any other currency.
    int GetCurrencyBalance(CurrencyType currencyType) const;
    // Every coin line (StoreItemKeys::Coins) is added on its own, with the display waiting 1.2 seconds.
    void DistributeRewards(const std::vector<RewardContent>& rewardContents, VirtualEarnOrigin origin);
    void OnInit() override {}
    // The record's columns and its soldier lists.
    std::function<void()> Capture() override;

private:
    std::unique_ptr<::SoldierStore> soldierStore;
};
MF_RECORD(UserDataStore, MF_FIELD(Id, PrimaryKey), MF_FIELD(CurrentLevel), MF_FIELD(CurrentChapter),
          MF_FIELD(Coins));
