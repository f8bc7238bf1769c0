#include "game/guides/guide_templates.h"

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas_group.h"
#include "game/guides/common_guide_dialog.h"
#include "game/guides/drag_guide_dialog.h"
#include "game/guides/guide_hand.h"
#include "game/guides/guide_hand_pose.h"
#include "game/ui/dialogs/dialog_layout.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"

namespace Guides {
namespace {
// The hand art points up and to the right with its fingertip here (a fraction of the picture from its
// lower left); turned by the guide's default 90 degrees it points up and to the left from below right.
constexpr engine::Vector2 kFingertip{0.78f, 0.78f};
constexpr float kHandSize = 230;
constexpr float kTouchSize = 190;

// The hand and the words go onto the guide's target, a button, whose picture would otherwise take them
// into its touch area: words hanging over the board would recruit.
void TakesNoTouch(engine::RectTransform& piece) {
    piece.gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
}

engine::RectTransform* Hand(engine::RectTransform* root) {
    auto* hand = UiKit::Node("GuideHand", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::Image* ripple =
        UiKit::SpriteNode("Ripple", hand, {0.5f, 0.5f}, {0, 0}, {170, 170}, "GuideRipple");
    engine::Image* picture =
        UiKit::SpriteNode("Picture", hand, {0.5f, 0.5f}, {0, 0}, {kHandSize, kHandSize}, "GuideHand");
    picture->rectTransform().SetPivot(kFingertip);
    auto* animator = hand->gameObject().AddComponent<engine::Animator>();
    animator->SetController(GuideHandPose::Controller());
    hand->gameObject().AddComponent<GuideHand>();
    auto* pose = hand->gameObject().AddComponent<GuideHandPose>();
    pose->animator = animator;
    pose->picture = &picture->rectTransform();
    pose->ripple = ripple;
    const float half = std::sqrt(0.5f);
    pose->alongFinger = {-half, -half};
    TakesNoTouch(*hand);
    hand->gameObject().SetActive(false);
    return hand;
}

// `textHangs`: the text box hangs below the point the guide places it at instead of centring on it. The
// common guide points at the buttons along the screen's foot, and its box, 400 units above them, would
// otherwise lie on the board's last row and hide the player's soldiers; below that point it stays
// between the board and the buttons.
template <class D>
void BuildGuide(engine::GameObject& root, D& dialog, bool textHangs) {
    Dialogs::BuildDialogFrame(root, dialog, D::guideSortOrder);
    // A clear backdrop that takes no touch: the player is never held by a guide.
    dialog.background->raycastTarget = false;
    auto* rootRect = root.GetComponent<engine::RectTransform>();

    engine::Image* area =
        UiKit::SpriteNode("GuideTouch", rootRect, {0.5f, 0.5f}, {0, 0}, {kTouchSize, kTouchSize}, "Glow",
                          false, engine::Color(1, 1, 0.85f, 0.45f));
    area->raycastTarget = true;
    auto* touch = area->gameObject().AddComponent<AnimatedButton>();
    touch->isSound = false;
    dialog.tempContent = touch;

    engine::Image* box =
        UiKit::SpriteNode("GuideText", rootRect, {0.5f, 0.5f}, {0, 0}, {900, 150}, "Panel", true);
    if (textHangs) box->rectTransform().SetPivot({0.5f, 1});
    // One line: low enough to fit between the board's last row and the level band under it.
    auto* label = UiKit::Node("Line", &box->rectTransform(), {0.5f, 0.5f}, {0, 4}, {820, 110});
    dialog.guideLabel = UiKit::Label(label, "", 56, engine::TextAnchor::MiddleCenter, UiKit::Ink(1), 0);
    TakesNoTouch(box->rectTransform());
    box->gameObject().SetActive(false);
    dialog.textGuide = &box->rectTransform();

    engine::RectTransform* hand = Hand(rootRect);
    dialog.hand = hand;
    dialog.handAnim = hand->gameObject().GetComponent<engine::Animator>();
}
}  // namespace

void GuideTemplates::Register() {
    const std::string folder = Dialogs::DialogUtil::TemplateFolder;
    engine::Resources::RegisterPrefab(folder + CommonGuideDialog::Name, [](engine::GameObject& root) {
        BuildGuide(root, *root.AddComponent<CommonGuideDialog>(), true);
    });
    engine::Resources::RegisterPrefab(folder + DragGuideDialog::Name, [](engine::GameObject& root) {
        auto* dialog = root.AddComponent<DragGuideDialog>();
        BuildGuide(root, *dialog, false);
        dialog->guideHand = dialog->hand->gameObject().GetComponent<GuideHand>();
    });
}

}  // namespace Guides
