/*
 * Shows the coins an army has earned since the last claim and pays them out on request. Opening
 * the dialog reads the amount and its timestamp from the idle rewards manager into two fields. The
 * collect button later hands that same pair back to the manager, so what the player saw and what
 * is claimed come from one reading. The widgets are built by a registered template, which must
 * have filled the text references before the dialog can show its numbers.
 */
#include "game/ui/dialogs/idle_reward_dialog.h"

#include <string>

#include "engine/core/resources.h"
#include "engine/math/vector3.h"
#include "game/config/records/config_enums.h"
#include "game/economy/coins/animation_collector.h"
#include "game/economy/idle/idle_rewards_manager.h"
#include "game/ui/dialogs/dialog_layout.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/localization/text_format.h"
#include "game/ui/screen/game_ui.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"

namespace Dialogs {

void IdleRewardDialog::ShowDialog(std::function<void()> onCollectAction) {
    // A refused request drops its callback too: the dialog already open keeps the one it was
    // given.
    if (CheckDialogShowing(Name)) return;
    IdleRewardDialogContext context;
    context.onCollectAction = std::move(onCollectAction);
    DialogUtil::ShowDialogWithContext(Name, std::move(context));
}

void IdleRewardDialog::Show() {
    // The base class shows the dialog first, then Init replaces the template's placeholder texts.
    Dialog::Show();
    Init();
}

void IdleRewardDialog::Init() {
    IdleRewardsManager* idle = IdleRewardsManager::Instance();
    timeCoins = idle->GetReward(currentCollectTimestamp);
    // The cast cuts the fraction off: 12.7 earned coins read as "12", while timeCoins keeps 12.7
    // for the claim.
    if (engine::Text* t = coinsText.get()) t->text = std::to_string(static_cast<int>(timeCoins));
    if (engine::Text* t = coinRewardMin.get()) t->text = TextFormat::Format(RateFormat, idle->MinuteCoins);
    // Only a stretch that began before this run was earned while the player was away; one that began
    // with this run (the first start, a claim) the army earned fighting while the game stayed open.
    if (engine::Text* t = hintText.get()) {
        const bool away = idle->EarnedWhileAway();
        t->text = away ? AwayHint : FoughtHint;
        // The key has to change along with the text, since the template bound this label to
        // "idle_hint". A label without LocalizedText keeps the English line set above.
        if (auto* localized = t->GetComponent<LocalizedText>()) localized->SetKey(away ? "idle_hint" : "idle_hint_fought");
    }
}

void IdleRewardDialog::OnCollectClick() {
    // The dialog closes whether or not the claim was accepted.
    Collected(currentCollectTimestamp);
    Close();
}

void IdleRewardDialog::Collected(std::int32_t currentTimestamp) {
    if (collected_) return;
    // Set before the claim, so a second tap stops at the check above, and a refused claim is not
    // tried again from this dialog.
    collected_ = true;
    // A refused claim ends here, with neither the callback nor the flying coins.
    if (!IdleRewardsManager::Instance()->ClaimRewards(timeCoins, currentTimestamp)) return;
    if (dialogContext.onCollectAction) dialogContext.onCollectAction();
    // Purely the whole coins the label showed: 12.7 sends 12 flying.
    AnimationCollector::CollectCurrency(CurrencyType::Coins, static_cast<int>(timeCoins),
                                        engine::Vector3::zero(), GameUI::CoinTargetPosition());
}

void IdleRewardDialog::RegisterTemplate() {
    engine::Resources::RegisterPrefab(std::string(DialogUtil::TemplateFolder) + Name, [](engine::GameObject&
                                                                                             root) {
        auto* dialog = root.AddComponent<IdleRewardDialog>();
        // Below the flying coins (sorting order 12), which leave as the dialog closes.
        engine::RectTransform* frame = BuildDialogFrame(root, *dialog, 10);
        const engine::Color ink(0.27f, 0.17f, 0.42f, 1);
        engine::Image* panel =
            UiKit::SpriteNode("Panel", frame, {0.5f, 0.5f}, {0, 60}, {860, 900}, "Panel", true);
        engine::RectTransform* p = &panel->rectTransform();
        engine::Image* ribbon = UiKit::SpriteNode("Ribbon", p, {0.5f, 1}, {0, 0}, {720, 190}, "Ribbon", true);
        UiKit::LocalizedLabel(
            UiKit::Node("Title", &ribbon->rectTransform(), {0.5f, 0.5f}, {0, 14}, {620, 120}), "idle_title",
            "Idle Rewards", 58);
        UiKit::SpriteNode("Glow", p, {0.5f, 1}, {0, -360}, {420, 420}, "Glow");
        UiKit::SpriteNode("Chest", p, {0.5f, 1}, {0, -360}, {300, 262}, "ChestFull");
        dialog->hintText = UiKit::LocalizedLabel(UiKit::Node("Hint", p, {0.5f, 1}, {0, -560}, {760, 70}), "idle_hint",
                                                 AwayHint, 40, engine::TextAnchor::MiddleCenter, ink, 0);
        auto* amount = UiKit::Node("Amount", p, {0.5f, 1}, {0, -660}, {600, 110});
        UiKit::SpriteNode("Coin", amount, {0.5f, 0.5f}, {-190, 0}, {100, 100}, "Coin");
        dialog->coinsText = UiKit::Label(UiKit::Node("Coins", amount, {0.5f, 0.5f}, {40, 2}, {340, 110}), "0",
                                         72, engine::TextAnchor::MiddleLeft);
        dialog->coinRewardMin = UiKit::Label(UiKit::Node("Rate", p, {0.5f, 1}, {0, -750}, {400, 70}), "+0/m",
                                             44, engine::TextAnchor::MiddleCenter, ink, 0);
        // Attached to the frame, not the panel, because it sits below it: the panel's bottom edge
        // is at 60 - 450 = -390, the button's top at -520 + 85 = -435.
        AnimatedButton* collect =
            UiKit::Button("CollectButton", frame, {0.5f, 0.5f}, {0, -520}, {440, 170}, "ButtonGreen");
        UiKit::LocalizedLabel(
            UiKit::Node("Label", &collect->rectTransform(), {0.5f, 0.5f}, {0, 8}, {400, 120}), "collect",
            "Collect", 62);
        collect->onClick().AddPersistentListener(dialog, &IdleRewardDialog::OnCollectClick);
        dialog->collectButton = collect;
        AnimatedButton* close = UiKit::Button("Close", p, {1, 1}, {-30, -30}, {120, 120}, "ButtonRoundGrey");
        close->isClose = true;
        UiKit::SpriteNode("Icon", &close->rectTransform(), {0.5f, 0.5f}, {0, 4}, {70, 70}, "IconClose");
        // Close is overloaded, so the cast picks the version without arguments. This way out never
        // reaches Collected, so nothing is claimed.
        close->onClick().AddPersistentListener(static_cast<Dialog*>(dialog),
                                               static_cast<void (Dialog::*)()>(&Dialog::Close));
    });
}

}  // namespace Dialogs
