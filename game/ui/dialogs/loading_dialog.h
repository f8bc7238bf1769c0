#pragma once

#include <functional>

#include "engine/core/object.h"
#include "game/ui/dialogs/dialog.h"

namespace Dialogs {

// The small "please wait" overlay. At most one is remembered; a back request never closes it.
class LoadingDialog : public Dialog {
public:
    static constexpr const char* Name = "LoadingDialog";

    static LoadingDialog* loadingPanel();

    static void StartLoading();
    static void EndLoading(bool atOnce = false);
    static void End(bool atOnce = false);
    // A new overlay that closes itself after `dismissTime` seconds of game time, then runs the callback.
    static LoadingDialog* ShowDialog(float dismissTime, std::function<void()> dismissCallback);
    void StartAutoDismiss(float dismissTime, std::function<void()> dismissCallback);

    bool HandleBackEvent() override { return true; }

    static void RegisterTemplate();
};

}  // namespace Dialogs
