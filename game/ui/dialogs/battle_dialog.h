#pragma once

#include <functional>

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/dialogs/dialog.h"

namespace Dialogs {

class BattleDialogContext : public DialogContext {
public:
    // Runs when the opening has closed: the battle starts there.
    std::function<void()> onStartup;
};

// The opening of every battle: a shield lands, "VS" drops in, two swords fly in and clash, the shield
// pulses and shrinks away. It closes itself after 1.83 seconds of real time and then starts the battle.
class BattleDialog : public ContextDialog<BattleDialogContext> {
public:
    static constexpr const char* Name = "BattleDialog";
    static constexpr float AnimationLength = 1.83f;

    engine::Ref<engine::Image> shield;
    engine::Ref<engine::Image> swordLeft;
    engine::Ref<engine::Image> swordRight;
    engine::Ref<engine::Text> vsText;
    engine::Sequence battleTween;

    static void ShowDialog(std::function<void()> onStartup);

    using Dialog::Close;
    using Dialog::Show;
    void Show() override;
    // Every way of closing the opening starts the battle, once.
    void Close(Action onComplete, bool isCloseAnim = true) override;

    static void RegisterTemplate();

private:
    void PlayBattleAnimation();
    bool started = false;
};

}  // namespace Dialogs
