#include "game/ui/screen/control_strip.h"

#include "engine/core/player_prefs.h"
#include "game/state/user_data_store.h"
#include "game/ui/dialogs/tips_dialog.h"
#include "game/ui/flow_navigation.h"
#include "game/ui/localization/localized_text.h"

void ControlStrip::Awake() {
    if (speedUpOn) speedUpOn->SetActive(false);
}

bool ControlStrip::SpeedUpEnable() const { return UserDataStore::Instance()->CurrentChapter >= speedUpUnlockChapter; }

void ControlStrip::Refresh() {
    isSpeedUp = engine::PlayerPrefs::HasKey(SpeedUpKey) && engine::PlayerPrefs::GetInt(SpeedUpKey) == 1;
    SetSpeedUpButton();
}

void ControlStrip::SetSpeedUpButton() {
    const bool unlocked = SpeedUpEnable();
    // The "on" face lies under the "off" face, which covers it while the speed is normal.
    if (speedUpOn) speedUpOn->SetActive(unlocked);
    if (speedUpOff) speedUpOff->SetActive(!unlocked || !isSpeedUp);
    // A choice stored while unlocked never speeds up a locked toggle.
    FlowNavigation::SetSpeed(unlocked && isSpeedUp);
}

void ControlStrip::OnSpeedUpClickEvent() {
    if (!SpeedUpEnable()) {
        Dialogs::TipsDialog::ShowDialog(LocalizedText::Format("tip_speed_locked", speedUpUnlockChapter - 1));
        return;
    }
    isSpeedUp = !isSpeedUp;
    if (speedUpOff) speedUpOff->SetActive(!isSpeedUp);
    engine::PlayerPrefs::SetInt(SpeedUpKey, isSpeedUp ? 1 : 0);
    engine::PlayerPrefs::Save();
    FlowNavigation::SetSpeed(isSpeedUp);
}
