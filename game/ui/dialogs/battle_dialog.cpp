/*
 * Plays the opening before a battle and starts the battle when it closes. The template builds the
 * emblem and fills the four references; showing the dialog puts it on the dialog stack and runs
 * one sequence over them, whose end calls Close. The caller's onStartup runs in Close, so ending
 * early leads to the same start.
 */
#include "game/ui/dialogs/battle_dialog.h"

#include "engine/core/resources.h"
#include "engine/tween/tweens.h"
#include "game/audio/sound_helper.h"
#include "game/ui/dialogs/dialog_layout.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/ui_kit.h"

namespace Dialogs {

void BattleDialog::ShowDialog(std::function<void()> onStartup) {
    BattleDialogContext context;
    context.onStartup = std::move(onStartup);
    DialogUtil::ShowDialogWithContext(Name, std::move(context));
}

void BattleDialog::Show() {
    isAnimationTranslate = true;
    Dialog::Show();
    PlayBattleAnimation();
}

void BattleDialog::PlayBattleAnimation() {
    engine::Image* sh = shield.get();
    engine::Image* left = swordLeft.get();
    engine::Image* right = swordRight.get();
    engine::Text* vs = vsText.get();
    if (!sh || !left || !right || !vs) return;
    SoundHelper::BattleStart(0);
    engine::Transform& st = sh->transform();
    st.SetLocalScale(engine::Vector3::one());
    // VS starts ten times too large and invisible; shrinking to 1 while it fades in makes it drop
    // onto the shield.
    vs->transform().SetLocalScale(engine::Vector3::one() * 10);
    vs->color.a = 0;
    // Hidden until their callbacks turn them on: the shield as the sequence begins, the swords at
    // 0.6 seconds, once VS has landed.
    sh->gameObject().SetActive(false);
    left->gameObject().SetActive(false);
    right->gameObject().SetActive(false);
    left->transform().SetLocalPosition({-640, 640, 0});
    right->transform().SetLocalPosition({640, 640, 0});

    // The callbacks hold engine references and test them when they run, because an image may be
    // gone by then.
    engine::Ref<engine::Image> shieldRef = sh, leftRef = left, rightRef = right;
    battleTween = engine::Tweens::NewSequence();
    battleTween.AppendCallback([shieldRef] {
        if (shieldRef) shieldRef->gameObject().SetActive(true);
    });
    battleTween.AppendInterval(0.3f);
    battleTween.Append(engine::Tweens::DOScale(vs->transform(), 1.0f, 0.3f));
    battleTween.Join(engine::Tweens::DOFade(*vs, 1.0f, 0.3f));
    battleTween.AppendCallback([leftRef, rightRef] {
        SoundHelper::BattleStart(1);
        if (leftRef) leftRef->gameObject().SetActive(true);
        if (rightRef) rightRef->gameObject().SetActive(true);
    });
    battleTween.Append(engine::Tweens::DOLocalMove(left->transform(), {-40, 40, 0}, 0.15f));
    battleTween.Join(engine::Tweens::DOLocalMove(right->transform(), {40, 40, 0}, 0.15f));
    battleTween.AppendCallback([] { SoundHelper::BattleStart(2); });
    battleTween.Append(engine::Tweens::DOScale(st, 1.45f, 0.15f));
    battleTween.Append(engine::Tweens::DOScale(st, 1.0f, 0.1f));
    battleTween.AppendInterval(0.5f);
    // An unrotated dialog's forward is (0, 0, 1), so x and y shrink to nothing while z stays 1.
    // The steps add up to 0.3 + 0.3 + 0.15 + 0.15 + 0.1 + 0.5 + 0.33 = 1.83 seconds, which
    // AnimationLength states separately; change both together.
    battleTween.Append(engine::Tweens::DOScale(st, transform().forward(), 0.33f));
    battleTween.SetUpdate(true).SetLink(this).OnComplete([this] { Close(); });
}

void BattleDialog::Close(Action onComplete, bool isCloseAnim) {
    // The base close takes the dialog off the stack first, so whatever onStartup opens is stacked
    // without it. The flag is set before the call, so a close made from inside onStartup cannot
    // start the battle again.
    Dialog::Close(std::move(onComplete), isCloseAnim);
    if (started) return;
    started = true;
    if (dialogContext.onStartup) dialogContext.onStartup();
}

void BattleDialog::RegisterTemplate() {
    engine::Resources::RegisterPrefab(std::string(DialogUtil::TemplateFolder) + Name, [](engine::GameObject& root) {
        auto* dialog = root.AddComponent<BattleDialog>();
        engine::RectTransform* frame = BuildDialogFrame(root, *dialog, 30);
        // A warm glow behind the emblem.
        UiKit::SpriteNode("Glow", frame, {0.5f, 0.55f}, {0, 40}, {900, 900}, "Glow", false,
                          engine::Color(1, 0.75f, 0.3f, 0.55f));
        auto* emblem = UiKit::Node("Emblem", frame, {0.5f, 0.55f}, {0, 0}, {600, 600});
        // The swords cross behind the shield.
        dialog->swordLeft = UiKit::SpriteNode("SwordLeft", emblem, {0.5f, 0.5f}, {-640, 640}, {560, 560}, "SwordLeft");
        dialog->swordRight = UiKit::SpriteNode("SwordRight", emblem, {0.5f, 0.5f}, {640, 640}, {560, 560}, "SwordRight");
        dialog->shield = UiKit::SpriteNode("Shield", emblem, {0.5f, 0.5f}, {0, 0}, {360, 413}, "Shield");
        auto* vs = UiKit::Node("VS", emblem, {0.5f, 0.5f}, {0, -6}, {360, 220});
        dialog->vsText = UiKit::Label(vs, "VS", 150, engine::TextAnchor::MiddleCenter, engine::Color(1, 0.86f, 0.25f, 1), 7);
    });
}

}  // namespace Dialogs
