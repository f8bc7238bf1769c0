#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/reward_content.h"
#include "game/ui/dialogs/campaign_complete_dialog.h"
#include "game/ui/dialogs/dialog.h"

namespace Dialogs {

class GameEndDialogContext : public DialogContext {
public:
    bool IsWin = false;
    // The reward just paid.
    std::vector<RewardContent> rewardContexts;
    // Why the result could not be stored (then nothing was paid); empty when it was stored.
    std::string notSaved;
    // The chapter this win finished (0: none); its moment shows on the way home.
    int completedChapter = 0;
    // The first win of the last level finished the campaign: its moment shows on the way home.
    std::optional<CampaignAchievements> completedCampaign;
};

// One reward line of the level-end dialog: the icon and "+n" (no number for a single item).
class FinishRewardItem : public engine::Component {
public:
    engine::Ref<engine::VerticalLayoutGroup> layoutGroup;
    engine::Ref<engine::Text> rewardNumTxt;
    engine::Ref<engine::Image> rewardIconImg;

    void Setup(const RewardContent& rewardContent, engine::Sprite* sprite);
    static constexpr const char* Template = "UI/FinishRewardItem";
};

// The advice block after a lost level: buttons the failure guide fills with what to try next (each cell
// a button with an "Icon" image and a text); a tapped one leaves for the home screen.
class GameEndFail : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> failGuideCells;
    // The general advice in their place while no cell is filled.
    engine::Ref<engine::GameObject> defaultAdvice;

    // The failure guide fills the cells (InterfaceGuides::FillFailureAdvice); without it every cell stays
    // hidden and the general advice shows.
    void Do(std::function<void()> onClickFailureGuide);
};

// The end of a level, won or lost: the outcome, the coins just paid (which fly to the counter), an offer
// to triple them with a video, and after a loss two pieces of advice. Every exit goes home (through the
// chapter-complete moment after a chapter's last level); a back request is the way on, as Continue.
class GameEndDialog : public ContextDialog<GameEndDialogContext> {
public:
    static constexpr const char* Name = "GameEndDialog";
    static constexpr float ContentWidth = 708;
    static constexpr float ContentHeight = 751;
    // Where the reward sits in the panel: in the middle after a win, higher after a loss, above the advice.
    static constexpr float MiddleWinY = -420, MiddleLossY = -285;
    static constexpr float AdviceCellWidth = 308;

    std::string_view DefaultFocus() const override { return "ContinueButton"; }

    engine::Ref<engine::GameObject> winTran;
    engine::Ref<engine::GameObject> loseTran;
    engine::Ref<engine::GameObject> winContent;
    engine::Ref<engine::GameObject> middle;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::Transform> coinTarget;
    engine::Ref<engine::Transform> gemsTarget;
    engine::Ref<engine::RectTransform> rewardContainer;
    engine::Ref<FinishRewardItem> finishRewardItemTemplate;
    engine::Ref<GameEndFail> gameEndFail;
    // The rewarded-video offer (a RewardVideoAdButton of the view TripleCoins); a watched video calls
    // OnVideoReward.
    engine::Ref<engine::GameObject> videoButton;
    engine::Ref<engine::RectTransform> continueButton;
    // Says that the result was not stored, in place of the reward.
    engine::Ref<engine::Text> notSavedTxt;

    // Refused while a level-end dialog is open; closes any showing dialog first (tips stay).
    static void ShowDialog(bool isWin, std::vector<RewardContent> rewardContexts, std::string notSaved = {},
                           int completedChapter = 0, std::optional<CampaignAchievements> completedCampaign = {});

    using Dialog::Show;
    using Dialog::ShowAppearance;
    void Show() override;
    void ShowAppearance() override { FadeAppearance(); }
    // The player is never left on the battlefield without a way on.
    bool HandleBackEvent() override;

    void OnContinueClick();
    // After a watched video: twice the reward more, flown like the first, then home.
    void OnVideoReward();
    void OnClickFailureGuide();

    // The first coin line of the reward, if any.
    std::optional<RewardContent> CoinLine() const;

    static void RegisterTemplate();

private:
    void SetContent();
    void ShowCoinReward();
    void FlyCoins(int amount);
    // Closes and goes home, through the chapter's or the campaign's moment when this win finished one.
    void GoOn();
};

}  // namespace Dialogs
