#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/focus_ring.h"

// Keyboard (and, through the backend, pad) play of every screen and dialog, in every scene. What has the
// keys is looked up each frame: the top dialog that takes keys (a guide or a tip does not), else the video
// that covers the game, else a shown `KeyedScreen` (the recovery screen), else the game screen's shown
// panel. In a dialog Tab / Shift+Tab and the arrows move the focus ring over its buttons and switches,
// Enter or Space press the focused one, and a newly shown dialog focuses its main button
// (Dialog::DefaultFocus). On the home screen the arrows, Space and (while carrying) Escape belong to the
// board cursor, Enter is Battle and R recruits; Tab shows the ring on the screen's buttons, and Enter then
// presses the focused one. In a battle Space pauses. Escape is the back key everywhere, answered by the
// dialogs and the game screen as before. Keys arriving in the frame a new part takes the keys are not used
// for it, so one press never both opens a dialog and presses in it.
class KeyNavigation : public engine::Component {
public:
    static constexpr const char* ObjectName = "KeyNavigation";
    // The desktop's rewarded video covers everything while it plays, with its close control.
    static constexpr const char* VideoCoverName = "VideoOverlay";

    // The focused element's object name while the ring shows; empty when none does.
    static std::string FocusedName();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    unsigned FrameHooks() const override { return engine::FrameHook::Update; }

private:
    // Which part of the interface has the keys now; null when none (still loading).
    engine::GameObject* KeyedRoot(std::string& defaultFocus, bool& ringShown) const;
    void HomeKeys();
    void RingKeys();
    engine::FocusRing ring_;
    // The first choice the part with the keys named when it took them.
    std::string rootFocus_;
};
