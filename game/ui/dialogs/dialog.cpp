/*
 * Keeps the one stack of open dialogs and carries each dialog from showing to destruction. Show
 * pushes the dialog, prepares its canvas and backdrop and starts the appearance. Close takes it
 * off the stack and, once the closing animation is over, runs the completion, then the waiting
 * close callbacks if nothing is left open, then the destruction. The back key goes through the
 * same stack, with the BackHandler asked before and after it.
 */
#include "game/ui/dialogs/dialog.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/core/run_local.h"
#include "game/core/services.h"
#include "game/foundation/timer.h"
#include "game/platform/ads/android_ad_bridge.h"
#include "game/state/prefs/game_options.h"
#include "game/ui/dialogs/back_handler.h"
#include "game/ui/interface_camera.h"

namespace Dialogs {
namespace {
struct Stack {
    std::vector<engine::Ref<Dialog>> dialogs;
    std::vector<Action> closeCallBacks;
};
Stack& stack() {
    static Core::RunLocal<Stack> s;
    return *s;
}
std::vector<engine::Ref<Dialog>>& entries() { return stack().dialogs; }

// Matches any part of the object name, so "Complete" finds both "ChapterCompleteDialog" and
// "CampaignCompleteDialog", and an empty name matches every dialog.
bool NameContains(const Dialog& d, std::string_view name) {
    return d.gameObject().name().find(name) != std::string::npos;
}

// Stops at the first live dialog, so dead entries below it stay until it has gone.
void DropDeadFromTop() {
    auto& s = entries();
    while (!s.empty() && !s.back()) s.pop_back();
}
}  // namespace

const std::vector<engine::Ref<Dialog>>& Dialog::dialogs() { return entries(); }

bool Dialog::CheckDialogShowing(std::string_view dialogName) { return GetShowingDialog(dialogName) != nullptr; }

Dialog* Dialog::GetShowingDialog(std::string_view dialogName) {
    const auto& s = entries();
    // Searched from the top, so of several matches the one opened last is returned.
    for (auto it = s.rbegin(); it != s.rend(); ++it)
        if (Dialog* d = it->get(); d && NameContains(*d, dialogName)) return d;
    return nullptr;
}

bool Dialog::HasDialogShowing() {
    const auto& s = entries();
    return std::any_of(s.begin(), s.end(), [](const engine::Ref<Dialog>& d) { return d && d->isShowing; });
}

Dialog* Dialog::TopDialog() {
    const auto& s = entries();
    for (auto it = s.rbegin(); it != s.rend(); ++it)
        if (Dialog* d = it->get()) return d;
    return nullptr;
}

void Dialog::CloseDialog(std::string_view dialogName) {
    // Each Close changes the stack, so the walk goes over a copy. Its handles are weak: a dialog
    // destroyed by an earlier step reads as null and is passed over.
    const std::vector<engine::Ref<Dialog>> copy = entries();
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
        if (Dialog* d = it->get(); d && NameContains(*d, dialogName)) d->Close();
}

void Dialog::CloseAllDialogs(bool isAnim) {
    auto& s = entries();
    // The stack is read afresh on each pass, so a dialog that a close callback opens during the
    // loop is closed too.
    while (!s.empty() && s.back()) {
        Dialog* top = s.back().get();
        top->Close(isAnim);
        // A close that left itself on the stack would never end this loop.
        if (!s.empty() && s.back() == top) s.pop_back();
    }
    s.clear();
}

// The waiting close callbacks are kept; they run after a later close that leaves the stack empty.
void Dialog::ClearAllDialogs() { entries().clear(); }

bool Dialog::TryCloseDialog() {
    DropDeadFromTop();
    auto& s = entries();
    if (s.empty()) return false;
    Dialog* top = s.back().get();
    if (!top->HandleBackEvent()) {
        // Taken off before Close, which then no longer finds the dialog on the stack and leaves
        // the other entries alone. A dialog that handles the request itself stays where it is.
        // Both cases return true, so the key press ends here.
        s.pop_back();
        top->Close();
    }
    return true;
}

void Dialog::AppendCloseCallBack(Action callBack) {
    if (!entries().empty()) {
        if (callBack) stack().closeCallBacks.push_back(std::move(callBack));
    } else if (callBack) {
        callBack();
    }
}

void Dialog::ListenToBackKey() {
    // Removing first keeps a single subscription however often this is called; with two, one key
    // press would close two dialogs.
    engine::Input::onBackPressed().Remove(&Dialog::OnBackKey);
    engine::Input::onBackPressed().Add(&Dialog::OnBackKey);
}

void Dialog::OnBackKey() {
    // The video is above every dialog and takes every touch; the key is no way around it.
    if (AndroidAdBridge::IsVideoPlaying()) return;
    BackHandler* handler = Core::Services::Get<BackHandler>();
    const auto& open = dialogs();
    // A dialog that takes no keys, such as a guide, does not count here, so an operation under way
    // by keys beneath it can still be cancelled before the guide is closed.
    const bool keyedDialogOpen =
        std::any_of(open.begin(), open.end(), [](const engine::Ref<Dialog>& d) { return d && d->TakesKeys(); });
    if (handler && !keyedDialogOpen && handler->CancelKeyOperation()) return;
    if (TryCloseDialog()) return;
    if (handler) handler->BackWithNothingOpen();
}

void Dialog::InvokeCloseCallBack() {
    DropDeadFromTop();
    if (!entries().empty()) return;
    std::vector<Action> callBacks;
    // The list is emptied before any callback runs. A callback may open a dialog or append another
    // callback, which would otherwise change the list during the loop; what it appends waits for
    // the next time the stack empties.
    callBacks.swap(stack().closeCallBacks);
    for (Action& c : callBacks)
        if (c) c();
}

// --- showing ---

void Dialog::Show() {
    // Set only in this overload, and cleared when the appearance ends; until then
    // OnBackgroundClick ignores taps.
    isAnimationTranslate = true;
    Show(Action{});
}

void Dialog::Show(Action onComplete) { Show(std::move(onComplete), 0); }

void Dialog::Show(Action onComplete, float delay) {
    isShowing = true;
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        // Without an interface camera the canvas keeps the render mode its template gave it.
        if (engine::Camera* camera = InterfaceCamera::Get()) {
            canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
            canvas->SetWorldCamera(camera);
        }
        canvas->sortingLayerName = "UI";
    }
    // Pushed before the sound, the appearance and `onComplete`, so code run from them already
    // finds this dialog on the stack.
    entries().emplace_back(this);
    OpenSound();
    if (engine::Image* bg = background.get()) {
        bg->gameObject().SetActive(true);
        bg->color.a = BgAlpha();
    }
    ShowAppearance();
    if (delay > 0) {
        if (onComplete) Timer::Schedule(delay, std::move(onComplete), this);
    } else if (onComplete) {
        onComplete();
    }
}

void Dialog::ShowAppearance() { ShowAppearance(engine::Ease::OutQuart, 0); }

void Dialog::ShowAppearance(engine::Ease, float) {
    engine::RectTransform* panel = frameImage.get();
    engine::CanvasGroup* fade = GetComponent<engine::CanvasGroup>();
    // A group on the root is used with the alpha it has; one found on the panel starts from 0.
    // With neither, the normal pop-in only scales, while reduced motion adds a group because the
    // fade is all it shows.
    if (!fade && panel) {
        fade = panel->GetComponent<engine::CanvasGroup>();
        if (fade) fade->alpha = 0;
    }
    // Ends an appearance still running, so that two sequences do not drive the same scale and
    // alpha.
    mainTween.Kill();
    mainTween = engine::Tweens::NewSequence();
    mainTween.AppendInterval(SetShowDelay());
    if (GameOptions::Instance()->IsReducedMotion()) {
        // Reduced motion: the panel fades in where it stands, without the springy pop.
        if (!fade && panel) {
            fade = panel->gameObject().AddComponent<engine::CanvasGroup>();
            fade->alpha = 0;
        }
        if (fade) mainTween.Append(engine::Tweens::DOFade(*fade, 1.0f, 0.2f));
        mainTween.SetUpdate(true).SetLink(this).OnComplete([this] { isAnimationTranslate = false; });
        return;
    }
    if (panel) {
        panel->transform().SetLocalScale({0, 0, 1});
        mainTween.Append(engine::Tweens::DOScale(panel->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack));
    }
    // Joined rather than appended, so it runs alongside the scale: the panel is opaque after 0.15
    // s while the pop goes on to 0.5 s.
    if (fade) mainTween.Join(engine::Tweens::DOFade(*fade, 1.0f, 0.15f));
    mainTween.SetUpdate(true).SetLink(this).OnComplete([this] { isAnimationTranslate = false; });
}

void Dialog::FadeAppearance() {
    engine::RectTransform* panel = frameImage.get();
    if (!panel) {
        // With no panel there is no tween to clear the flag later, and the backdrop would stay
        // locked.
        isAnimationTranslate = false;
        return;
    }
    engine::CanvasGroup* group = panel->GetComponent<engine::CanvasGroup>();
    if (!group) {
        group = panel->gameObject().AddComponent<engine::CanvasGroup>();
        group->alpha = 0;
    }
    mainTween.Kill();
    mainTween = engine::Tweens::NewSequence();
    mainTween.Append(engine::Tweens::DOFade(*group, 1.0f, 0.5f).SetEase(engine::Ease::OutQuart));
    mainTween.SetLink(this).OnComplete([this] { isAnimationTranslate = false; });
}

void Dialog::FadeClose(Action onComplete) {
    // Fades the group on the root, not the panel's group that FadeAppearance uses. It neither
    // closes nor destroys the dialog; that is left to `onComplete`.
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) {
        if (onComplete) onComplete();
        return;
    }
    engine::Tweens::DOFade(*group, 0.0f, 0.3f)
        .SetEase(engine::Ease::OutQuart)
        .SetLink(this)
        .OnComplete([this, onComplete = std::move(onComplete)] {
            isAnimationTranslate = false;
            if (onComplete) onComplete();
        });
}

// --- closing ---

void Dialog::Close() { Close(Action{}, true); }

void Dialog::Close(bool isCloseAnim) { Close(Action{}, isCloseAnim); }

void Dialog::Withdraw() {
    auto& s = entries();
    // Leaving the stack first is what spares the dialogs above: Close does not find this one and
    // pops nothing. With A below B, withdrawing A leaves B on the stack.
    s.erase(std::remove_if(s.begin(), s.end(), [this](const engine::Ref<Dialog>& d) { return d.get() == this; }), s.end());
    Close(nullptr, false);
}

void Dialog::Close(Action onComplete, bool isCloseAnim) {
    auto& s = entries();
    // Takes off this dialog and every entry above it: with A, B, C from the bottom up, closing B
    // leaves A. The entries above are only forgotten, not closed. A dialog no longer on the stack,
    // as after Withdraw or a back request, leaves the stack untouched.
    if (std::find(s.begin(), s.end(), this) != s.end()) {
        while (!s.empty()) {
            const bool self = s.back() == this;
            s.pop_back();
            if (self) break;
        }
    }
    // A weak handle, because the dialog may be destroyed during the closing animation or by
    // `onComplete` itself.
    engine::Ref<Dialog> alive(this);
    auto finish = [alive, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        if (Dialog* d = alive.get()) {
            d->InvokeCloseCallBack();
            d->DestroySelf();
        } else {
            // The dialog went first; the callbacks still wait for an empty stack.
            DropDeadFromTop();
        }
    };
    if (isCloseAnim)
        PlayCloseAnim(std::move(finish));
    else
        finish();
    if (alive) CloseSound();
}

void Dialog::PlayCloseAnim(Action onComplete) { PlayCloseAnim(std::move(onComplete), engine::Ease::OutQuart, 0); }

void Dialog::PlayCloseAnim(Action onComplete, engine::Ease, float) {
    // The base has no animation and finishes at once. An override has to call `onComplete` in the
    // end, or the dialog is never destroyed and the close callbacks are not run.
    if (onComplete) onComplete();
}

void Dialog::DestroySelf() {
    // Closing twice is allowed; the object is handed over for destruction once.
    if (!gameObject().destroyPending()) engine::Destroy(&gameObject());
}

void Dialog::RegisteredCloseButtonEvent() {
    engine::Image* bg = background.get();
    if (!bg) return;
    auto* button = bg->GetComponent<engine::Button>();
    if (!button) {
        button = bg->gameObject().AddComponent<engine::Button>();
        // The backdrop only catches taps: it shows no pressed state and never takes the key focus.
        button->transition = engine::Button::Transition::None;
        button->focusable = false;
    }
    bg->raycastTarget = true;
    button->onClick.AddListener(this, &Dialog::OnBackgroundClick);
}

void Dialog::OnBackgroundClick() {
    if (!isAnimationTranslate) Close();
}

// The sequence's completion writes to this dialog, so it must not outlive it.
void Dialog::OnDestroy() { mainTween.Kill(); }

}  // namespace Dialogs
