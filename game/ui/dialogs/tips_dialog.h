#pragma once

#include <string>

#include "engine/ui/text.h"
#include "game/ui/dialogs/dialog.h"

namespace Dialogs {

class TipsDialogContext : public DialogContext {
public:
    TipsDialogContext() = default;
    explicit TipsDialogContext(std::string tips, float lifetime) : tipsContext(std::move(tips)), lifetime(lifetime) {}
    std::string tipsContext;
    float lifetime = 2;
};

// A short line that shows for 2 seconds of game time (or as long as asked) and closes itself. It never dims the screen, never
// takes a touch and never counts as a showing dialog; the same text twice in a row shows once.
class TipsDialog : public ContextDialog<TipsDialogContext> {
public:
    static constexpr const char* Name = "TipsDialog";
    static constexpr float Lifetime = 2;

    engine::Ref<engine::Text> tipsTxt;

    static void ShowDialog(const std::string& tips, float lifetime = Lifetime);
    static void UnknownError();

    using Dialog::Show;
    void Show() override;
    float BgAlpha() const override { return 0; }
    bool TakesKeys() const override { return false; }

    static void RegisterTemplate();
};

}  // namespace Dialogs
