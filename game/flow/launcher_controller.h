#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// The component of the launcher scene: binds the native host as soon as it exists, then waits for the
// game's data before the main scene is entered. While it waits the loading screen shows; when the start
// stops it says why instead, in the player's words, and offers what can be done: try again, quit and, for
// a save that cannot be read, the recovery screen's new game and saved copies (RecoveryScreen).
class RecoveryScreen;

class LauncherController : public engine::Component {
public:
    engine::Ref<engine::GameObject> loadingIndicator;
    engine::Ref<engine::RectTransform> title;
    engine::Ref<engine::GameObject> errorPanel;
    engine::Ref<engine::Text> errorText;
    engine::Ref<engine::GameObject> tryAgainButton;
    engine::Ref<engine::GameObject> newGameButton;
    engine::Ref<engine::GameObject> bringBackCopyButton;
    engine::Ref<engine::GameObject> quitButton;
    engine::Ref<RecoveryScreen> recovery;
    engine::Ref<engine::GameObject> olderStateButton;

    void OnTryAgain();
    void OnQuit();
    // Only the newest part of the save is lost: every file is copied aside, byte for byte, and the save is
    // taken as the database holds it.
    void OnOlderState();

    // The launcher scene: a camera, the loading screen and this controller.
    static void BuildScene();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    unsigned FrameHooks() const override { return engine::FrameHook::Start | engine::FrameHook::Update; }

private:
    engine::Routine WaitForData();
    void Init();
    bool showingError_ = false;
};
