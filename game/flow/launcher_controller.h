#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

// The component of the launcher scene: binds the native host as soon as it exists, then waits for the
// game's data before the main scene is entered. While it waits the loading screen shows; when the data
// could not be opened it says why instead, and the game stays here.
class LauncherController : public engine::Component {
public:
    engine::Ref<engine::GameObject> loadingIndicator;
    engine::Ref<engine::GameObject> errorPanel;
    engine::Ref<engine::Text> errorText;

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
