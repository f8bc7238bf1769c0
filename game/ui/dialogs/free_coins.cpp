/*
 * Prices the free-coins offer and pays it after a video. Start works out the amount and writes it
 * on the label; OnRewarded pays the amount held at that moment without pricing again. The amount
 * is one static value, not a field, so instances share it.
 */
#include "game/ui/dialogs/free_coins.h"

#include "engine/math/vector3.h"
#include "game/config/db/save_transaction.h"
#include "game/core/run_local.h"
#include "game/economy/coins/coin_collection_anim.h"
#include "game/economy/recruit/recruit_manager.h"
#include "game/platform/analytics/virtual_origins.h"
#include "game/state/user_data_store.h"
#include "game/ui/localization/text_format.h"

namespace {
// A fresh process starts from 150 (ProcessLocal resets to a value-initialised T).
struct OfferAmount {
    std::int32_t value = 150;
};
}  // namespace

std::int32_t& FreeCoins::FreeCoinsNum() {
    static Core::RunLocal<OfferAmount> amount;
    return amount->value;
}

int FreeCoins::CoinsForPrice(int nextRecruitPrice) {
    if (nextRecruitPrice < 50) return 50;
    if (nextRecruitPrice < 100) return 100;
    // Integer division drops the last digit: 137 / 10 * 10 gives 130.
    return nextRecruitPrice / 10 * 10;
}

void FreeCoins::CalculateCoinsNum() {
    FreeCoinsNum() = CoinsForPrice(Recruit::RecruitManager::Instance()->CalculatePrice());
}

void FreeCoins::Start() {
    CalculateCoinsNum();
    if (engine::Text* t = coinsNumTxt.get()) t->text = TextFormat::Format(AmountFormat, FreeCoinsNum());
}

void FreeCoins::OnRewarded() {
    // Read once, so the stored and the flown amounts are the same.
    const int amount = FreeCoinsNum();
    // Coins that are not stored do not fly; the offer stays for the next video.
    if (!Db::SaveTransaction::Run("free coins",
                                  [&] { UserDataStore::Instance()->AddCoins(amount, VirtualEarnOrigin::FreeCoins); }))
        return;
    engine::Vector3 to;
    // Only x and y come from the target; without one, the end point keeps its default value.
    if (engine::Transform* target = coinTarget.get()) to = {target->position().x, target->position().y, 0};
    CoinCollectionAnim::Show(true, amount, transform().position(), to);
}
