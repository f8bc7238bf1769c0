/*
 * Builds the shop window as a template and opens it by name. A FreeCoins component on the offer
 * row ties the parts together: it holds the amount label and the point the coins fly to, and the
 * video button calls its OnRewarded once a reward is earned. The dialog itself only keeps
 * references to that component and the button. RegisterTemplate has to run before ShowDialog can
 * find the shop.
 */
#include "game/ui/dialogs/shop_dialog.h"

#include <string>

#include "engine/core/resources.h"
#include "game/ui/dialogs/dialog_layout.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/dialogs/free_coins.h"
#include "game/ui/reward_video_layout.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"
#include "game/ui/widgets/reward_video_ad_button.h"
#include "game/ui/widgets/rotate_animation.h"

namespace Dialogs {

void ShopDialog::ShowDialog() {
    if (CheckDialogShowing(Name)) return;
    DialogUtil::ShowDialog(Name);
}

namespace {
const engine::Color kInkText(0.27f, 0.17f, 0.42f, 1);

void BuildShopDialog(engine::GameObject& root) {
    auto* dialog = root.AddComponent<ShopDialog>();
    // Below the flying coins (sorting order 12), which land on the counter over the shop.
    engine::RectTransform* frame = BuildDialogFrame(root, *dialog, 10);
    engine::Image* panel = UiKit::SpriteNode("Panel", frame, {0.5f, 0.5f}, {0, 60}, {860, 1040}, "Panel", true);
    // The ribbon, the offer and the close button hang from the panel and move with it; the video
    // button and the coin target hang from the frame and do not.
    engine::RectTransform* p = &panel->rectTransform();
    engine::Image* ribbon = UiKit::SpriteNode("Ribbon", p, {0.5f, 1}, {0, 0}, {720, 190}, "Ribbon", true);
    UiKit::LocalizedLabel(UiKit::Node("Title", &ribbon->rectTransform(), {0.5f, 0.5f}, {0, 14}, {620, 120}),
                          "shop_title", "Shop", 64);

    // Made before the coins at the same spot, so the coins are drawn over the rays.
    engine::Image* rays = UiKit::SpriteNode("Rays", p, {0.5f, 1}, {0, -350}, {520, 520}, "LightRays", false,
                                            engine::Color(1, 0.92f, 0.6f, 0.7f));
    rays->gameObject().AddComponent<RotateAnimation>()->speed = -20;
    engine::Image* coins = UiKit::Plain(UiKit::Node("Coins", p, {0.5f, 1}, {0, -350}, {300, 300}), engine::Color::white());
    coins->SetSprite("Atlas/Shared", "Coins");
    // Fits the sprite into the 300 by 300 square without stretching it.
    coins->preserveAspect = true;
    coins->raycastTarget = false;
    UiKit::LocalizedLabel(UiKit::Node("Name", p, {0.5f, 1}, {0, -560}, {700, 90}), "free_coins", "Free Coins", 60,
                          engine::TextAnchor::MiddleCenter, kInkText, 0);

    auto* offer = UiKit::Node("FreeCoins", p, {0.5f, 1}, {0, -670}, {600, 110});
    // Must exist before the video button is wired below, since it is the listener for the reward.
    auto* freeCoins = offer->gameObject().AddComponent<FreeCoins>();
    UiKit::SpriteNode("Coin", offer, {0.5f, 0.5f}, {-120, 0}, {100, 100}, "Coin");
    // "x150" is only the text the label is built with; through coinsNumTxt the component can write
    // another amount.
    freeCoins->coinsNumTxt = UiKit::Label(UiKit::Node("Amount", offer, {0.5f, 0.5f}, {70, 2}, {260, 110}), "x150", 76,
                                          engine::TextAnchor::MiddleLeft, engine::Color(1, 0.84f, 0.2f, 1), 4);
    UiKit::LocalizedLabel(UiKit::Node("Hint", p, {0.5f, 1}, {0, -780}, {760, 70}), "free_coins_hint",
                          "Watch a video, keep the coins", 40, engine::TextAnchor::MiddleCenter,
                          engine::Color(0.45f, 0.35f, 0.55f, 1), 0);
    dialog->freeCoins = freeCoins;

    // Placed from the frame's middle: the panel sits at 60 and the button at -345, so it is 405
    // below the panel's middle. Moving the panel means changing this offset too.
    RewardVideoAdButton* video = BuildRewardVideoButton("FreeCoinsButton", frame, {0.5f, 0.5f}, {0, -345}, {460, 170},
                                                        AdViewId::FreeCoins, "watch_video", "Watch");
    video->onRewarded.AddPersistentListener(freeCoins, &FreeCoins::OnRewarded);
    dialog->freeCoinsButton = video;

    AnimatedButton* close = UiKit::Button("Close", p, {1, 1}, {-30, -30}, {120, 120}, "ButtonRoundGrey");
    close->isClose = true;
    UiKit::SpriteNode("Icon", &close->rectTransform(), {0.5f, 0.5f}, {0, 4}, {70, 70}, "IconClose");
    // The casts pick the Close that takes no arguments and pass the dialog as a plain Dialog, so
    // that object and method agree on the class.
    close->onClick().AddPersistentListener(static_cast<Dialog*>(dialog), static_cast<void (Dialog::*)()>(&Dialog::Close));

    // Over the coin counter of the home screen.
    freeCoins->coinTarget = &UiKit::Node("CoinTarget", frame, {0, 1}, {110, -90}, {10, 10})->transform();
}
}  // namespace

void ShopDialog::RegisterTemplate() {
    engine::Resources::RegisterPrefab(std::string(DialogUtil::TemplateFolder) + Name, BuildShopDialog);
}

}  // namespace Dialogs
