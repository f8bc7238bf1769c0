#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/ui/dialogs/dialog.h"

class AnimatedButton;

namespace Dialogs {

class IdleRewardDialogContext : public DialogContext {
public:
    // Runs after a collect (the chest refreshes itself here); may be empty.
    std::function<void()> onCollectAction;
};

// The coins earned since the last claim, and where (away, or fighting while the game stayed open): the amount, the rate per minute, and a collect button that pays them and
// sends coins flying to the counter. The amount paid is the one read when the dialog opened; time that
// passes while it is open accrues to the next claim.
class IdleRewardDialog : public ContextDialog<IdleRewardDialogContext> {
public:
    static constexpr const char* Name = "IdleRewardDialog";

    std::string_view DefaultFocus() const override { return "CollectButton"; }
    static constexpr const char* RateFormat = "+{0}/m";
    static constexpr const char* AwayHint = "Your army earned this while you were away";
    static constexpr const char* FoughtHint = "Your army earned this while it fought";

    // The coins shown and to be paid, and the trusted time they were read at (-1: none known).
    float timeCoins = 0;
    std::int32_t currentCollectTimestamp = -1;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> coinRewardMin;
    engine::Ref<engine::Text> hintText;
    engine::Ref<AnimatedButton> collectButton;

    // Refused while one is open.
    static void ShowDialog(std::function<void()> onCollectAction = {});

    using Dialog::Show;
    void Show() override;
    void Init();
    void OnCollectClick();
    // Pays what was read, once: a second collect of the same dialog pays nothing.
    void Collected(std::int32_t currentTimestamp);
    bool collected() const { return collected_; }

    static void RegisterTemplate();

private:
    bool collected_ = false;
};

}  // namespace Dialogs
