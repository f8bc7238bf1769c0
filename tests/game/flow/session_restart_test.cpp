#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/error_log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "game/core/services.h"
#include "game/economy/coins/coin_screen.h"
#include "game/flow/application_start.h"
#include "game/foundation/server_time_source.h"
#include "game/net/sync_data.h"
#include "game/play/game_session.h"
#include "game/ui/flow_navigation.h"
#include "game/ui/screen/game_ui.h"
#include "tests/support/temp_dir.h"

namespace {

// A session owns its engine and its run's services, as the application's modes do; a test fixture's
// engine would be a second one, so this test stands alone.
class SessionRestartTest : public ::testing::Test {
protected:
    SessionRestartTest() {
        engine::ErrorLog::SetListener([](engine::ErrorLog::Kind kind, std::string_view text) {
            if (kind == engine::ErrorLog::Kind::Caught) ADD_FAILURE() << "caught and went on: " << text;
        });
        engine::Application::SetPersistentDataPath(dataDir.path());
        if (const char* res = std::getenv("MF_RESOURCES")) engine::Resources::SetRoot(res);
        engine::Screen::SetResolution(1080, 1920);
        ApplicationStart::SetKeepLogging(true);
    }
    ~SessionRestartTest() override { engine::ErrorLog::SetListener({}); }

    static bool InBattle() {
        GameUI* ui = engine::SceneManager::FindObjectOfType<GameUI>();
        return ui && ui->InBattle();
    }

    mf::test::TempDir dataDir;
};

struct Marker {
    virtual ~Marker() = default;
};

// What one run provided is gone with it; the next run is wired anew, so the interface's way into a battle
// and home again reaches the new run's flow, and the components that join while they live are the new
// run's own.
TEST_F(SessionRestartTest, ARestartBuildsANewRunWithItsOwnWiring) {
    GameSession session;
    session.Start();
    ASSERT_TRUE(session.RunToMain());
    ASSERT_EQ(Core::Services::Current(), session.services());
    Marker marker;
    session.services()->Provide<Marker>(marker);
    ASSERT_EQ(Core::Services::Get<Marker>(), &marker);

    session.Restart();
    ASSERT_TRUE(session.RunToMain());
    EXPECT_EQ(Core::Services::Current(), session.services());
    EXPECT_EQ(Core::Services::Get<Marker>(), nullptr) << "the first run's services went with it";

    FlowNavigation::RequestGame();
    session.engine().Step(1.0 / 60);
    EXPECT_TRUE(InBattle());
    FlowNavigation::RequestHome();
    session.engine().Step(1.0 / 60);
    EXPECT_FALSE(InBattle());

    EXPECT_EQ(Core::Services::Get<CoinScreen>(), static_cast<CoinScreen*>(GameUI::InstanceIfAlive()));
    EXPECT_EQ(Core::Services::Get<Foundation::ServerTimeSource>(),
              static_cast<Foundation::ServerTimeSource*>(SyncData::InstanceIfAlive()));
    ASSERT_NE(SyncData::InstanceIfAlive(), nullptr);
}

}  // namespace
