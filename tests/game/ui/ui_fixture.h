#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/art/art.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/interface_content.h"
#include "game/ui/screen/game_ui.h"
#include "tests/support/database_fixture.h"

namespace mf::test {

// The interface on a running engine with the game's database, art and templates, and an interface camera
// as the main scene has it: orthographic, 19.2 units for the 1920 design pixels, drawing only the "UI"
// layer over the world.
class UiTest : public DatabaseTest {
protected:
    static constexpr int kUiLayer = 5;

    UiTest() {
        Art::BuildAll();
        InterfaceContent::Register();
    }

    void SetUpScene() {
        ASSERT_TRUE(StartDatabase());
        engine::GameObject* cam = engine::GameObject::Create("UICamera");
        cam->transform().SetPosition({0, 0, -100});
        uiCamera = cam->AddComponent<engine::Camera>();
        uiCamera->orthographic = true;
        uiCamera->orthographicSize = 9.6f;
        uiCamera->depth = 1;
        uiCamera->cullingMask = 1 << kUiLayer;
        uiCamera->clearsBackground = false;
    }

    // The game screen ("UI/GameScreen") with its home panel shown, drawn by the interface camera.
    GameUI* BuildScreen(bool home = true) {
        engine::GameObject* screen = engine::Instantiate(*engine::Resources::LoadPrefab(InterfaceContent::GameScreen));
        for (const char* panel : {"HomePanel", "GamePanel"}) {
            engine::Transform* p = screen->transform().Find(panel);
            if (auto* canvas = p->gameObject().GetComponent<engine::Canvas>()) {
                canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
                canvas->SetWorldCamera(uiCamera);
            }
            p->gameObject().SetActive((std::string(panel) == "HomePanel") == home);
        }
        return screen->GetComponent<GameUI>();
    }

    template <class T = Dialogs::Dialog>
    T* OpenDialog(const std::string& name) {
        return dynamic_cast<T*>(Dialogs::Dialog::GetShowingDialog(name));
    }

    engine::Camera* uiCamera = nullptr;
};

}  // namespace mf::test
