/*
 * Shows a running total of coins earned: each kill pops a label from a pool, restarts the bar's
 * pulse and count-up, then adds to the sum. Ready must run before a new battle to clear the last
 * one's total.
 */
#include "game/economy/coins/battle_earn_coins_bar.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/tween/tweens.h"
#include "game/economy/coins/earn_reward_coins.h"
#include "game/economy/coins/misc_asset_loader.h"
#include "game/foundation/drovane/simple_object_pool.h"

void BattleEarnCoinsBar::Ready() {
    // Stopped first, or a count-up still running would overwrite the "0".
    mainTween.Kill();
    earnCoins = 0;
    if (engine::Text* t = coinsText.get()) t->text = "0";
    if (engine::RectTransform* c = container.get()) c->transform().SetLocalScale(engine::Vector3::one());
}

void BattleEarnCoinsBar::EarnCoins(engine::Vector3 position, int num) {
    // The pool needs its template before it can hand out a popup, so the loader is run on first
    // use.
    if (!Drovane::SimpleObjectPool<EarnRewardCoins>::HasObjectTemplate())
        if (MiscAssetLoader* loader = MiscAssetLoader::Instance()) loader->Init();
    if (EarnRewardCoins* popup = Drovane::SimpleObjectPool<EarnRewardCoins>::PopObject()) popup->Play(position, num);
    PlayAnimation(num);
    // Added after PlayAnimation, which counts from the old sum: with 30 earned and 5 new, the text
    // runs from 30 to 35.
    earnCoins += num;
}

void BattleEarnCoinsBar::PlayAnimation(int addNum) {
    // Completing first brings the bar back to its resting scale, so quick kills don't stack
    // pulses.
    if (mainTween.IsActive()) mainTween.Complete();
    mainTween.Kill();
    mainTween = engine::Tweens::NewSequence();
    if (engine::RectTransform* c = container.get()) {
        mainTween.Append(engine::Tweens::DOScale(c->transform(), 1.2f, 0.2f));
        mainTween.Append(engine::Tweens::DOScale(c->transform(), 1.0f, 0.25f));
    }
    // Shared by the getter and setter, which outlive this call.
    auto shown = std::make_shared<float>(static_cast<float>(earnCoins));
    engine::Ref<engine::Text> text = coinsText;
    // Inserted at 0, so the count runs beside the 0.45 s pulse rather than after it.
    mainTween.Insert(0, engine::Tweens::To([shown] { return *shown; },
                                           [shown, text](float v) {
                                               *shown = v;
                                               if (text) text->text = std::to_string(static_cast<int>(std::nearbyint(v)));
                                           },
                                           static_cast<float>(earnCoins + addNum), 0.5f));
    mainTween.SetLink(this);
}

void BattleEarnCoinsBar::OnDestroy() { mainTween.Kill(); }
