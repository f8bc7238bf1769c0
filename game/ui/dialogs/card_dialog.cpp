/*
 * Shows a soldier kind on a card and hands the soldier over when the player collects it.
 * ShowDialog packs the request into a context; Show lets the base dialog open and has Init copy
 * the card template, fill it and start the opening sequence. That sequence reveals the button,
 * whose click starts the closing sequence and either sends the soldier to the board or runs the
 * close action. Both sequences share cardTween, so starting one kills the other, and they find
 * card parts by the names BuildCard gives them.
 */
#include "game/ui/dialogs/card_dialog.h"

#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout_group.h"
#include "game/core/services.h"
#include "game/ui/dialogs/board_arrival.h"
#include "game/ui/dialogs/dialog_layout.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"
#include "game/ui/widgets/rotate_animation.h"

namespace Dialogs {

namespace {
// Accepts null so that the result of a Part lookup can be passed straight in; a part that isn't
// there is skipped.
void SetActive(engine::Transform* t, bool active) {
    if (t) t->gameObject().SetActive(active);
}

// A text given by the caller replaces the layout's looked-up one for good.
void Override(engine::Text& text, const std::string& value) {
    if (auto* localized = text.GetComponent<LocalizedText>()) localized->localizedKey.clear();
    text.text = value;
}
}  // namespace

// --- the card ---

engine::Transform* CardInfo::Part(const std::string& path) const { return transform().Find(path); }

void CardInfo::Init(const Soldier& soldier, const std::optional<std::string>& title) {
    if (engine::Image* icon = soldierIcon.get()) icon->SetSprite("Atlas/SoldierHeads", soldier.Name);
    if (engine::Text* t = nameText.get()) t->text = soldier.Name;
    // Without a title, or with an empty one, the banner keeps the template's looked-up text.
    if (engine::Text* t = titleText.get(); t && title && !title->empty()) Override(*t, *title);
    if (engine::RectTransform* stars = starLayout.get()) {
        // Stars below the level are lit: level 2 shows stars 0 and 1 and hides the other two of
        // the template's four. Level 0 hides them all, and a level over 4 still shows four.
        for (int i = 0; i < stars->transform().childCount(); ++i)
            stars->transform().GetChild(i)->gameObject().SetActive(i < soldier.AscensionLv);
    }
}

// --- the dialog ---

void CardDialog::ShowDialog(std::shared_ptr<SoldierData> soldier, bool isCreateNewSoldier,
                            std::function<void()> onCloseAction) {
    CardDialogContext context;
    context.soldierData = std::move(soldier);
    context.isCreateNewSoldier = isCreateNewSoldier;
    context.onCloseAction = std::move(onCloseAction);
    DialogUtil::ShowDialogWithContext(Name, std::move(context));
}

void CardDialog::ShowDialog(std::shared_ptr<SoldierData> soldier, const std::string& title, const std::string& buttonText,
                            std::function<void()> onCloseAction) {
    // isCreateNewSoldier keeps its default of false here, so collecting only runs the close action
    // and no soldier flies to the board.
    CardDialogContext context;
    context.soldierData = std::move(soldier);
    context.title = title;
    context.buttonTxt = buttonText;
    context.onCloseAction = std::move(onCloseAction);
    DialogUtil::ShowDialogWithContext(Name, std::move(context));
}

void CardDialog::Show() {
    isAnimationTranslate = true;
    // Init goes in as the base's completion callback: with no delay it runs inside this call,
    // after the dialog is on the stack and its panel has begun to grow.
    Dialog::Show([this] { Init(); });
}

void CardDialog::Init() {
    CardInfo* original = card.get();
    engine::RectTransform* panel = frameImage.get();
    if (!original || !panel) return;
    cardInfo = engine::Instantiate(*original, &panel->transform());
    CardInfo* info = cardInfo.get();
    if (!info) return;
    const Soldier* kind = dialogContext.soldierData ? dialogContext.soldierData->Soldier() : nullptr;
    if (kind) info->Init(*kind, dialogContext.title);
    if (engine::Text* t = buttonTxt.get(); t && dialogContext.buttonTxt && !dialogContext.buttonTxt->empty())
        Override(*t, *dialogContext.buttonTxt);
    // The card starts small, half a screen to the right and half a screen down: at (540, -960) on
    // a 1080 by 1920 screen.
    info->transform().SetLocalScale(engine::Vector3::one() * 0.2f);
    info->transform().SetLocalPosition(
        {static_cast<float>(engine::Screen::width()) * 0.5f, -static_cast<float>(engine::Screen::height()) * 0.5f, 0});
    PlayCardAnimation();
}

// Expects cardInfo to be alive, as Init has checked. Insert places each tween by its start time,
// so the parts overlap: the flight lasts until 0.65, the turn runs from 0.5 to 0.85, the card
// settles from 0.85 to 1.05 and its extras light up at 1.05.
void CardDialog::PlayCardAnimation() {
    CardInfo* info = cardInfo.get();
    engine::Transform& ct = info->transform();
    engine::Transform* flip = info->Part("Flip");
    // A twelfth of the screen height: 160 at 1920, so the card flies to y = 300 and then drops
    // back to 160.
    const float a = static_cast<float>(engine::Screen::height()) / 6 * 0.5f;
    engine::Ref<CardInfo> ref = info;
    engine::Ref<engine::CanvasGroup> collect = collectCanvasGroup;
    cardTween.Kill();
    cardTween = engine::Tweens::NewSequence();
    cardTween.Insert(0, engine::Tweens::DOLocalMove(ct, {0, a + 140, 0}, 0.65f).SetEase(engine::Ease::OutFlash));
    cardTween.Insert(0, engine::Tweens::DOScale(ct, 1.0f, 0.5f).SetEase(engine::Ease::Linear));
    cardTween.Insert(0.5f, engine::Tweens::DOScale(ct, 1.4f, 0.2f).SetEase(engine::Ease::Linear));
    if (flip) {
        cardTween.Insert(0.5f, engine::Tweens::DOScaleX(*flip, 0, 0.15f));
        // At 0.65 the flip has narrowed to zero width, so back and front change places unseen; it
        // widens again from 0.7.
        cardTween.InsertCallback(0.65f, [ref] {
            if (!ref) return;
            SetActive(ref->Part("Flip/Ready"), false);
            SetActive(ref->Part("Flip/Hero"), true);
            SetActive(ref->Part("Flip/bg"), true);
        });
        cardTween.Insert(0.7f, engine::Tweens::DOScaleX(*flip, 1, 0.15f));
    }
    // The button is inactive until now, so the soldier cannot be collected before the card has
    // turned over.
    cardTween.InsertCallback(0.85f, [collect] {
        if (!collect) return;
        collect->gameObject().SetActive(true);
        engine::Tweens::DOFade(*collect, 1.0f, 0.1f);
    });
    cardTween.Insert(0.85f, engine::Tweens::DOLocalMove(ct, {0, a, 0}, 0.2f).SetEase(engine::Ease::InBack));
    cardTween.Insert(0.85f, engine::Tweens::DOScale(ct, 1.0f, 0.2f).SetEase(engine::Ease::Linear));
    cardTween.InsertCallback(1.05f, [ref] {
        if (!ref) return;
        for (const char* part : {"Flip/FX", "Flip/BgLight", "Flip/StarLayOut", "Banner"}) SetActive(ref->Part(part), true);
    });
    cardTween.SetLink(this);
}

void CardDialog::OnCollectClick() {
    // The button still exists while it fades out; the flag keeps a second click from delivering
    // the soldier twice.
    if (collected) return;
    collected = true;
    if (engine::CanvasGroup* collect = collectCanvasGroup.get()) {
        collect->interactable = false;
        engine::Tweens::DOFade(*collect, 0.0f, 0.3f);
    }
    PlayCloseAnimation();
    std::function<void()> onClose = dialogContext.onCloseAction;
    BoardArrival* arrival = Core::Services::Get<BoardArrival>();
    // The close action has one route: a flight that starts takes it along and calls it on landing.
    // With no arrival service, no new soldier or a flight that could not start, it runs here at
    // once.
    if (dialogContext.isCreateNewSoldier && arrival) {
        engine::Vector3 from = cardInfo ? cardInfo->transform().position() : transform().position();
        if (arrival->ToBoard(dialogContext.soldierData, from, onClose)) return;
    }
    if (onClose) onClose();
}

void CardDialog::PlayCloseAnimation() {
    CardInfo* info = cardInfo.get();
    // The opening is stopped first, or both sequences would drive the card's scale.
    cardTween.Kill();
    cardTween = engine::Tweens::NewSequence();
    if (info) {
        // With all parts present, the front fades for 0.15 seconds, the effects go dark, the card
        // shrinks for 0.18 while panel and background fade alongside, and Close comes at 0.33.
        if (engine::Transform* bg = info->Part("Flip/bg"))
            if (auto* img = bg->gameObject().GetComponent<engine::Image>())
                cardTween.Append(engine::Tweens::DOFade(*img, 1.0f, 0.15f));
        engine::Ref<CardInfo> ref = info;
        cardTween.AppendCallback([ref] {
            if (ref) SetActive(ref->Part("Flip/FX"), false);
        });
        cardTween.Append(engine::Tweens::DOScale(info->transform(), 0.0f, 0.18f));
    }
    if (engine::CanvasGroup* group = panelCanvasGroup.get()) cardTween.Join(engine::Tweens::DOFade(*group, 0.0f, 0.09f));
    if (engine::Image* bg = background.get()) cardTween.Join(engine::Tweens::DOFade(*bg, 0.0f, 0.09f));
    cardTween.AppendCallback([this] { Close(); });
    cardTween.SetLink(this);
}

// --- templates ---

namespace {
// Later siblings draw over earlier ones, so Ready, the card's back, is built last in Flip to cover
// the rest. It alone starts visible; the opening sequence turns the other parts on by name, so the
// names here and the paths there must agree.
void BuildCard(engine::GameObject& root) {
    auto* rt = root.AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({450, 630});
    auto* info = root.AddComponent<CardInfo>();

    auto* flip = UiKit::Fill("Flip", rt);
    engine::Image* rays = UiKit::SpriteNode("BgLight", flip, {0.5f, 0.5f}, {0, 0}, {900, 900}, "LightRays", false,
                                            engine::Color(1, 0.9f, 0.55f, 0.9f));
    rays->gameObject().AddComponent<RotateAnimation>()->speed = -30;
    rays->gameObject().SetActive(false);
    engine::Image* front = UiKit::Sprite(UiKit::Fill("bg", flip), "CardFront", false);
    front->gameObject().SetActive(false);
    auto* hero = UiKit::Fill("Hero", flip);
    info->soldierIcon = UiKit::SpriteNode("Icon", hero, {0.5f, 0.5f}, {0, 50}, {320, 320}, "White");
    info->nameText = UiKit::Label(UiKit::Node("Name", hero, {0.5f, 0}, {0, 96}, {400, 90}), "", 54);
    hero->gameObject().SetActive(false);
    auto* stars = UiKit::Node("StarLayOut", flip, {0.5f, 0}, {0, 36}, {300, 60});
    auto* row = stars->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // Without forced expansion the lit stars stay packed in the middle: four take 4 * 56 + 3 * 6 =
    // 242 of the row's 300, two take 118.
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->spacing = 6;
    for (int i = 0; i < 4; ++i) {
        auto* star = engine::RectTransform::Create("Star" + std::to_string(i), stars);
        star->SetSizeDelta({56, 56});
        UiKit::Sprite(star, "IconStar");
    }
    info->starLayout = stars;
    stars->gameObject().SetActive(false);
    auto* fx = UiKit::Fill("FX", flip);
    for (int i = 0; i < 3; ++i) {
        const engine::Vector2 spots[] = {{-170, 250}, {180, 180}, {-150, -160}};
        UiKit::SpriteNode("Sparkle" + std::to_string(i), fx, {0.5f, 0.5f}, spots[i], {90, 90}, "Glow", false,
                          engine::Color(1, 1, 0.8f, 0.9f));
    }
    fx->gameObject().SetActive(false);
    UiKit::Sprite(UiKit::Fill("Ready", flip), "CardBack", false);

    engine::Image* banner = UiKit::SpriteNode("Banner", rt, {0.5f, 1}, {0, 10}, {560, 170}, "Ribbon", true);
    info->titleText = UiKit::LocalizedLabel(UiKit::Node("Title", &banner->rectTransform(), {0.5f, 0.5f}, {0, 12}, {460, 110}),
                                            "new_soldier", "New Soldier!", 58);
    banner->gameObject().SetActive(false);
}

void BuildCardDialog(engine::GameObject& root) {
    auto* dialog = root.AddComponent<CardDialog>();
    engine::RectTransform* frame = BuildDialogFrame(root, *dialog, 25);
    dialog->panelCanvasGroup = frame->gameObject().AddComponent<engine::CanvasGroup>();
    dialog->card = engine::Resources::Load<CardInfo>(CardInfo::Template);

    AnimatedButton* collect = UiKit::Button("CollectButton", frame, {0.5f, 0.5f}, {0, -560}, {420, 170}, "ButtonGreen");
    dialog->buttonTxt = UiKit::LocalizedLabel(UiKit::Node("Label", &collect->rectTransform(), {0.5f, 0.5f}, {0, 8},
                                                          {380, 120}),
                                              "collect", "Collect", 64);
    collect->onClick().AddPersistentListener(dialog, &CardDialog::OnCollectClick);
    auto* group = collect->gameObject().AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    collect->gameObject().SetActive(false);
    dialog->collectCanvasGroup = group;
}
}  // namespace

void CardDialog::RegisterTemplate() {
    // BuildCardDialog loads the card template when it runs, so this one has to be registered by
    // then.
    engine::Resources::RegisterPrefab(CardInfo::Template, BuildCard);
    engine::Resources::RegisterPrefab(std::string(DialogUtil::TemplateFolder) + Name, BuildCardDialog);
}

}  // namespace Dialogs
