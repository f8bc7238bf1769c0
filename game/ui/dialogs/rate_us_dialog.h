#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/dialogs/dialog.h"

class AnimatedButton;

namespace Dialogs {

class RateUsContext : public DialogContext {
public:
    // Kept with the request; the dialog does not run it.
    std::function<void()> OnCloseAction;
};

// Five stars to rate the game. Fewer than five lead to the contact form; five lead to the store's rating
// page, and then the choice is final.
class RateUsDialog : public ContextDialog<RateUsContext> {
public:
    static constexpr const char* Name = "RateUsDialog";

    engine::Ref<engine::Transform> StartsParent;
    std::vector<engine::Ref<engine::GameObject>> Starts;
    engine::Ref<engine::GameObject> BtnsTra;
    engine::Ref<AnimatedButton> SubmitBtn;
    engine::Ref<engine::GameObject> FiveTextTra;
    engine::Ref<engine::Text> fiveText_Title;
    engine::Ref<engine::Text> text_Title;
    engine::Ref<engine::RectTransform> bg;

    static void ShowDialog(std::function<void()> onCloseAction = {});

    using Dialog::Show;
    void Show() override;
    // `star` is the clicked star's place among its siblings, 0 to 4.
    void StartBtnClick(int star);
    void FeedBack();
    void GoGooglePlay();

    static void RegisterTemplate();
};

}  // namespace Dialogs
