/*
 * Shows the end of a level, won or lost: the header, the coins earned, advice after a loss and the
 * ways on. ShowDialog hands the result over as a context, from which Show sets up the panel,
 * displays the coin line and, after a loss, fills the advice cells. Continue, the back key and the
 * watched video all end in GoOn, which closes the dialog and leads home, by way of a chapter's or
 * the campaign's moment when one was completed. The second half builds the templates in code, and
 * the handles stored there are what the methods above work on.
 */
#include "game/ui/dialogs/game_end_dialog.h"

#include <string>

#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"
#include "game/config/db/save_transaction.h"
#include "game/core/services.h"
#include "game/economy/coins/coin_collection_anim.h"
#include "game/platform/analytics/virtual_origins.h"
#include "game/state/prefs/store_item_keys.h"
#include "game/state/user_data_store.h"
#include "game/ui/dialogs/chapter_complete_dialog.h"
#include "game/ui/dialogs/dialog_layout.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/flow_navigation.h"
#include "game/ui/interface_guides.h"
#include "game/ui/reward_video_layout.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"
#include "game/ui/widgets/reward_video_ad_button.h"
#include "game/ui/widgets/rotate_animation.h"

namespace Dialogs {

// --- reward item ---

void FinishRewardItem::Setup(const RewardContent& rewardContent, engine::Sprite* sprite) {
    // An amount of 5 shows the icon with "+5", an amount of 1 shows the icon alone, and 0 or less
    // hides the whole item.
    const int amount = rewardContent.rewardItemNum;
    if (engine::Text* t = rewardNumTxt.get()) {
        t->text = "+" + std::to_string(amount);
        t->gameObject().SetActive(amount > 1);
    }
    if (engine::Image* icon = rewardIconImg.get()) icon->SetSprite(sprite);
    // With the number hidden, the larger space kept below it is cut to match the top.
    if (amount < 2)
        if (engine::VerticalLayoutGroup* layout = layoutGroup.get()) layout->padding.bottom = layout->padding.top;
    // This also switches a fresh item on, since the template it is cloned from is kept inactive.
    gameObject().SetActive(amount > 0);
}

// --- loss advice ---

void GameEndFail::Do(std::function<void()> onClickFailureGuide) {
    // Handles without an object are left out, so the index below counts real cells only.
    std::vector<engine::GameObject*> cells;
    for (auto& c : failGuideCells)
        if (c) cells.push_back(c.get());
    InterfaceGuides* guides = Core::Services::Get<InterfaceGuides>();
    // The cells are filled from the front and the count comes back. With two cells and a count of
    // 1 the first is shown and the second hidden; with 0, or without the guides service, both are
    // hidden and the general advice takes their place.
    const int filled = guides ? guides->FillFailureAdvice(cells, onClickFailureGuide) : 0;
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->SetActive(static_cast<int>(i) < filled);
    if (defaultAdvice) defaultAdvice->SetActive(filled == 0);
}

// --- the dialog ---

void GameEndDialog::ShowDialog(bool isWin, std::vector<RewardContent> rewardContexts, std::string notSaved,
                               int completedChapter, std::optional<CampaignAchievements> completedCampaign) {
    // A second call while the dialog is open is dropped together with its rewards and completed
    // chapter; the first result stays on screen.
    if (CheckDialogShowing(Name)) return;
    // Dialogs that do not count as showing, such as tips, do not trigger this by themselves, but
    // they are closed along with the rest once another dialog does.
    if (HasDialogShowing()) CloseAllDialogs(true);
    GameEndDialogContext context;
    context.IsWin = isWin;
    context.rewardContexts = std::move(rewardContexts);
    context.notSaved = std::move(notSaved);
    context.completedChapter = completedChapter;
    context.completedCampaign = std::move(completedCampaign);
    DialogUtil::ShowDialogWithContext(Name, std::move(context));
}

void GameEndDialog::Show() {
    Dialog::Show();
    SetContent();
    ShowCoinReward();
    // The advice is asked for after a loss only; a tap on it leads home through
    // OnClickFailureGuide.
    if (!dialogContext.IsWin)
        if (GameEndFail* fail = gameEndFail.get()) fail->Do([this] { OnClickFailureGuide(); });
}

void GameEndDialog::SetContent() {
    const bool win = dialogContext.IsWin;
    // Any message here means the result was not stored. After a win it takes the place of the
    // reward heading.
    const bool notSaved = !dialogContext.notSaved.empty();
    if (winTran) winTran->SetActive(win);
    if (winContent) winContent->SetActive(win && !notSaved);
    if (engine::Text* t = notSavedTxt.get()) {
        t->text = dialogContext.notSaved;
        t->gameObject().SetActive(notSaved);
    }
    if (loseTran) loseTran->SetActive(!win);
    if (gameEndFail) gameEndFail->gameObject().SetActive(!win);
    if (engine::RectTransform* c = content.get()) {
        // The panel unrolls from height 0 to ContentHeight in half a second. Its pivot is at the
        // top edge, so it grows downwards.
        c->SetSizeDelta({ContentWidth, 0});
        // The tween's functions hold a weak handle, so a panel destroyed half way is neither read
        // nor written.
        engine::Ref<engine::RectTransform> ref = c;
        engine::Tweens::To([ref] { return ref ? ref->sizeDelta().y : 0.0f; },
                           [ref](float h) {
                               if (ref) ref->SetSizeDelta({ContentWidth, h});
                           },
                           ContentHeight, 0.5f)
            .SetTarget(c);
    }
    if (middle) {
        // The reward row sits at a different height after a loss, where the hint and the advice
        // share the panel with it.
        middle->SetActive(true);
        if (auto* rt = middle->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({0, win ? MiddleWinY : MiddleLossY});
    }
    const std::optional<RewardContent> line = CoinLine();
    // Nothing to multiply without coins: the offer goes and the way on takes the middle.
    const bool offer = line && line->rewardItemNum > 0;
    if (videoButton) videoButton->SetActive(offer);
    // Beside the video button at x -215 the way on stands at 215; alone it moves to 0.
    if (engine::RectTransform* next = continueButton.get()) next->SetAnchoredPosition({offer ? 215.0f : 0.0f, -640});
}

std::optional<RewardContent> GameEndDialog::CoinLine() const {
    // The first coin line counts; further ones are not added to it, and rewards of other kinds are
    // not displayed by this dialog.
    for (const RewardContent& r : dialogContext.rewardContexts)
        if (r.rewardItemId == StoreItemKeys::Coins) return r;
    return std::nullopt;
}

void GameEndDialog::FlyCoins(int amount) {
    // The flight starts at the world's origin and ends at the counter's corner, with the depth set
    // to 0.
    engine::Vector3 to;
    if (engine::Transform* target = coinTarget.get()) to = {target->position().x, target->position().y, 0};
    CoinCollectionAnim::Show(true, amount, engine::Vector3::zero(), to);
}

void GameEndDialog::ShowCoinReward() {
    const std::optional<RewardContent> line = CoinLine();
    // Only displays the coins; nothing is added to the player's store here.
    if (!line || line->rewardItemNum <= 0) return;
    if (FinishRewardItem* original = finishRewardItemTemplate.get()) {
        // The clone goes into the reward row, while the template itself stays hidden and
        // unchanged.
        engine::Transform* parent = rewardContainer ? &rewardContainer->transform() : nullptr;
        if (FinishRewardItem* item = engine::Instantiate(*original, parent)) {
            auto* shared = engine::Resources::LoadAsset<engine::SpriteAtlas>("Atlas/Shared");
            item->Setup(*line, shared ? shared->GetSprite("Coins") : nullptr);
        }
    }
    FlyCoins(line->rewardItemNum);
}

void GameEndDialog::OnContinueClick() { GoOn(); }

bool GameEndDialog::HandleBackEvent() {
    // Goes the same way as the button. Returning true keeps the back request from closing the
    // dialog by itself, which would skip the chapter's moment and the way home.
    OnContinueClick();
    return true;
}

void GameEndDialog::GoOn() {
    // Closing has to come first: Close takes every entry above this dialog off the stack, so a
    // moment opened before it would be dropped from there. The context is still read afterwards,
    // so the closed dialog must last until this method returns.
    Close();
    // At most one moment is shown, and the campaign's goes before the chapter's. A chapter of 0
    // means none was completed. Each moment asks for the home screen when it closes.
    if (dialogContext.completedCampaign)
        CampaignCompleteDialog::ShowDialog(*dialogContext.completedCampaign, [] { FlowNavigation::RequestHome(); });
    else if (dialogContext.completedChapter > 0)
        ChapterCompleteDialog::ShowDialog(dialogContext.completedChapter, [] { FlowNavigation::RequestHome(); });
    else
        FlowNavigation::RequestHome();
}

void GameEndDialog::OnVideoReward() {
    const std::optional<RewardContent> line = CoinLine();
    if (!line || line->rewardItemNum <= 0) return;
    // Twice the line, which together with the line itself makes the promised x3: a reward of 40
    // adds 80, for 120 in all.
    const int bonus = 2 * line->rewardItemNum;
    // A bonus that is not stored flies nothing; the way home stays open either way.
    if (Db::SaveTransaction::Run("video bonus", [&] {
            UserDataStore::Instance()->AddCoins(bonus, VirtualEarnOrigin::CommonLevelFinish);
        }))
        FlyCoins(bonus);
    GoOn();
}

void GameEndDialog::OnClickFailureGuide() {
    // Goes straight home without looking for a completed chapter or campaign, as this is wired up
    // only after a loss.
    Close();
    FlowNavigation::RequestHome();
}

// --- templates ---

namespace {
const engine::Color kInkText(0.27f, 0.17f, 0.42f, 1);

void BuildRewardItem(engine::GameObject& root) {
    auto* rt = root.AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({300, 340});
    auto* item = root.AddComponent<FinishRewardItem>();
    auto* layout = root.AddComponent<engine::VerticalLayoutGroup>();
    // The bottom space is larger than the top one to make room for the number; Setup evens them
    // out when the number is hidden.
    layout->padding = {0, 0, 10, 30};
    layout->spacing = 4;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    auto* icon = engine::RectTransform::Create("Icon", rt);
    icon->SetSizeDelta({240, 240});
    auto* iconImg = icon->gameObject().AddComponent<engine::Image>();
    iconImg->preserveAspect = true;
    iconImg->raycastTarget = false;
    iconImg->SetSprite("Atlas/Shared", "Coins");
    auto* num = engine::RectTransform::Create("Num", rt);
    num->SetSizeDelta({300, 90});
    // Sample words, replaced in Setup.
    engine::Text* text = UiKit::Label(num, "+0", 76, engine::TextAnchor::MiddleCenter, engine::Color(1, 0.84f, 0.2f, 1), 4);
    item->layoutGroup = layout;
    item->rewardIconImg = iconImg;
    item->rewardNumTxt = text;
}

engine::GameObject* Header(engine::RectTransform* frame, const std::string& name, const std::string& ribbon,
                           const std::string& picture, const std::string& key, const std::string& fallback, bool rays) {
    // The win and the loss header are built in the same place; SetContent shows one of them by
    // switching the returned object.
    auto* group = UiKit::Node(name, frame, {0.5f, 0.5f}, {0, 560}, {1000, 600});
    if (rays) {
        engine::Image* light = UiKit::SpriteNode("Rays", group, {0.5f, 0.5f}, {0, 60}, {820, 820}, "LightRays", false,
                                                 engine::Color(1, 0.92f, 0.6f, 0.8f));
        light->gameObject().AddComponent<RotateAnimation>()->speed = -25;
    }
    engine::Image* pic = UiKit::Plain(UiKit::Node("Picture", group, {0.5f, 0.5f}, {0, 70}, {340, 340}), engine::Color::white());
    pic->SetSprite("Atlas/Shared", picture);
    pic->preserveAspect = true;
    engine::Image* band = UiKit::SpriteNode("Ribbon", group, {0.5f, 0.5f}, {0, -190}, {760, 200}, ribbon, true);
    UiKit::LocalizedLabel(UiKit::Node("Title", &band->rectTransform(), {0.5f, 0.5f}, {0, 14}, {640, 130}), key, fallback,
                          84, engine::TextAnchor::MiddleCenter, engine::Color::white(), 5);
    return &group->gameObject();
}

// An advice cell: a button with the advice's picture over its words, which the failure guide fills in.
engine::GameObject* AdviceCell(engine::RectTransform* parent, int index) {
    AnimatedButton* cell =
        UiKit::Button("Cell" + std::to_string(index), parent, {0.5f, 0.5f}, {0, 0},
                      {GameEndDialog::AdviceCellWidth, 200}, index == 0 ? "ButtonBlue" : "ButtonYellow");
    UiKit::SpriteNode("Icon", &cell->rectTransform(), {0.5f, 0.5f}, {0, 46}, {84, 84}, "IconUpgrade");
    UiKit::Label(UiKit::Node("Label", &cell->rectTransform(), {0.5f, 0.5f}, {0, -38}, {280, 96}), "", 34);
    // Hidden until GameEndFail::Do finds advice for it.
    cell->gameObject().SetActive(false);
    return &cell->gameObject();
}

void BuildGameEndDialog(engine::GameObject& root) {
    auto* dialog = root.AddComponent<GameEndDialog>();
    // Below the flying coins (sorting order 12), which land on the counter over the dialog.
    engine::RectTransform* frame = BuildDialogFrame(root, *dialog, 10);

    dialog->winTran = Header(frame, "Win", "Ribbon", "Trophy", "victory", "Victory!", true);
    dialog->loseTran = Header(frame, "Lose", "RibbonBlue", "Defeat", "defeat", "Defeated", false);

    engine::Image* panel = UiKit::SpriteNode("Content", frame, {0.5f, 0.5f}, {0, 250}, {GameEndDialog::ContentWidth, GameEndDialog::ContentHeight},
                                             "Panel", true);
    engine::RectTransform* content = &panel->rectTransform();
    // Moving the pivot to the top changes what the position refers to, so it is set again below: y
    // 250 is now the top edge, which stays put while SetContent animates the height.
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 250});
    dialog->content = content;

    // This and the other children of the panel hang from its top edge, so they keep their places
    // while the height grows.
    auto* winContent = UiKit::Node("WinContent", content, {0.5f, 1}, {0, -90}, {640, 90});
    UiKit::LocalizedLabel(winContent, "level_reward", "Battle reward", 56, engine::TextAnchor::MiddleCenter, kInkText, 0);
    dialog->winContent = &winContent->gameObject();
    auto* notSaved = UiKit::Node("NotSaved", content, {0.5f, 1}, {0, -330}, {640, 360});
    dialog->notSavedTxt = UiKit::Label(notSaved, "", 44, engine::TextAnchor::MiddleCenter, engine::Color(0.75f, 0.2f, 0.2f, 1), 0);
    dialog->notSavedTxt->gameObject().SetActive(false);

    auto* middle = UiKit::Node("Middle", content, {0.5f, 1}, {0, GameEndDialog::MiddleWinY}, {640, 340});
    dialog->middle = &middle->gameObject();
    auto* rewards = UiKit::Fill("Rewards", middle);
    auto* row = rewards->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->spacing = 30;
    dialog->rewardContainer = rewards;
    // A hidden instance of the item serves as the source for ShowCoinReward's clones. The item's
    // template has to be registered by the time this builder runs, since the loaded prefab is used
    // without a check.
    engine::GameObject* itemTemplate = engine::Instantiate(*engine::Resources::LoadPrefab(FinishRewardItem::Template),
                                                           &rewards->transform());
    itemTemplate->SetActive(false);
    dialog->finishRewardItemTemplate = itemTemplate->GetComponent<FinishRewardItem>();

    // After a loss: the hint at the top, the reward below it (the middle moves up, see SetContent), and a
    // row of advice buttons at the bottom of the panel, clear of the coins.
    auto* fail = UiKit::Node("GameEndFail", content, {0.5f, 1}, {0, -GameEndDialog::ContentHeight / 2},
                             {660, GameEndDialog::ContentHeight});
    // The node's centre lies half of ContentHeight below the panel's top and it is ContentHeight
    // tall, so it covers the full panel and the offsets of its children count from the same top
    // edge.
    auto* failBlock = fail->gameObject().AddComponent<GameEndFail>();
    UiKit::LocalizedLabel(UiKit::Node("Hint", fail, {0.5f, 1}, {0, -66}, {680, 70}), "lose_hint",
                          "The enemy broke through!", 40, engine::TextAnchor::MiddleCenter, kInkText, 0);
    // What always helps, in words, while the failure guide has no advice of its own for the cells.
    auto* general = UiKit::Node("DefaultAdvice", fail, {0.5f, 1}, {0, -600}, {620, 160});
    UiKit::LocalizedLabel(general, "lose_advice", "Recruit and merge soldiers, then try again.", 40,
                          engine::TextAnchor::MiddleCenter, engine::Color(0.45f, 0.35f, 0.55f, 1), 0);
    failBlock->defaultAdvice = &general->gameObject();
    // Placed over the general advice at the same height, which works because Do shows either the
    // cells or that text.
    auto* cells = UiKit::Node("Cells", fail, {0.5f, 1}, {0, -600}, {660, 200});
    auto* cellRow = cells->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    cellRow->childAlignment = engine::TextAnchor::MiddleCenter;
    cellRow->childForceExpandWidth = cellRow->childForceExpandHeight = false;
    cellRow->spacing = 24;
    // The order matters: advice fills the list from the front, so a single piece of advice gets
    // the blue cell.
    failBlock->failGuideCells.emplace_back(AdviceCell(cells, 0));
    failBlock->failGuideCells.emplace_back(AdviceCell(cells, 1));
    dialog->gameEndFail = failBlock;

    // Built for the case with an offer, the two buttons mirrored around the middle; SetContent
    // rearranges them when there are no coins to multiply.
    RewardVideoAdButton* video = BuildRewardVideoButton("VideoButton", frame, {0.5f, 0.5f}, {-215, -640}, {400, 170},
                                                        AdViewId::TripleCoins, "reward_x3", "x3");
    video->onRewarded.AddPersistentListener(dialog, &GameEndDialog::OnVideoReward);
    dialog->videoButton = &video->gameObject();

    AnimatedButton* next = UiKit::Button("ContinueButton", frame, {0.5f, 0.5f}, {215, -640}, {400, 170}, "ButtonGreen");
    UiKit::LocalizedLabel(UiKit::Node("Label", &next->rectTransform(), {0.5f, 0.5f}, {0, 8}, {360, 120}), "continue",
                          "Continue", 62);
    next->onClick().AddPersistentListener(dialog, &GameEndDialog::OnContinueClick);
    dialog->continueButton = &next->rectTransform();

    // An empty marker 110 to the right of the top left corner and 90 below it. Only its position
    // is used, as the end of the coins' flight; the gems share it.
    auto* target = UiKit::Node("CoinTarget", frame, {0, 1}, {110, -90}, {10, 10});
    dialog->coinTarget = &target->transform();
    dialog->gemsTarget = &target->transform();
}
}  // namespace

void GameEndDialog::RegisterTemplate() {
    // The dialog's builder loads the reward item by name, so both templates are registered
    // together, the item first.
    engine::Resources::RegisterPrefab(FinishRewardItem::Template, BuildRewardItem);
    engine::Resources::RegisterPrefab(std::string(DialogUtil::TemplateFolder) + Name, BuildGameEndDialog);
}

}  // namespace Dialogs
