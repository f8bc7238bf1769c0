/*
 * Asks for a rating of one to five stars and sends the player on according to the answer. Show
 * prepares the star buttons, a tap runs StartBtnClick, and that decides what the submit button
 * does: FeedBack for fewer than five stars, GoGooglePlay for five. The submit button has no action
 * of its own in the template and stays hidden until a star is tapped, so a rating has to come
 * first.
 */
#include "game/ui/dialogs/rate_us_dialog.h"

#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "game/core/reg.h"
#include "game/platform/iplatform_api.h"
#include "game/ui/dialogs/dialog_layout.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"

namespace Dialogs {

void RateUsDialog::ShowDialog(std::function<void()> onCloseAction) {
    RateUsContext context;
    context.OnCloseAction = std::move(onCloseAction);
    DialogUtil::ShowDialogWithContext(Name, std::move(context));
}

void RateUsDialog::Show() {
    Dialog::Show();
    // Emptied first, so that a repeated Show does not list the filled stars twice.
    Starts.clear();
    engine::Transform* parent = StartsParent.get();
    if (!parent) return;
    // Child i of the parent is star i, and its child 0 is taken as the filled picture.
    // StartBtnClick compares positions in Starts with the tapped index, so every star needs that
    // child: a star without one would shift those after it.
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* star = parent->GetChild(i);
        if (star->childCount() > 0) {
            engine::GameObject& filled = star->GetChild(0)->gameObject();
            Starts.emplace_back(&filled);
            filled.SetActive(false);
        }
        if (auto* button = star->gameObject().GetComponent<AnimatedButton>()) {
            // Old listeners go first, so a star shown again reacts once per tap.
            button->onClick().RemoveAllListeners();
            button->onClick().AddListener([this, i] { StartBtnClick(i); });
        }
    }
}

// The index counts from 0: a tap on the third star passes 2, which fills stars 0, 1 and 2 and
// empties 3 and 4.
void RateUsDialog::StartBtnClick(int star) {
    for (std::size_t i = 0; i < Starts.size(); ++i)
        if (Starts[i]) Starts[i]->SetActive(static_cast<int>(i) <= star);
    AnimatedButton* submit = SubmitBtn.get();
    // Indexes 0 to 3 are one to four stars. The star buttons keep their listeners here, so the
    // player can still change the rating.
    if (star < 4) {
        if (BtnsTra) BtnsTra->SetActive(true);
        if (submit) {
            // The action of the previous tap is removed before the new one is added. After a tap
            // on two stars and then on five, submit runs GoGooglePlay alone.
            submit->onClick().RemoveAllListeners();
            submit->onClick().AddListener(this, &RateUsDialog::FeedBack);
        }
        return;
    }
    if (engine::Text* t = fiveText_Title.get()) t->text = LocalizedText::Text("rate_google_store");
    // Nothing hides this text again: a five-star choice is final, as the star listeners are
    // removed below.
    if (FiveTextTra) FiveTextTra->SetActive(true);
    if (BtnsTra) BtnsTra->SetActive(true);
    if (submit) {
        submit->onClick().RemoveAllListeners();
        submit->onClick().AddListener(this, &RateUsDialog::GoGooglePlay);
    }
    if (engine::Text* t = text_Title.get()) t->text = LocalizedText::Text("thankyou");
    engine::Canvas::ForceUpdateCanvases();
    // Locks the rating by removing the listeners of all stars; the next Show adds them again.
    if (engine::Transform* parent = StartsParent.get())
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* button = parent->GetChild(i)->gameObject().GetComponent<AnimatedButton>())
                button->onClick().RemoveAllListeners();
}

// Takes one to four stars to the platform's contact function, then closes the dialog.
void RateUsDialog::FeedBack() {
    Core::Reg::PlatformAPI().ContactUs();
    Close();
}

// Takes five stars to the platform's rating function, then closes the dialog.
void RateUsDialog::GoGooglePlay() {
    Core::Reg::PlatformAPI().RateUs();
    Close();
}

void RateUsDialog::RegisterTemplate() {
    engine::Resources::RegisterPrefab(std::string(DialogUtil::TemplateFolder) + Name, [](engine::GameObject& root) {
        auto* dialog = root.AddComponent<RateUsDialog>();
        engine::RectTransform* frame = BuildDialogFrame(root, *dialog, 22);
        const engine::Color ink(0.27f, 0.17f, 0.42f, 1);
        engine::Image* panel = UiKit::SpriteNode("Panel", frame, {0.5f, 0.5f}, {0, 40}, {900, 820}, "Panel", true);
        engine::RectTransform* p = &panel->rectTransform();
        dialog->bg = p;
        engine::Image* ribbon = UiKit::SpriteNode("Ribbon", p, {0.5f, 1}, {0, 0}, {720, 190}, "Ribbon", true);
        dialog->text_Title = UiKit::LocalizedLabel(UiKit::Node("Title", &ribbon->rectTransform(), {0.5f, 0.5f}, {0, 14},
                                                               {620, 120}),
                                                   "rate_title", "Enjoying the battle?", 58);
        UiKit::LocalizedLabel(UiKit::Node("Question", p, {0.5f, 1}, {0, -200}, {780, 120}), "rate_question",
                              "Tap a star to rate us!", 50, engine::TextAnchor::MiddleCenter, ink, 0);
        // Show walks all children of this node as stars, so nothing else should be placed in it.
        auto* stars = UiKit::Node("Stars", p, {0.5f, 1}, {0, -340}, {800, 150});
        for (int i = 0; i < 5; ++i) {
            AnimatedButton* star = UiKit::Button("Star" + std::to_string(i), stars, {0.5f, 0.5f},
                                                 {-320.0f + 160.0f * static_cast<float>(i), 0}, {140, 140}, "StarEmpty");
            // Draws the star as one whole picture in its own proportions.
            star->btnImg()->type = engine::Image::Type::Simple;
            star->btnImg()->preserveAspect = true;
            // The filled star lies inside the button as the child that Show hides and
            // StartBtnClick switches on.
            UiKit::Sprite(UiKit::Fill("Filled", &star->rectTransform()), "StarFull");
        }
        dialog->StartsParent = &stars->transform();
        auto* five = UiKit::Node("FiveText", p, {0.5f, 1}, {0, -510}, {780, 140});
        dialog->fiveText_Title = UiKit::Label(five, "", 44, engine::TextAnchor::MiddleCenter, ink, 0);
        // Stays empty and hidden until a five-star tap writes its text.
        five->gameObject().SetActive(false);
        dialog->FiveTextTra = &five->gameObject();
        auto* buttons = UiKit::Node("Buttons", p, {0.5f, 0}, {0, 110}, {780, 170});
        AnimatedButton* submit = UiKit::Button("Submit", buttons, {0.5f, 0.5f}, {0, 0}, {420, 160}, "ButtonGreen");
        UiKit::LocalizedLabel(UiKit::Node("Label", &submit->rectTransform(), {0.5f, 0.5f}, {0, 8}, {380, 110}), "rate_submit",
                              "Rate", 60);
        dialog->SubmitBtn = submit;
        // Hides the whole row, submit included; StartBtnClick shows it at the first tap.
        buttons->gameObject().SetActive(false);
        dialog->BtnsTra = &buttons->gameObject();
        AnimatedButton* close = UiKit::Button("Close", p, {1, 1}, {-30, -30}, {120, 120}, "ButtonRoundGrey");
        close->isClose = true;
        UiKit::SpriteNode("Icon", &close->rectTransform(), {0.5f, 0.5f}, {0, 4}, {70, 70}, "IconClose");
        // Leaves without calling FeedBack or GoGooglePlay. The casts select the Close overload
        // without arguments.
        close->onClick().AddPersistentListener(static_cast<Dialog*>(dialog), static_cast<void (Dialog::*)()>(&Dialog::Close));
    });
}

}  // namespace Dialogs
