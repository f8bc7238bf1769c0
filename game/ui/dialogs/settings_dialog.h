#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/ui/dialogs/dialog.h"

class OptionToggle;

namespace Dialogs {

// The player's options, from the pause or the home screen's gear: music, sound effects, full screen, the
// stacks' level badges, the text size (100, 125, 150 %), reduced motion, the colour-blind aid and the
// 30-frame cap (each stored and in effect at once), and the save: a copy exported to the
// player's documents (the dialog says where) or one brought back (ImportSaveDialog; a copy dropped on the
// window while the settings show goes there too).
class SettingsDialog : public Dialog {
public:
    static constexpr const char* Name = "SettingsDialog";

    std::string_view DefaultFocus() const override { return "MusicToggle"; }

    engine::Ref<OptionToggle> musicToggle;
    engine::Ref<OptionToggle> soundToggle;
    engine::Ref<OptionToggle> fullScreenToggle;
    engine::Ref<OptionToggle> stackLevelsToggle;
    engine::Ref<OptionToggle> reducedMotionToggle;
    engine::Ref<OptionToggle> colourAidToggle;
    engine::Ref<OptionToggle> frameCapToggle;
    // "TextSizeButton": each press the next size; its caption says the size in effect.
    engine::Ref<engine::Text> textSizeTxt;
    // Where the last export went, or why it did not.
    engine::Ref<engine::Text> saveStatusTxt;

    // One at a time; `saveStatus`, when given, is said in the save's line (what became of a copy).
    static void ShowDialog(const std::string& saveStatus = {});

    using Dialog::Show;
    void Show() override;

    void OnExportClick();
    void OnImportClick();
    void OnTextSizeClick();

    static void RegisterTemplate();

protected:
    void Update() override;
    void ShowTextSize();
    unsigned FrameHooks() const override { return engine::FrameHook::Update; }
};

}  // namespace Dialogs
