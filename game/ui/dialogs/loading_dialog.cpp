/*
 * Shows and ends the "Loading" overlay, keeping a reference to the current one in panel().
 * StartLoading and EndLoading work as a pair around a wait of unknown length, while ShowDialog
 * opens an overlay that closes by timer. Both ways store the overlay in panel(), so EndLoading can
 * end either kind.
 */
#include "game/ui/dialogs/loading_dialog.h"

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "game/core/run_local.h"
#include "game/foundation/timer.h"
#include "game/ui/dialogs/dialog_layout.h"
#include "game/ui/dialogs/dialog_util.h"
#include "game/ui/screen/loading.h"
#include "game/ui/ui_kit.h"

namespace Dialogs {
namespace {
engine::Ref<LoadingDialog>& panel() {
    static Core::RunLocal<engine::Ref<LoadingDialog>> p;
    return *p;
}
}  // namespace

LoadingDialog* LoadingDialog::loadingPanel() { return panel().get(); }

void LoadingDialog::StartLoading() {
    // Repeated starts share one overlay and are not counted, so a single EndLoading ends it.
    if (panel()) return;
    panel() = dynamic_cast<LoadingDialog*>(DialogUtil::ShowDialog(Name));
}

void LoadingDialog::EndLoading(bool atOnce) {
    if (panel()) End(atOnce);
}

void LoadingDialog::End(bool atOnce) {
    if (LoadingDialog* open = panel().get()) {
        // At once destroys the object without going through Close.
        if (atOnce)
            engine::Destroy(&open->gameObject());
        else
            open->Close();
    }
    // Forgotten in both cases, so the next StartLoading opens a new overlay.
    panel() = nullptr;
}

LoadingDialog* LoadingDialog::ShowDialog(float dismissTime, std::function<void()> dismissCallback) {
    auto* dialog = dynamic_cast<LoadingDialog*>(DialogUtil::ShowDialog(Name));
    panel() = dialog;
    // If no overlay could be made, no timer starts and the callback never runs; the caller gets
    // null.
    if (dialog) dialog->StartAutoDismiss(dismissTime, std::move(dismissCallback));
    return dialog;
}

void LoadingDialog::StartAutoDismiss(float dismissTime, std::function<void()> dismissCallback) {
    Timer::Schedule(
        dismissTime,
        [this, dismissCallback = std::move(dismissCallback)] {
            Close();
            if (dismissCallback) dismissCallback();
        },
        this);
}

void LoadingDialog::RegisterTemplate() {
    engine::Resources::RegisterPrefab(std::string(DialogUtil::TemplateFolder) + Name, [](engine::GameObject& root) {
        auto* dialog = root.AddComponent<LoadingDialog>();
        engine::RectTransform* frame = BuildDialogFrame(root, *dialog, 60);
        engine::Image* plate = UiKit::SpriteNode("Plate", frame, {0.5f, 0.5f}, {0, 0}, {520, 240}, "PanelDark", true);
        auto* title = UiKit::Node("Title", &plate->rectTransform(), {0.5f, 0.5f}, {0, 38}, {480, 80});
        UiKit::LocalizedLabel(title, "loading", "Loading", 54);
        auto* dots = UiKit::Node("Dots", &plate->rectTransform(), {0.5f, 0.5f}, {0, -52}, {260, 40});
        // Five dots, 52 apart and centred on 0: x is -104, -52, 0, 52 and 104. Loading receives
        // their parent, not the single dots.
        for (int i = 0; i < 5; ++i)
            UiKit::SpriteNode("Dot" + std::to_string(i), dots, {0.5f, 0.5f}, {-104.0f + 52.0f * static_cast<float>(i), 0},
                              {32, 32}, "Dot");
        auto* loading = plate->gameObject().AddComponent<Loading>();
        loading->dotListObj = &dots->transform();
    });
}

}  // namespace Dialogs
