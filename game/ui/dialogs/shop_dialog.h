#pragma once

#include "engine/core/object.h"
#include "game/ui/dialogs/dialog.h"

class FreeCoins;
class RewardVideoAdButton;

namespace Dialogs {

// The shop, opened from the coin counter: the free-coins offer (a coin amount for each watched video) and
// a close button. One at a time.
class ShopDialog : public Dialog {
public:
    static constexpr const char* Name = "ShopDialog";

    std::string_view DefaultFocus() const override { return "FreeCoinsButton"; }

    engine::Ref<FreeCoins> freeCoins;
    engine::Ref<RewardVideoAdButton> freeCoinsButton;

    // Opens the shop unless one is open; the banner advertisement is left alone.
    static void ShowDialog();

    static void RegisterTemplate();
};

}  // namespace Dialogs
