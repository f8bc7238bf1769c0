/*
 * Switches the chest between its plain and full looks. Refresh makes the choice, and it is reached
 * from the screen's message, the timed check in Update and the idle reward dialog's callback. Full
 * and Close share the tween and the saved rest pose.
 */
#include "game/ui/screen/idle_reward_entry.h"

#include "engine/core/time.h"
#include "game/config/db/database.h"
#include "game/economy/idle/idle_rewards_manager.h"
#include "game/foundation/animation_encapsulation.h"
#include "game/state/prefs/game_options.h"
#include "game/ui/dialogs/idle_reward_dialog.h"

void IdleRewardEntry::Refresh() {
    // The idle record lives in the database; before it is open there is nothing to advise.
    if (Database::IsLoaded() && IdleRewardsManager::Instance()->CanAdviseClaim())
        Full();
    else
        Close();
}

void IdleRewardEntry::Full() {
    full_ = true;
    ShowSprite(1);
    // Refresh comes here again about every second while a claim is advised. Without the test for a
    // running tween, the pose saved below would be one caught in mid-tick.
    if (mainTween.IsActive() || GameOptions::Instance()->IsReducedMotion()) return;
    engine::Transform* t = chest.get();
    if (!t) return;
    restScale_ = t->localScale();
    restPosition_ = t->localPosition();
    restEuler_ = t->localEulerAngles();
    mainTween = AnimationEncapsulation::DoTic(*t, 1);
}

void IdleRewardEntry::Close() {
    full_ = false;
    ShowSprite(0);
    // The rest pose is only saved when a tick starts, so without a running one there is nothing to
    // restore.
    if (!mainTween.IsActive()) return;
    mainTween.Kill(true);
    mainTween = {};
    if (engine::Transform* t = chest.get()) {
        t->SetLocalScale(restScale_);
        t->SetLocalPosition(restPosition_);
        t->SetLocalEulerAngles(restEuler_);
    }
}

void IdleRewardEntry::ShowSprite(int index) {
    engine::Image* image = chestImage.get();
    engine::Sprite* sprite = chestSprites[static_cast<std::size_t>(index)].get();
    if (image && sprite) image->SetSprite(sprite);
}

void IdleRewardEntry::OnClickEvent() {
    // The dialog may outlive this entry, so the callback holds a reference it can test instead of
    // a bare this.
    engine::Ref<IdleRewardEntry> self = this;
    Dialogs::IdleRewardDialog::ShowDialog([self] {
        if (self) self->Refresh();
    });
}

bool IdleRewardEntry::ReceiveMessage(const std::string& method, const std::string&) {
    if (method != "Refresh") return false;
    Refresh();
    return true;
}

void IdleRewardEntry::Update() {
    sinceCheck_ += engine::Time::unscaledDeltaTime();
    if (sinceCheck_ < RecheckInterval) return;
    sinceCheck_ = 0;
    Refresh();
}

void IdleRewardEntry::OnDestroy() {
    Close();
}
