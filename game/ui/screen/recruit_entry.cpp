/*
 * Runs the recruit button: its price, the red dot shown while the balance covers that price, and
 * the purchase. A click checks for a free cell, then for coins, and answers a refusal with a tip.
 * Otherwise it pays and places the soldier inside one save transaction, where OnRecruit reports
 * failure by throwing, and then refreshes the button.
 */
#include "game/ui/screen/recruit_entry.h"

#include <memory>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/board/battlefield.h"
#include "game/board/generation_soldiers_in_board.h"
#include "game/config/db/save_transaction.h"
#include "game/economy/recruit/recruit_manager.h"
#include "game/foundation/animation_encapsulation.h"
#include "game/state/prefs/game_options.h"
#include "game/state/soldier_store.h"
#include "game/state/user_data_store.h"
#include "game/ui/dialogs/tips_dialog.h"
#include "game/ui/localization/localized_text.h"

namespace {
std::string Tip(const char* key, const char* fallback) {
    std::string text = LocalizedText::Text(key);
    // The built-in English text stands in when the lookup returns an empty string.
    return text.empty() ? fallback : text;
}
}  // namespace

bool RecruitEntry::ReceiveMessage(const std::string& method, const std::string&) {
    if (method != "Refresh") return false;
    Refresh();
    return true;
}

int RecruitEntry::CalculatePrice() const {
    return Recruit::RecruitManager::Instance()->CalculatePrice();
}

bool RecruitEntry::CanRecruit() const {
    // A balance equal to the price is enough: 50 coins buy a soldier at 50, 49 do not.
    return UserDataStore::Instance()->GetCurrencyBalance(CurrencyType::Coins) >= CalculatePrice();
}

void RecruitEntry::Refresh() {
    if (engine::Text* price = recruitPriceText.get()) price->text = std::to_string(CalculatePrice());
    engine::Image* dot = redDot.get();
    if (!dot) return;
    const bool show = CanRecruit();
    dot->gameObject().SetActive(show);
    if (show) {
        // Refresh can run many times while the dot is shown, so a shake already running is left
        // alone and not started twice. With reduced motion the dot appears without one.
        if (!redDotTween.IsActive() && !GameOptions::Instance()->IsReducedMotion())
            redDotTween = AnimationEncapsulation::ButtonAnimationShack(dot->transform(), 1);
    } else if (redDotTween.IsActive()) {
        // The shake loops without end, so its end is where every cycle ends: full size, at rest.
        redDotTween.Kill();
        dot->transform().SetLocalScale(engine::Vector3::one());
    }
}

void RecruitEntry::OnClickEvent() {
    const int price = CalculatePrice();
    Game::Battle::Battlefield* field = Game::Battle::Battlefield::InstanceIfAlive();
    // Without a live battlefield there are no cells, so the test below holds even for an empty
    // army and the click ends in the full-grid tip. That test comes before the coin check, so a
    // player short of both room and coins is told about the grid.
    const std::size_t cells = field ? field->GetPlaceHolders().size() : 0;
    if (UserDataStore::Instance()->SoldierStore().fightSoldierInfos.size() >= cells) {
        GridIsFull();
        return;
    }
    if (UserDataStore::Instance()->GetCurrencyBalance(CurrencyType::Coins) < price) {
        CoinsNotEnough();
        return;
    }
    // The coins, the count, the soldier and its cell are one action: coins are never taken for a soldier
    // that was not stored.
    Db::SaveTransaction::Run("recruit", [&] {
        // The price read at the top of the click is the one checked and charged, so both use the
        // same amount. Throwing, here or in OnRecruit, leaves the action before it completes, so
        // the payment does not stand alone.
        if (!UserDataStore::Instance()->ReduceCoins(price, VirtualSpendOrigin::DrawCard))
            throw std::logic_error("the balance does not cover the price");
        OnRecruit();
    });
    Refresh();
}

void RecruitEntry::OnRecruit() {
    bool isFirstTime = false;
    std::shared_ptr<SoldierData> soldier = Recruit::RecruitManager::Instance()->Recruit(isFirstTime);
    // A missing soldier and a failed placement end the same way. The throw must leave this method,
    // since it returns nothing by which the transaction could learn of the failure.
    if (!soldier || !Game::Battle::GenerationSoldiersInBoard(soldier).ToBoard(transform().position()))
        throw std::runtime_error("the new soldier has no free cell");
}

void RecruitEntry::GridIsFull() {
    Dialogs::TipsDialog::ShowDialog(Tip("tip_grid_full", "Grid is full!"));
}

void RecruitEntry::CoinsNotEnough() {
    Dialogs::TipsDialog::ShowDialog(Tip("tip_not_enough_coin", "Not enough coin!"));
}
