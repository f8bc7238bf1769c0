#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/dialogs/moment_dialog.h"

namespace Dialogs {

class ChapterCompleteDialogContext : public DialogContext {
public:
    // The chapter just finished.
    int chapter = 1;
    // Runs once the moment is over, however it closes (the way on to the next chapter's home screen).
    Action onClosed;
};

// The short moment after a chapter's last level is won: the trophy, "Chapter N complete!" and its three
// stars, "Chapter N+1 begins". It closes itself after `Duration` seconds of real time, or sooner on a tap
// or a back request, and then runs `onClosed`.
class ChapterCompleteDialog : public MomentDialog<ChapterCompleteDialogContext> {
public:
    static constexpr const char* Name = "ChapterCompleteDialog";
    static constexpr float Duration = 2.8f;

    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::Text> nextTxt;
    engine::Ref<engine::RectTransform> trophy;
    std::vector<engine::Ref<engine::RectTransform>> stars;

    static void ShowDialog(int chapter, Action onClosed);

    using Dialog::Show;
    void Show() override;
    float BgAlpha() const override { return 0.88f; }

    static void RegisterTemplate();

private:
    void Celebrate();
};

}  // namespace Dialogs
