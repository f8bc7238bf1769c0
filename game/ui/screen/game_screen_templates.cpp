/*
 * Builds the game screen and the small pieces it copies in code, as prefab builders that Register
 * files under their template names. BuildGameScreen adds the GameUI component, then has the panel
 * builders create their widgets, connect the clicks and fill in its references. The level bar and
 * the drag panel instantiate the node, boss tag and star templates, so these must be registered
 * before a screen is built.
 */
#include <string>

#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout_group.h"
#include "game/economy/coins/battle_earn_coins_bar.h"
#include "game/economy/coins/currency_canvas.h"
#include "game/ui/interface_content.h"
#include "game/ui/screen/control_strip.h"
#include "game/ui/screen/game_screen_templates.h"
#include "game/ui/screen/game_ui.h"
#include "game/ui/screen/idle_reward_entry.h"
#include "game/ui/screen/idle_trigger.h"
#include "game/ui/screen/level_node.h"
#include "game/ui/screen/level_progress_bar.h"
#include "game/ui/screen/pause_keys.h"
#include "game/ui/screen/recruit_entry.h"
#include "game/ui/screen/save_failure_notice.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/adjust_safe_area.h"
#include "game/ui/widgets/animated_button.h"

namespace {
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

constexpr int kUiLayer = 5;

// Returns the "Safe" child, not the canvas: widgets go under it, and a caller that needs the
// canvas object steps up to the parent. The panel names matter, since KeyNavigation finds
// "HomePanel" and "GamePanel" by name under the screen.
RectTransform* PanelCanvas(engine::Transform& parent, const std::string& name, int sortingOrder) {
    auto* rt = engine::RectTransform::Create(name, &parent);
    rt->gameObject().SetLayer(kUiLayer);
    auto* canvas = rt->gameObject().AddComponent<engine::Canvas>();
    canvas->sortingLayerName = "UI";
    canvas->sortingOrder = sortingOrder;
    rt->gameObject().AddComponent<engine::CanvasScaler>();
    // Everything sits inside the screen's safe area.
    auto* safe = UiKit::Fill("Safe", rt);
    safe->gameObject().AddComponent<AdjustSafeArea>();
    return safe;
}

void BuildLevelNode(engine::GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetSizeDelta({72, 72});
    auto* node = root.AddComponent<LevelNode>();
    // A node starts with the locked look; the bar holds the sprites for the other states.
    node->nodeImage = UiKit::Sprite(rt, "NodeLocked");
}

void BuildBossTag(engine::GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetSizeDelta({76, 76});
    // The image has to sit on the root itself, because ChapterBar fetches it from the root of the
    // copy.
    UiKit::Sprite(rt, "BossTag");
}

// The coin counter: the player's balance; a click opens the shop.
engine::Transform* CoinCounter(RectTransform* parent) {
    // The whole bar is the button; the plus at its right end is decoration with no listener of its
    // own. What comes back is the coin icon's transform, which the home panel stores as
    // coinTarget.
    AnimatedButton* bar = UiKit::Button("CoinCounter", parent, {0, 1}, {230, -86}, {360, 104}, "CoinBar");
    engine::Image* icon = UiKit::SpriteNode("CoinIcon", &bar->rectTransform(), {0, 0.5f}, {38, 4}, {118, 118}, "Coin");
    auto* amount = UiKit::Node("Amount", &bar->rectTransform(), {0.5f, 0.5f}, {36, 2}, {250, 90});
    auto* counter = bar->gameObject().AddComponent<CurrencyCanvas>();
    // The zero is only a starting text; the counter holds the label to write the balance into.
    counter->uiText = UiKit::Label(amount, "0", 58);
    bar->onClick().AddPersistentListener(counter, &CurrencyCanvas::OnClickEvent);
    UiKit::SpriteNode("Plus", &bar->rectTransform(), {1, 0.5f}, {-4, 0}, {64, 64}, "ButtonRound");
    UiKit::Label(UiKit::Node("PlusSign", &bar->rectTransform(), {1, 0.5f}, {-4, 4}, {64, 64}), "+", 52);
    return &icon->transform();
}

// A round button in the top right corner, clear of the counters.
AnimatedButton* RoundIconButton(const std::string& name, RectTransform* parent, const std::string& icon) {
    // Placed 90 left of and 86 below the top right corner. Settings on the home panel and pause in
    // the battle panel both come from here and so share the same spot.
    AnimatedButton* button = UiKit::Button(name, parent, {1, 1}, {-90, -86}, {124, 124}, "ButtonRoundGrey");
    // The round art is drawn whole, not cut into borders and a stretched middle.
    button->btnImg()->type = engine::Image::Type::Simple;
    UiKit::SpriteNode("Icon", &button->rectTransform(), {0.5f, 0.5f}, {0, 4}, {80, 80}, icon);
    return button;
}

LevelProgressBar* ChapterBar(RectTransform* parent) {
    // Close under the coin counter and no taller than it needs to be: the enemies' gates stand just below.
    auto* root = UiKit::Node("LevelProgressBar", parent, {0.5f, 1}, {0, -196}, {1040, 110});
    auto* bar = root->gameObject().AddComponent<LevelProgressBar>();
    // Measured from the middle, the track reaches 450 to each side and the badges, centred at 466
    // and 104 wide, span 414 to 518. They cover the track's ends and stay within the root's half
    // width of 520.
    UiKit::SpriteNode("Track", root, {0.5f, 0.5f}, {0, 0}, {900, 44}, "ProgressBg", true);
    auto chapterBadge = [&](const char* name, float x, const char* sprite) {
        return UiKit::SpriteNode(name, root, {0.5f, 0.5f}, {x, 0}, {104, 104}, sprite);
    };
    auto number = [](engine::Image* badge, const char* fallback) {
        return UiKit::Label(&badge->rectTransform(), fallback, 52, TextAnchor::MiddleCenter, Color::white(), 4);
    };
    bar->currentChapter = number(chapterBadge("Chapter", -466, "ButtonRound"), "1");
    // The next chapter's badge is kept along with its number, because the trophy is hung on it; of
    // the current chapter only the number is kept.
    bar->nextChapterBadge = chapterBadge("NextChapter", 466, "ButtonRoundGrey");
    bar->nextChapter = number(bar->nextChapterBadge.get(), "2");
    bar->campaignTrophy = UiKit::Plain(
        UiKit::Node("CampaignEnd", &bar->nextChapterBadge->rectTransform(), {0.5f, 0.5f}, {0, 3}, {84, 84}),
        Color::white());
    // The trophy is looked up in an atlas named here, so the image starts plain and gets its
    // sprite in a second step.
    bar->campaignTrophy->SetSprite("Atlas/Shared", "Trophy");
    // Lies over the chapter number, so it stays hidden until the bar has a reason to show it.
    bar->campaignTrophy->gameObject().SetActive(false);
    // Half of 800 is 400, which stops 14 short of the badges' inner edges at 414. At 72 units a
    // node and 6 between them, ten nodes take 774 and fit; eleven would need 852.
    auto* nodes = UiKit::Node("Nodes", root, {0.5f, 0.5f}, {0, 0}, {800, 100});
    auto* row = nodes->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = TextAnchor::MiddleCenter;
    // Without forced expansion the nodes stay together in the middle instead of being spread over
    // the full width.
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->spacing = 6;
    bar->nodeContainer = nodes;
    // The templates the bar copies: a node and a boss marker, both hidden.
    engine::GameObject* node = engine::Instantiate(*engine::Resources::LoadPrefab(LevelNode::Template), &root->transform());
    node->SetActive(false);
    bar->levelNodeTemplate = node->GetComponent<LevelNode>();
    engine::GameObject* tag = engine::Instantiate(*engine::Resources::LoadPrefab(InterfaceContent::BossTag), &root->transform());
    bar->bossTag = tag->GetComponent<engine::Image>();
    auto* atlas = engine::Resources::LoadAsset<engine::SpriteAtlas>(UiKit::Atlas);
    // The order sets the index in nodeSprites: 0 passed, 1 current, 2 locked. The bar reads them
    // by index, so both sides must change together.
    const char* sprites[] = {"NodePassed", "NodeCurrent", "NodeLocked"};
    for (int i = 0; i < 3; ++i) bar->nodeSprites[static_cast<std::size_t>(i)] = atlas ? atlas->GetSprite(sprites[i]) : nullptr;
    // Grey is also the sprite the next chapter's badge is built with. If the atlas does not load,
    // these stay null like the node sprites.
    bar->badgeAhead = atlas ? atlas->GetSprite("ButtonRoundGrey") : nullptr;
    bar->badgeComplete = atlas ? atlas->GetSprite("ButtonRoundGold") : nullptr;
    return bar;
}

void BuildTopInfoStar(engine::GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetSizeDelta({44, 44});
    // On the root for the same reason as the boss tag: TopInfo takes the image from the root of
    // its copy.
    UiKit::Sprite(rt, "IconStar");
}

// The panel over a dragged stack: a star per level in the kind's tier colour, and what a release here
// would do (merge up, or exchange). Hidden until the board shows it.
Game::SoldierTopInfo* TopInfo(RectTransform* parent) {
    engine::Image* plate = UiKit::SpriteNode("SoldierTopInfo", parent, {0.5f, 0.5f}, {0, 0}, {260, 86}, "PanelDark", true);
    auto* info = plate->gameObject().AddComponent<Game::SoldierTopInfo>();
    auto* stars = UiKit::Node("Stars", &plate->rectTransform(), {0.5f, 0.5f}, {0, 0}, {200, 60});
    auto* row = stars->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    // Centred and not expanded, so a few stars sit together in the middle: three take 3 * 44 + 2 *
    // 4 = 140 of the 200 units.
    row->childAlignment = TextAnchor::MiddleCenter;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->spacing = 4;
    info->starContainer = stars;
    engine::GameObject* star = engine::Instantiate(*engine::Resources::LoadPrefab(InterfaceContent::TopInfoStar),
                                                   &plate->transform());
    // The template hangs on the plate beside the star row, so the row neither shows nor counts it.
    star->SetActive(false);
    info->starTemplate = star->GetComponent<engine::Image>();
    // Both icons are placed at the same point on the plate's right edge, so at most one should be
    // active at a time. Both start hidden.
    info->upgradeIcon = UiKit::SpriteNode("Upgrade", &plate->rectTransform(), {1, 0.5f}, {30, 0}, {84, 84}, "IconUpgrade");
    info->exchangeIcon =
        UiKit::SpriteNode("Exchange", &plate->rectTransform(), {1, 0.5f}, {30, 0}, {84, 84}, "IconExchange");
    info->upgradeIcon->gameObject().SetActive(false);
    info->exchangeIcon->gameObject().SetActive(false);
    plate->gameObject().SetActive(false);
    return info;
}

void BuildHomePanel(engine::Transform& parent, GameUI& ui) {
    // Shares sorting order 0 with the battle panel; the drag panel uses 1 and so draws above both.
    RectTransform* safe = PanelCanvas(parent, "HomePanel", 0);
    // The home screen left alone starts the idle battle.
    safe->transform().parent()->gameObject().AddComponent<IdleTrigger>();
    // Kept on the screen so that other code can find the coin icon without searching the panel.
    ui.coinTarget = CoinCounter(safe);
    ChapterBar(safe);
    RoundIconButton("SettingsButton", safe, "IconSettings")->onClick().AddPersistentListener(&ui, &GameUI::OnSettingsClick);

    // Bottom row: the chest, the battle button with the level above it, the recruit button.
    // The button takes the touches and springs on a press; the chest inside it ticks when full, so the two
    // animations never fight over one transform.
    AnimatedButton* chest = UiKit::Button("IdleRewardEntry", safe, {0, 0}, {165, 236}, {230, 201}, "ChestPlain");
    chest->btnImg()->type = engine::Image::Type::Simple;
    // Alpha zero hides the button's own picture while the button stays in place for touches.
    // Otherwise a second chest would stand still behind the one that ticks.
    chest->btnImg()->color = Color(1, 1, 1, 0);
    engine::Image* chestImage = UiKit::Sprite(UiKit::Fill("Chest", &chest->rectTransform()), "ChestPlain");
    // The child fills the 230 by 201 button, and keeping the aspect stops the art from being
    // stretched to that shape.
    chestImage->preserveAspect = true;
    auto* entry = chest->gameObject().AddComponent<IdleRewardEntry>();
    entry->chestImage = chestImage;
    entry->chest = &chestImage->transform();
    if (auto* atlas = engine::Resources::LoadAsset<engine::SpriteAtlas>(UiKit::Atlas)) {
        // Index 0 is the plain chest and 1 the full one; IdleRewardEntry depends on that order.
        // Without the atlas the slots keep their defaults.
        entry->chestSprites[0] = atlas->GetSprite("ChestPlain");
        entry->chestSprites[1] = atlas->GetSprite("ChestFull");
    }
    chest->onClick().AddPersistentListener(entry, &IdleRewardEntry::OnClickEvent);
    ui.idleRewardEntry = &chest->gameObject();

    // The band spans 307 to 437 above the bottom edge and the battle button 122 to 318, so they
    // overlap by 11 units. The button is added later and therefore lies on top.
    engine::Image* levelBand = UiKit::SpriteNode("LevelBand", safe, {0.5f, 0}, {0, 372}, {470, 130}, "RibbonBlue", true);
    // The text is only a starting value; the screen keeps the label to write the real level into.
    ui.playButtonTxt = UiKit::Label(UiKit::Node("LevelText", &levelBand->rectTransform(), {0.5f, 0.5f}, {0, 8}, {400, 90}),
                                    "Level 1-1", 52);
    engine::Image* badge =
        UiKit::Plain(UiKit::Node("CampaignBadge", &levelBand->rectTransform(), {0, 0.5f}, {-10, 14}, {120, 120}),
                     Color::white());
    badge->SetSprite("Atlas/Shared", "Trophy");
    badge->preserveAspect = true;
    // The badge is only a picture, so it must not catch touches.
    badge->raycastTarget = false;
    badge->gameObject().SetActive(false);
    ui.campaignBadge = &badge->gameObject();
    AnimatedButton* play = UiKit::Button("PlayButton", safe, {0.5f, 0}, {0, 220}, {470, 196}, "ButtonGreen");
    UiKit::SpriteNode("Icon", &play->rectTransform(), {0.5f, 0.5f}, {-140, 10}, {110, 110}, "IconPlay");
    // The last text stays if the tables have nothing for the key "battle".
    UiKit::LocalizedLabel(UiKit::Node("Label", &play->rectTransform(), {0.5f, 0.5f}, {48, 10}, {300, 130}), "battle",
                          "Battle", 76, TextAnchor::MiddleCenter, Color::white(), 5);
    play->onClick().AddPersistentListener(&ui, &GameUI::OnPlayButtonClick);
    // KeyNavigation clicks this button on Enter when the ring is hidden, so the reference must be
    // set.
    ui.playButton = play;

    AnimatedButton* recruit = UiKit::Button("RecruitEntry", safe, {1, 0}, {-175, 236}, {260, 220}, "ButtonBlue");
    UiKit::SpriteNode("Icon", &recruit->rectTransform(), {0.5f, 0.5f}, {0, 36}, {120, 120}, "IconRecruit");
    auto* price = UiKit::Node("Price", &recruit->rectTransform(), {0.5f, 0.5f}, {18, -58}, {150, 70});
    UiKit::SpriteNode("Coin", &recruit->rectTransform(), {0.5f, 0.5f}, {-66, -56}, {62, 62}, "Coin");
    // The component sits on the button's own object and gets both the click and the references to
    // the price label and the dot.
    auto* recruiting = recruit->gameObject().AddComponent<RecruitEntry>();
    recruiting->recruitPriceText = UiKit::Label(price, "3", 54, TextAnchor::MiddleCenter, Color::white(), 4);
    // The red comes from the tint passed here, not from separate art.
    engine::Image* dot = UiKit::SpriteNode("RedDot", &recruit->rectTransform(), {1, 1}, {-18, -18}, {58, 58}, "Dot",
                                           false, Color(1, 0.23f, 0.2f, 1));
    UiKit::Label(&dot->rectTransform(), "!", 40, TextAnchor::MiddleCenter, Color::white(), 0);
    // Hidden from the start; showing it is up to RecruitEntry, which receives the reference below.
    dot->gameObject().SetActive(false);
    recruiting->redDot = dot;
    recruit->onClick().AddPersistentListener(recruiting, &RecruitEntry::OnClickEvent);
    // The R key clicks this same button, so keyboard and touch take one path through OnClickEvent.
    ui.recruitEntry = recruit;
}

void BuildGamePanel(engine::Transform& parent, GameUI& ui) {
    RectTransform* safe = PanelCanvas(parent, "GamePanel", 0);
    engine::Image* bar = UiKit::SpriteNode("EarnCoinsBar", safe, {0.5f, 1}, {0, -96}, {330, 104}, "CoinBar", true);
    UiKit::SpriteNode("Coin", &bar->rectTransform(), {0, 0.5f}, {40, 4}, {112, 112}, "Coin");
    // The bar is display only: it gets a component and a label but, unlike the home panel's
    // counter, no click.
    auto* earned = bar->gameObject().AddComponent<BattleEarnCoinsBar>();
    earned->container = &bar->rectTransform();
    earned->coinsText = UiKit::Label(UiKit::Node("Amount", &bar->rectTransform(), {0.5f, 0.5f}, {30, 2}, {220, 90}), "0", 58);
    ui.earnCoinsBar = earned;
    RoundIconButton("PauseButton", safe, "IconPause")->onClick().AddPersistentListener(&ui, &GameUI::OpenPauseMenu);

    AnimatedButton* speed = UiKit::Button("SpeedToggle", safe, {1, 0}, {-120, 240}, {160, 160}, "ButtonRoundGrey");
    speed->btnImg()->type = engine::Image::Type::Simple;
    auto* strip = speed->gameObject().AddComponent<ControlStrip>();
    // The "on" face is created before the "off" face and so lies beneath it. ControlStrip depends
    // on this: when the toggle is unlocked it keeps "on" active and only shows or hides "off"
    // above it. In the reverse order the toggle would look sped up all the time.
    engine::Image* on = UiKit::SpriteNode("SpeedUpOn", &speed->rectTransform(), {0.5f, 0.5f}, {0, 0}, {160, 160}, "ButtonRound");
    UiKit::SpriteNode("Icon", &on->rectTransform(), {0.5f, 0.5f}, {0, 4}, {104, 104}, "IconSpeedOn");
    engine::Image* off = UiKit::SpriteNode("SpeedUpOff", &speed->rectTransform(), {0.5f, 0.5f}, {0, 0}, {160, 160},
                                           "ButtonRoundGrey");
    UiKit::SpriteNode("Icon", &off->rectTransform(), {0.5f, 0.5f}, {0, 4}, {104, 104}, "IconSpeedOff");
    strip->speedUpOn = &on->gameObject();
    strip->speedUpOff = &off->gameObject();
    // The faces carry no listeners; the click belongs to the button under them, whichever face
    // shows.
    speed->onClick().AddPersistentListener(strip, &ControlStrip::OnSpeedUpClickEvent);
    ui.controlStrip = strip;
}

void BuildGameScreen(engine::GameObject& root) {
    // Added first, because the panel builders below write their references into it and bind clicks
    // to its methods.
    auto* ui = root.AddComponent<GameUI>();
    root.AddComponent<SaveFailureNotice>();
    root.AddComponent<PauseKeys>();
    // Both panels are built up front as children of the screen's root, so switching between home
    // and battle needs no rebuilding.
    BuildHomePanel(root.transform(), *ui);
    BuildGamePanel(root.transform(), *ui);
    // A canvas of its own: stacks are dragged on the home screen and during battles alike.
    ui->soldierTopInfo = TopInfo(PanelCanvas(root.transform(), "DragPanel", 1));
}
}  // namespace

// The pieces are registered ahead of the screen that loads them by name; keep that order when
// adding a template the screen copies.
void GameScreenTemplates::Register() {
    engine::Resources::RegisterPrefab(LevelNode::Template, BuildLevelNode);
    engine::Resources::RegisterPrefab(InterfaceContent::BossTag, BuildBossTag);
    engine::Resources::RegisterPrefab(InterfaceContent::TopInfoStar, BuildTopInfoStar);
    engine::Resources::RegisterPrefab(InterfaceContent::GameScreen, BuildGameScreen);
}
