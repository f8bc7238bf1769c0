#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/image_file.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/enemy_generator.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/support/offscreen_backend.h"
#include "tests/support/unchecked_allocations.h"

namespace {

using engine::Vector3;

// Every map drawn as the player sees it, with the scenery and the gates taken away: the roads' pieces
// must lie under the whole way the enemies walk, joined edge to edge with no ground showing between them,
// on the software renderer and on OpenGL alike.
class RoadPictureTest : public mf::test::BattleTest {
protected:
    RoadPictureTest() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    void SetUp() override {
        BattleTest::SetUp();
        cameras->uiCamera->SetEnabled(false);  // the world only
    }

    // The map's picture on `renderer`, or nothing when this machine has no such renderer.
    std::optional<engine::RgbaImage> Draw(const std::string& renderer) {
        engine::BackendOptions o = mf::test::OffscreenBackendOptions(540, 960);
        o.renderer = renderer;
        std::string error;
        std::unique_ptr<engine::Backend> backend = engine::CreateSdlBackend(o, error);
        if (!backend) return std::nullopt;
        backend->Attach(engine());
        const auto file = dataDir() / "roads.png";
        backend->RequestScreenshot(file);
        backend->PumpEvents();
        Step();
        EXPECT_EQ(backend->screenshotError(), "");
        engine::RgbaImage img;
        EXPECT_TRUE(engine::ReadPng(file, img, error)) << error;
        return img;
    }

    // The screen pixels the enemies of each road walk over, from the gate along every node.
    std::set<std::pair<int, int>> WalkedPixels(Game::Battle::Battlefield& field) {
        const engine::Camera& cam = *cameras->mainCamera;
        std::set<std::pair<int, int>> pixels;
        for (const auto& generator : field.enemyGenerators) {
            generator->Init();
            std::vector<Vector3> way{generator->transform().position()};
            way.insert(way.end(), generator->RoadNodesPositions().begin(), generator->RoadNodesPositions().end());
            for (std::size_t i = 0; i + 1 < way.size(); ++i)
                for (float t = 0; t <= 1; t += 0.002f) {
                    const Vector3 s = cam.WorldToScreenPoint(Vector3::Lerp(way[i], way[i + 1], t));
                    const int x = static_cast<int>(s.x), y = engine::Screen::height() - 1 - static_cast<int>(s.y);
                    if (x >= 0 && y >= 0 && x < engine::Screen::width() && y < engine::Screen::height())
                        pixels.insert({x, y});
                }
        }
        return pixels;
    }
};

TEST_F(RoadPictureTest, TheRoadsPiecesLieUnderTheWholeWayTheEnemiesWalkOnEveryRenderer) {
    for (const char* renderer : {"software", "opengl"}) {
        for (int map = 1; map <= 3; ++map) {
            SCOPED_TRACE(std::string(renderer) + ", map " + std::to_string(map));
            Game::Battle::Battlefield* field = MakeMap(map);
            ASSERT_NE(field, nullptr);
            field->transform().Find("Scenery")->gameObject().SetActive(false);
            for (const auto& generator : field->enemyGenerators) {
                std::vector<engine::SpriteRenderer*> gate;  // the frame and its door
                generator->gameObject().GetComponentsInChildren(gate);
                for (engine::SpriteRenderer* r : gate) r->SetEnabled(false);
            }
            std::optional<engine::RgbaImage> img;
            {
                mf::test::UncheckedAllocations driver;
                img = Draw(renderer);
            }
            if (!img) {
                ADD_FAILURE() << "no " << renderer << " renderer here";
                break;
            }
            ASSERT_EQ(img->width, 540);
            const std::set<std::pair<int, int>> walked = WalkedPixels(*field);
            ASSERT_GT(walked.size(), 1000u);
            // The arena's ground is green, the road sand-coloured (its pebbles and edges too).
            int ground = 0;
            std::string first;
            for (const auto& [x, y] : walked) {
                const engine::Color32 c = img->At(x, y);
                if (c.g > c.r + 10) {
                    if (ground++ == 0) first = std::to_string(x) + ", " + std::to_string(y);
                }
            }
            EXPECT_EQ(ground, 0) << "ground shows through the road at " << ground << " of " << walked.size()
                                 << " walked pixels, first at " << first;
            engine::DestroyImmediate(&field->gameObject());
        }
    }
}

}  // namespace
