#include "game/state/user_data_store.h"

#include "game/config/db/database.h"
#include "game/core/events/event_dispatcher_extension.h"
#include "game/core/reg.h"
#include "game/platform/analytics/firebase_analytics_util.h"
#include "game/state/prefs/store_item_keys.h"

namespace {
// Analytics sits below the player record and reads the level and balance through this source.
[[maybe_unused]] const bool kAnalyticsSourceInstalled = [] {
    FirebaseAnalyticsUtil::SetBasicInfoSource([] {
        if (!Database::IsLoaded()) return std::pair<int, int>{0, 0};  // nothing to read yet
        UserDataStore* record = UserDataStore::Instance();
        return std::pair<int, int>{record->CurrentLevel, record->Coins};
    });
    return true;
}();

// Runs a change and saves it; when the save fails the change is undone, so memory never claims what the
// table does not hold.
template <class Field, class Value>
void Change(UserDataStore& record, Field& field, Value value) {
    Field before = field;
    field = value;
    try {
        record.Save();
    } catch (...) {
        field = before;
        throw;
    }
}

void AnnounceBalance(float delay) {
    Core::Events::EventDispatcherExtension::DispatchEvent(Core::Reg::EventDispatcher(),
                                                          Core::Events::AppEventType::UPDATE_CURRENCY, delay);
}
}  // namespace

UserDataStore::UserDataStore() : soldierStore(std::make_unique<::SoldierStore>()) {}

void UserDataStore::Save() {
    DatabaseHelper::Instance()->UpdateItem(*this);
}

void UserDataStore::AddCoins(int count, VirtualEarnOrigin origin, float eventDelay) {
    Change(*this, Coins, Coins + count);
    AnnounceBalance(eventDelay);
    FirebaseAnalyticsUtil::LogEarnVirtualCurrency(origin, CurrencyType::Coins, count);
}

void UserDataStore::ReduceCoins(int count, VirtualSpendOrigin origin) {
    Change(*this, Coins, Coins - count);
    AnnounceBalance(0.0f);
    FirebaseAnalyticsUtil::LogSpendVirtualCurrency(origin, CurrencyType::Coins, count);
}

void UserDataStore::MoveLevelTo(int level) {
    Change(*this, CurrentLevel, level);
}

void UserDataStore::MoveChapterTo(int chapter) {
    Change(*this, CurrentChapter, chapter);
}

int UserDataStore::GetCurrencyBalance(CurrencyType currencyType) const {
    return currencyType == CurrencyType::Coins ? Coins : 0;
}

void UserDataStore::DistributeRewards(const std::vector<RewardContent>& rewardContents,
                                      VirtualEarnOrigin origin) {
    for (const auto& line : rewardContents)
        if (line.rewardItemId == StoreItemKeys::Coins) AddCoins(line.rewardItemNum, origin, 1.2f);
}
