#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/art/art.h"
#include "game/economy/coins/coin_collection_anim.h"
#include "game/state/player_analytics_info.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/flow_navigation.h"
#include "game/ui/interface_content.h"
#include "game/ui/screen/game_ui.h"
#include "tests/support/database_fixture.h"

namespace mf::test {

// The game flow as the interface sees it, counting what it is asked for; the speed goes to the engine's
// time scale, as it does without a flow.
struct CountingFlow : FlowNavigation {
    int home = 0, game = 0, idle = 0, retreats = 0;
    void GoToHome() override { ++home; }
    void GoToGame() override { ++game; }
    void ChangeTimeSpeed(bool isSpeedUp) override { engine::Time::SetTimeScale(isSpeedUp ? 1.5f : 1.0f); }
    void EnterIdle() override { ++idle; }
    void Retreat() override { ++retreats; }
};

// The interface on a running engine with the game's database, art and templates, and an interface camera
// as the main scene has it: orthographic, 19.2 units for the 1920 design pixels, drawing only the "UI"
// layer over the world. The run's services hold what the interface's own libraries below it are given in
// the game (the player's level and balance for analytics); a test provides any flow or guide it needs.
class UiTest : public DatabaseTest {
protected:
    static constexpr int kUiLayer = 5;

    UiTest() {
        Art::BuildAll();
        InterfaceContent::Register();
    }

    // Once per run: a restart builds new services.
    void SetUpScene() {
        services().Provide<AnalyticsBasicInfo>(std::make_unique<PlayerAnalyticsInfo>());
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

    // The coins that flew over `seconds`, told apart by their instance ids: a coin that landed may leave its
    // memory to the next one (the optimised build reuses it at once).
    std::size_t CoinsFlown(double seconds) {
        std::set<std::uint64_t> seen;
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Step();
            for (auto* c : engine::SceneManager::FindObjectsOfType<CoinCollectionAnim>()) seen.insert(c->GetInstanceID());
        }
        return seen.size();
    }

    template <class T = Dialogs::Dialog>
    T* OpenDialog(const std::string& name) {
        return dynamic_cast<T*>(Dialogs::Dialog::GetShowingDialog(name));
    }

    engine::Camera* uiCamera = nullptr;
};

}  // namespace mf::test
