/*
 * Applies changes to the player's row and passes coin changes on. Each setter assigns the field,
 * saves the record, and puts the old value back if saving throws; the exception goes on to the
 * caller, so nothing is announced or logged for a failed change. The balance event waits for the
 * commit of the surrounding action. For a rollback, the captured state joins the row's columns
 * with the soldier lists.
 */
#include "game/state/user_data_store.h"

#include <algorithm>
#include <limits>

#include "game/config/db/database.h"
#include "game/core/events/event_dispatcher_extension.h"
#include "game/core/reg.h"
#include "game/platform/analytics/firebase_analytics_util.h"
#include "game/state/prefs/store_item_keys.h"

namespace {
// Runs a change and saves it; when the save fails the change is undone, so memory never claims what the
// table does not hold.
template <class Field, class Value>
void Change(UserDataStore& record, Field& field, Value value) {
    // Save writes the record itself, so the field has to be set before it, and the old value is
    // kept for the undo.
    Field before = field;
    field = value;
    try {
        record.Save();
    } catch (...) {
        field = before;
        throw;
    }
}

// Listeners and analytics hear of a balance only once it is stored.
void AnnounceBalance(float delay) {
    // The delay is captured by value, because the callback can run after this function has
    // returned.
    Db::SaveTransaction::AfterCommit([delay] {
        Core::Events::EventDispatcherExtension::DispatchEvent(Core::Reg::EventDispatcher(),
                                                              Core::Events::AppEventType::UPDATE_CURRENCY, delay);
    });
}
}  // namespace

// The leading :: is needed because the member function SoldierStore hides the type of the same
// name in this class.
UserDataStore::UserDataStore() : soldierStore(std::make_unique<::SoldierStore>()) {}

void UserDataStore::Save() {
    DatabaseHelper::Instance()->UpdateItem(*this);
}

std::function<void()> UserDataStore::Capture() {
    std::function<void()> record = SingleRecordTable::Capture();
    std::function<void()> soldiers = soldierStore ? soldierStore->Capture() : nullptr;  // null once moved from
    return [record = std::move(record), soldiers = std::move(soldiers)] {
        record();
        if (soldiers) soldiers();
    };
}

void UserDataStore::AddCoins(int count, VirtualEarnOrigin origin, float eventDelay) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    // Added in 64 bits so that the sum cannot overflow before it is clamped: 2147483600 plus 100
    // stops at 2147483647. A negative count lowers the balance.
    const std::int64_t sum = static_cast<std::int64_t>(Coins) + count;
    Change(*this, Coins, static_cast<std::int32_t>(std::clamp(sum, lowest, highest)));
    AnnounceBalance(eventDelay);
    FirebaseAnalyticsUtil::LogEarnVirtualCurrency(origin, CurrencyType::Coins, count);
}

bool UserDataStore::ReduceCoins(int count, VirtualSpendOrigin origin) {
    // A negative count would raise the balance in the subtraction below. With 10 coins, 10 can be
    // spent and leaves 0, while 11 is refused.
    if (count < 0 || count > Coins) return false;
    Change(*this, Coins, Coins - count);
    AnnounceBalance(0.0f);
    FirebaseAnalyticsUtil::LogSpendVirtualCurrency(origin, CurrencyType::Coins, count);
    return true;
}

void UserDataStore::MoveLevelTo(int level) {
    // Leaves CurrentChapter as it is; MoveChapterTo changes that separately.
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
    // Lines with another key, such as gems, are skipped. Coin lines of 50 and 30 make two AddCoins
    // calls, each with its own save and event.
    for (const auto& line : rewardContents)
        if (line.rewardItemId == StoreItemKeys::Coins) AddCoins(line.rewardItemNum, origin, 1.2f);
}
