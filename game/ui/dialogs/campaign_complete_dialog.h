#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/records/soldier_data.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/dialogs/moment_dialog.h"

namespace Dialogs {

// What the player achieved over the whole campaign, told when it is finished.
struct CampaignAchievements {
    int levels = 0;
    // Soldiers recruited, the free ones included.
    int recruits = 0;
    // The strongest stack owned at the end; may be absent.
    std::shared_ptr<SoldierData> strongest;
};

class CampaignCompleteDialogContext : public DialogContext {
public:
    CampaignAchievements achieved;
    // Runs once the moment is over, however it closes (the way home).
    Action onClosed;
};

// The moment after the last level is won for the first time: the trophy, "Campaign complete!", and what
// the player achieved (the levels won, the soldiers recruited, the strongest stack). Unlike a chapter's
// moment it waits to be read: "CampaignContinueButton", a tap anywhere after the entrance or a back request
// closes it, and then `onClosed` runs.
class CampaignCompleteDialog : public MomentDialog<CampaignCompleteDialogContext> {
public:
    static constexpr const char* Name = "CampaignCompleteDialog";

    engine::Ref<engine::RectTransform> trophy;
    engine::Ref<engine::Text> levelsTxt;
    engine::Ref<engine::Text> recruitsTxt;
    engine::Ref<engine::Text> strongestTxt;
    engine::Ref<engine::Image> strongestIcon;
    // The lines of what was achieved, which pop in one after another.
    std::vector<engine::Ref<engine::RectTransform>> lines;

    static void ShowDialog(CampaignAchievements achieved, Action onClosed);

    using Dialog::Show;
    void Show() override;
    float BgAlpha() const override { return 0.9f; }

    void OnContinueClick() { Close(); }

    static void RegisterTemplate();

private:
    void Fill();
};

}  // namespace Dialogs
