#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Dialogs {

using Action = std::function<void()>;

// The parameters a dialog is shown with.
class DialogContext {
public:
    explicit DialogContext(std::optional<std::string> from = std::nullopt) : From(std::move(from)) {}
    virtual ~DialogContext() = default;
    // Where the dialog was opened from.
    std::optional<std::string> From;
};

// A pop-up: a component on the root of its own template ("Dialogs/" + name), made at the scene root,
// animated in, destroyed when it closes. Every dialog shown is pushed on one stack of open dialogs, which
// any code can ask about or close. Dialogs open at once, on top of whatever is open; nothing queues.
//
// The stack holds weak handles: a dialog destroyed by other means stays as a dead entry, which the queries
// skip and the back request and the close callback drop.
class Dialog : public engine::Component {
public:
    // The full-screen backdrop behind the panel.
    engine::Ref<engine::Image> background;
    // The panel, which the pop-in scales.
    engine::Ref<engine::RectTransform> frameImage;
    engine::Sequence mainTween;
    // True while the appearance runs: the backdrop does not close the dialog then.
    bool isAnimationTranslate = false;
    // Counts for HasDialogShowing (a tip clears it).
    bool isShowing = true;

    // --- the stack ---
    static const std::vector<engine::Ref<Dialog>>& dialogs();
    // An open dialog whose object name contains `dialogName`.
    static bool CheckDialogShowing(std::string_view dialogName);
    static Dialog* GetShowingDialog(std::string_view dialogName);
    // Some open dialog counts as showing.
    static bool HasDialogShowing();
    // The live dialog on top of the stack (the one a back request or a dropped file is for); null when none.
    static Dialog* TopDialog();
    // Closes every open dialog whose name contains `dialogName`, from the top down.
    static void CloseDialog(std::string_view dialogName);
    // Closes from the top down until the stack is empty or its top is dead, then empties it.
    static void CloseAllDialogs(bool isAnim = true);
    // Forgets the open dialogs without closing them.
    static void ClearAllDialogs();
    // The back key: closes the top dialog unless it handles the request itself. False when nothing is open.
    static bool TryCloseDialog();
    // Runs `callBack` once the stack next becomes empty by a close, or at once when nothing is open.
    static void AppendCloseCallBack(Action callBack);

    // --- showing and closing ---
    virtual void Show();
    virtual void Show(Action onComplete);
    // `onComplete` runs as the pop-in starts, or `delay` seconds of game time later (dropped with the
    // dialog).
    virtual void Show(Action onComplete, float delay);
    virtual void ShowAppearance();
    // The pop-in; its curve is always OutBack, whatever is asked.
    virtual void ShowAppearance(engine::Ease ease, float overshoot = 0);
    virtual void FadeAppearance();
    virtual void FadeClose(Action onComplete);
    virtual float SetShowDelay() { return 0; }
    virtual void OpenSound() {}
    virtual void CloseSound() {}
    virtual void Close();
    virtual void Close(bool isCloseAnim);
    virtual void Close(Action onComplete, bool isCloseAnim = true);
    // Goes at once, taking only itself off the stack: the dialogs opened above it stay open and on it (a
    // guide that leaves because the player went on past it, into the battle's opening).
    void Withdraw();
    // True: this dialog handles a back request itself and is not closed by it.
    virtual bool HandleBackEvent() { return false; }
    // Keyboard and pad focus (KeyNavigation): whether the dialog takes keys at all (a guide does not, as it
    // takes no touches), and the object name of the button that has the focus when it opens (empty: the
    // first in reading order).
    virtual bool TakesKeys() const { return true; }
    virtual std::string_view DefaultFocus() const { return {}; }
    virtual void PlayCloseAnim(Action onComplete);
    virtual void PlayCloseAnim(Action onComplete, engine::Ease ease, float overshoot = 0);
    virtual bool isOpenSoundOn() const { return true; }
    virtual bool isCloseSoundOn() const { return true; }
    // The backdrop's opacity while shown.
    virtual float BgAlpha() const { return 0.8f; }
    virtual float AppearTime() const { return 0.25f; }

    // Runs the close callbacks when no live dialog is left open.
    void InvokeCloseCallBack();
    // A click on the backdrop closes the dialog, except during the appearance.
    void RegisteredCloseButtonEvent();

    // The platform's back key reaches the dialogs through here (subscribed when a dialog is made): the top
    // dialog answers it (TryCloseDialog); with none open, the run's BackHandler does (the game screen's
    // pause or menu). While a rewarded video covers the game nothing answers.
    static void ListenToBackKey();

protected:
    void OnDestroy() override;

private:
    static void OnBackKey();
    void OnBackgroundClick();
    void DestroySelf();
};

// A dialog shown with a context record of type T.
template <class T>
class ContextDialog : public Dialog {
public:
    T dialogContext;

    void SetContext(T context) { dialogContext = std::move(context); }
    void ShowWithContext(T context) {
        SetContext(std::move(context));
        Show();
    }
};

}  // namespace Dialogs
