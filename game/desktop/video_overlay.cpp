#include "game/desktop/video_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"
#include "game/ui/widgets/rotate_animation.h"
#include "game/ui/widgets/screen_helper.h"

namespace Desktop {
namespace {
constexpr float kAppear = 0.45f;  // seconds the card takes to pop in
constexpr float kTrackInset = 10;
constexpr float kTrackWidth = 640 - 2 * kTrackInset;
const engine::Color kInkText(0.27f, 0.17f, 0.42f, 1);

// A pop that overshoots a little and settles, for 0 ≤ t ≤ 1.
float OutBack(float t) {
    constexpr float s = 1.70158f;
    const float u = t - 1;
    return 1 + u * u * ((s + 1) * u + s);
}
}  // namespace

VideoOverlay* VideoOverlay::Open(float seconds, std::function<void()> onReachedEnd, std::function<void()> onClosed) {
    engine::GameObject* root = engine::GameObject::Create(ObjectName);
    auto* overlay = root->AddComponent<VideoOverlay>();
    overlay->seconds_ = std::max(seconds, 0.0f);
    overlay->onReachedEnd_ = std::move(onReachedEnd);
    overlay->onClosed_ = std::move(onClosed);
    overlay->Build();
    return overlay;
}

void VideoOverlay::Build() {
    engine::GameObject& root = gameObject();
    root.SetLayer(5);
    auto* rootRect = root.AddComponent<engine::RectTransform>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingLayerName = "UI";
    canvas->sortingOrder = SortingOrder;
    root.AddComponent<engine::CanvasScaler>();
    ScreenHelper::HighlyAdapted(*this);

    // The video covers the game whole and takes every touch.
    engine::Image* backdrop = UiKit::Plain(UiKit::Fill("Backdrop", rootRect), engine::Color(0.09f, 0.05f, 0.2f, 1));
    backdrop->raycastTarget = true;
    UiKit::SpriteNode("Glow", rootRect, {0.5f, 0.5f}, {0, 120}, {1400, 1400}, "Glow", false,
                      engine::Color(0.55f, 0.4f, 1, 0.35f));

    engine::Image* tag = UiKit::SpriteNode("Tag", rootRect, {0, 1}, {250, -110}, {400, 96}, "PanelDark", true);
    UiKit::Label(&tag->rectTransform(), "Rewarded video", 40);
    engine::Image* pill = UiKit::SpriteNode("Countdown", rootRect, {1, 1}, {-360, -110}, {380, 96}, "PanelDark", true);
    countdown_ = UiKit::Label(&pill->rectTransform(), "", 40);

    AnimatedButton* close = UiKit::Button(CloseButtonName, rootRect, {1, 1}, {-90, -110}, {120, 120}, "ButtonRoundGrey");
    close->isClose = true;
    UiKit::SpriteNode("Icon", &close->rectTransform(), {0.5f, 0.5f}, {0, 4}, {70, 70}, "IconClose");
    close->onClick().AddPersistentListener(this, &VideoOverlay::Close);
    closeButton_ = &close->rectTransform();

    engine::Image* card = UiKit::SpriteNode("Card", rootRect, {0.5f, 0.5f}, {0, 40}, {820, 1180}, "Panel", true);
    card_ = &card->rectTransform();
    engine::RectTransform* c = card_.get();
    // Not much larger: the software renderer draws pieces of the atlas's neighbours around rays stretched
    // past about twice their size.
    engine::Image* rays = UiKit::SpriteNode("Rays", c, {0.5f, 0.5f}, {0, 190}, {560, 560}, "LightRays", false,
                                            engine::Color(1, 0.9f, 0.55f, 0.85f));
    rays->gameObject().AddComponent<RotateAnimation>()->speed = -35;
    // The swords cross behind the shield, as at the start of a battle.
    swordLeft_ = &UiKit::SpriteNode("SwordLeft", c, {0.5f, 0.5f}, {-34, 224}, {466, 466}, "SwordLeft")->rectTransform();
    swordRight_ = &UiKit::SpriteNode("SwordRight", c, {0.5f, 0.5f}, {34, 224}, {466, 466}, "SwordRight")->rectTransform();
    shield_ = &UiKit::SpriteNode("Shield", c, {0.5f, 0.5f}, {0, 190}, {300, 344}, "Shield")->rectTransform();
    for (int i = 0; i < 3; ++i)
        coins_[i] = &UiKit::SpriteNode("Coin" + std::to_string(i), c, {0.5f, 0.5f}, {-150.0f + 150.0f * i, -90},
                                       {110, 110}, "Coin")
                         ->rectTransform();
    engine::Image* ribbon = UiKit::SpriteNode("Ribbon", c, {0.5f, 0.5f}, {0, -250}, {720, 190}, "Ribbon", true);
    UiKit::Label(UiKit::Node("Title", &ribbon->rectTransform(), {0.5f, 0.5f}, {0, 14}, {640, 120}), "MERGEFRONT", 72);
    UiKit::Label(UiKit::Node("Line", c, {0.5f, 0.5f}, {0, -380}, {720, 80}), "Merge soldiers, hold the road.", 40,
                 engine::TextAnchor::MiddleCenter, kInkText, 0);
    engine::Image* track = UiKit::SpriteNode("Track", c, {0.5f, 0.5f}, {0, -480}, {640, 44}, "ProgressBg", true);
    // The bar grows from the left edge of its track as the video plays.
    auto* bar = UiKit::Node("Progress", &track->rectTransform(), {0, 0.5f}, {kTrackInset, 0}, {0, 32});
    bar->SetPivot({0, 0.5f});
    engine::Image* fill = UiKit::Sprite(bar, "ProgressFill", true);
    progress_ = fill;
    Animate();
}

float VideoOverlay::remainingSeconds() const { return std::max(0.0f, seconds_ - elapsed_); }

void VideoOverlay::Update() {
    if (closed_) return;
    // Real time: the game's clock is stopped while a video plays.
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (!reachedEnd_ && elapsed_ >= seconds_) Finish();
    Animate();
}

void VideoOverlay::Finish() {
    reachedEnd_ = true;
    if (onReachedEnd_) onReachedEnd_();
}

void VideoOverlay::Animate() {
    const float t = elapsed_;
    if (engine::Text* text = countdown_.get())
        text->text = reachedEnd_ ? "Reward earned!"
                                 : "Reward in " + std::to_string(static_cast<int>(std::ceil(remainingSeconds()))) + " s";
    if (engine::Image* fill = progress_.get()) {
        const float done = seconds_ > 0 ? std::min(1.0f, t / seconds_) : 1;
        fill->rectTransform().SetSizeDelta({kTrackWidth * done, 32});
        fill->gameObject().SetActive(done > 0);
    }
    if (engine::RectTransform* card = card_.get()) {
        const float s = t < kAppear ? 0.6f + 0.4f * OutBack(t / kAppear) : 1;
        card->transform().SetLocalScale({s, s, 1});
    }
    // The swords cross and part over the shield; the shield breathes; the coins hop in turn.
    const float swing = 5 * std::sin(t * 4.2f);
    if (auto* l = swordLeft_.get()) l->transform().SetLocalEulerAngles({0, 0, swing});
    if (auto* r = swordRight_.get()) r->transform().SetLocalEulerAngles({0, 0, -swing});
    if (auto* sh = shield_.get()) {
        const float b = 1 + 0.04f * std::sin(t * 6.0f);
        sh->transform().SetLocalScale({b, b, 1});
    }
    for (int i = 0; i < 3; ++i)
        if (auto* coin = coins_[i].get()) {
            const float hop = std::max(0.0f, std::sin(t * 5.0f - static_cast<float>(i) * 1.1f));
            coin->SetAnchoredPosition({-150.0f + 150.0f * static_cast<float>(i), -90 + 60 * hop});
        }
    // Once the reward is earned the close control asks to be pressed.
    if (auto* close = closeButton_.get()) {
        const float p = reachedEnd_ ? 1 + 0.12f * std::abs(std::sin(t * 5.0f)) : 1;
        close->transform().SetLocalScale({p, p, 1});
    }
}

void VideoOverlay::Close() {
    if (closed_) return;
    closed_ = true;
    if (onClosed_) onClosed_();
    engine::Destroy(gameObject());
}

void VideoOverlay::OnDestroy() {
    // Gone without its control (a scene change, the end of the run): the game must still get its time back.
    if (closed_) return;
    closed_ = true;
    if (onClosed_) onClosed_();
}

}  // namespace Desktop
