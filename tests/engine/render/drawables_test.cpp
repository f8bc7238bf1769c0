/*
 * Checks what the engine hands over for drawing: sprite quads, sorted draw lists, gradient
 * colours, particles and trails. The fixture registers a small sprite atlas that the sprite tests
 * load by path. The draw list test collects renderers for a camera and compares their names in
 * order. Particle and trail tests set an effect up and advance it in frames of 0.1 s, so their
 * expected counts, ages and widths depend on how many steps came before; adding or moving a step
 * changes every later number in that test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/math_expect.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Quaternion;
using engine::Renderer;
using engine::SpriteAtlas;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

using mf::test::ExpectNear;

class DrawablesTest : public mf::test::EngineTest {
protected:
    // Registers a function that builds the atlas and gives up ownership of it through the returned
    // pointer. Tests get a plain pointer from LoadAsset, and it must not be used after
    // UnloadAssets.
    DrawablesTest() {
        engine::Resources::RegisterAsset("Atlas/Board", [] {
            auto atlas = std::make_unique<SpriteAtlas>("Board", 256, 128);
            // No pixel density is given, so the default applies: 100 by 50 pixels come out as 1 by
            // 0.5 units, which is 100 pixels per unit.
            atlas->AddSprite("cell", {0, 0, 100, 50});
            atlas->AddSprite("flag", {128, 64, 64, 64}, {0.5f, 0}, 64);  // pivot at the foot
            return atlas;
        });
    }
};

TEST_F(DrawablesTest, AtlasRefusesBadSpritesAndRenderersFindThemByName) {
    auto* atlas = engine::Resources::LoadAsset<SpriteAtlas>("Atlas/Board");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->AddSprite("cell", {0, 0, 10, 10}), nullptr);     // name taken
    // It would end at x = 300 in a texture 256 wide.
    EXPECT_EQ(atlas->AddSprite("wide", {200, 0, 100, 10}), nullptr);  // leaves the texture
    EXPECT_EQ(atlas->AddSprite("flat", {0, 0, 10, 0}), nullptr);
    // The last argument is pixels per unit; zero would leave the sprite without a finite size, so
    // it is refused.
    EXPECT_EQ(atlas->AddSprite("dense", {0, 0, 10, 10}, {0.5f, 0.5f}, 0), nullptr);
    // Refused sprites leave the atlas unchanged.
    EXPECT_EQ(atlas->spriteCount(), 2);
    EXPECT_TRUE(Logged("does not fit the texture"));

    const engine::Sprite* flag = atlas->GetSprite("flag");
    EXPECT_EQ(flag->textureName(), "Board");
    EXPECT_EQ(flag->size(), Vector2(1, 1));
    // Texture coordinates are pixels divided by the 256 by 128 texture: 128/256, 64/128, 64/256
    // and 64/128.
    EXPECT_EQ(flag->uvRect(), engine::Rect(0.5f, 0.5f, 0.25f, 0.5f));

    auto* r = GameObject::Create("tile")->AddComponent<SpriteRenderer>();
    EXPECT_TRUE(r->SetSprite("Atlas/Board", "cell"));
    EXPECT_EQ(r->size(), Vector2(1, 0.5f));
    // A failed lookup clears the sprite that was set before instead of keeping it.
    EXPECT_FALSE(r->SetSprite("Atlas/Board", "missing"));
    EXPECT_EQ(r->sprite(), nullptr);
    EXPECT_FALSE(r->SetSprite("Atlas/None", "cell"));
    EXPECT_TRUE(Logged("no sprite atlas at 'Atlas/None'"));

    // A renderer keeps no dangling sprite when the atlas goes away.
    r->SetSprite(atlas->GetSprite("cell"));
    engine::Resources::UnloadAssets();
    EXPECT_EQ(r->sprite(), nullptr);
}

TEST_F(DrawablesTest, SpriteQuadFollowsPivotSizeFlipAndFacing) {
    auto* atlas = engine::Resources::LoadAsset<SpriteAtlas>("Atlas/Board");
    GameObject* go = GameObject::Create("flag");
    go->transform().SetPosition({2, 0, 3});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(atlas->GetSprite("flag"));
    r->color = Color::red();

    // Upright in its plane: the foot pivot stands on the position.
    engine::SpriteQuad q = r->BuildQuad(nullptr);
    // Corner 0 is bottom left and corner 2 top right; 1 and 3 are bottom right and top left. With
    // the pivot at the middle of the foot, a 1 by 1 sprite at x = 2 spans 1.5 to 2.5.
    ExpectNear(q.positions[0], {1.5f, 0, 3});
    ExpectNear(q.positions[2], {2.5f, 1, 3});
    EXPECT_EQ(q.uvs[0], Vector2(0.5f, 0.5f));
    EXPECT_EQ(q.uvs[2], Vector2(0.75f, 1));
    EXPECT_EQ(q.color, Color::red());

    // Mirrored about the pivot; a resized bar keeps its pivot.
    r->flipX = true;
    r->SetSize({2, 0.5f});
    q = r->BuildQuad(nullptr);
    // The flip swaps the positions and not the corner numbers: with width 2, corner 0 moves to x =
    // 3 and corner 2 to x = 1.
    ExpectNear(q.positions[0], {3, 0, 3});
    ExpectNear(q.positions[2], {1, 0.5f, 3});

    // Laid flat as a ground tile: local y becomes world z.
    r->flipX = false;
    go->transform().SetRotation(Quaternion::Euler(90, 0, 0));
    q = r->BuildQuad(nullptr);
    ExpectNear(q.positions[2], {3, 0, 3.5f});

    // A billboard turns to the camera whatever its own rotation; scale still applies.
    GameObject* camGo = GameObject::Create("cam");
    camGo->transform().SetPosition({2, 5, -2});
    camGo->transform().LookAt({2, 0, 3});
    auto* cam = camGo->AddComponent<engine::Camera>();
    // The object still lies flat from the step above, so a billboard that used its own rotation
    // would fail the checks below.
    r->facing = engine::Facing::Billboard;
    go->transform().SetLocalScale({2, 2, 2});
    q = r->BuildQuad(cam);
    const Vector3 across = q.positions[1] - q.positions[0], up = q.positions[3] - q.positions[0];
    EXPECT_NEAR(Vector3::Dot(across, cam->transform().forward()), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(up, cam->transform().forward()), 0.0f, 1e-4f);
    // The size set earlier is 2 by 0.5, and the scale of 2 doubles both sides.
    EXPECT_NEAR(across.magnitude(), 4.0f, 1e-4f);
    EXPECT_NEAR(up.magnitude(), 1.0f, 1e-4f);
}

TEST_F(DrawablesTest, DrawListSortsByLayerOrderDistanceAndRespectsCulling) {
    engine::SortingLayer::Add("UI");
    GameObject* camGo = GameObject::Create("cam");
    camGo->transform().SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();

    // No sprite is assigned, so the draw list must include renderers whether or not they have one.
    auto make = [](const char* name, float z, const char* layer, int order) -> Renderer* {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition({0, 0, z});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    };
    make("label", 0, "UI", 0);
    make("near", -5, "Default", 0);
    make("far", 5, "Default", 0);
    make("same spot 1", 0, "Default", 0);
    make("same spot 2", 0, "Default", 0);
    // At z = 9 it is farther than "far" and would be drawn before it by distance alone. Its order
    // of 1 is compared first and puts it after the whole of order 0.
    make("raised", 9, "Default", 1);
    make("unknown layer", 20, "Nowhere", 0);  // sorts as Default
    // On the UI layer with order 9 it would come last in the list, so a failure of the culling
    // mask shows at once.
    Renderer* hidden = make("hidden", 0, "UI", 9);
    hidden->gameObject().SetLayer(3);
    auto* text = GameObject::Create("text")->AddComponent<engine::TextMesh>();
    text->sortingLayerName = "UI";
    text->sortingOrder = 5;
    text->SetEnabled(false);

    cam->cullingMask = ~(1 << 3);
    std::vector<Renderer*> list;
    // Within one layer and order the farthest comes first, so nearer sprites are drawn over it.
    // Equal distances keep creation order, as the two at the same spot show.
    engine::RenderWorld::CollectForCamera(*cam, list);
    std::vector<std::string> names;
    for (Renderer* r : list)
        names.push_back(r->name());
    EXPECT_EQ(names, (std::vector<std::string>{"unknown layer", "far", "same spot 1", "same spot 2", "near",
                                               "raised", "label"}));
}

TEST(GradientTest, BlendsBetweenKeysAndHoldsBeyondThem) {
    engine::Gradient g({{Color::red(), 0.5f}, {Color::blue(), 1.0f}, {Color::white(), -2.0f}},
                       {{1.0f, 0.0f}, {0.0f, 1.0f}});
    EXPECT_EQ(g.colorKeys().front().time, 0.0f);  // clamped and sorted
    EXPECT_EQ(g.Evaluate(0.0f), Color::white());
    // Colour and alpha have separate keys. At 0.25 the colour is halfway from white at 0 to red at
    // 0.5, while alpha is a quarter of the way from 1 to 0.
    EXPECT_EQ(g.Evaluate(0.25f), Color(1, 0.5f, 0.5f, 0.75f));
    EXPECT_EQ(g.Evaluate(0.75f), Color(0.5f, 0, 0.5f, 0.25f));
    EXPECT_EQ(g.Evaluate(7.0f), Color(0, 0, 1, 0));
    EXPECT_EQ(engine::Gradient().Evaluate(0.3f), Color::white());
}

TEST_F(DrawablesTest, ParticleBurstsFireOnTimeAndFadeByTheirAlphaKeys) {
    GameObject* go = GameObject::Create("hit");
    // Kept inactive while it is set up, because activation starts playback and the burst at time 0
    // needs its settings by then.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = 1;
    ps->main.loop = false;
    ps->main.startLifetime = 0.45f;
    ps->main.startColor = Color(1, 1, 0, 1);
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0.0f, 5}, {0.3f, 2}};
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color.SetKeys({}, {{1.0f, 0.0f}, {0.0f, 1.0f}});

    go->SetActive(true);  // plays on activation
    EXPECT_TRUE(ps->isPlaying());
    Step(1, 0.1);  // time 0 → 0.1: the first burst
    ASSERT_EQ(ps->particleCount(), 5);
    // A burst at the very end of a frame waits for the next one, so the burst at 0.3 fires in the
    // step from 0.3 to 0.4.
    Step(2, 0.1);  // up to 0.3: not yet the second
    EXPECT_EQ(ps->particleCount(), 5);
    // Refers into the live particle list, so it is read before the next step can change that list.
    // Particles have age 0 at the end of the frame that emits them, which makes this one 0.2 s old
    // after three steps.
    const engine::Particle& p = ps->particles().front();
    EXPECT_NEAR(p.normalizedAge(), 0.2f / 0.45f, 1e-5f);
    EXPECT_NEAR(ps->GetParticleColor(p).a, 1 - 0.2f / 0.45f, 1e-5f);
    EXPECT_EQ(ps->GetParticleColor(p).g, 1.0f);
    Step(1, 0.1);
    EXPECT_EQ(ps->particleCount(), 7);
    Step(2, 0.1);  // 0.6 s: the first five have outlived their 0.45 s
    EXPECT_EQ(ps->particleCount(), 2);
    Step(10, 0.1);  // cycle over, last particles dead: the system stops by itself
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());

    // The same seed makes the same particles; pooling the effect clears it.
    ps->useAutoRandomSeed = false;
    ps->randomSeed = 42;
    ps->Play();
    Step(1, 0.1);
    std::vector<Vector3> first;
    for (const auto& q : ps->particles())
        first.push_back(q.position);
    // Deactivation drops the particles at once, with no step in between. Activation then plays
    // again from the same seed, so positions can be compared for exact equality.
    go->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    go->SetActive(true);
    Step(1, 0.1);
    ASSERT_EQ(ps->particleCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ps->particles()[static_cast<std::size_t>(i)].position, first[static_cast<std::size_t>(i)]);
}

TEST_F(DrawablesTest, ParticleRateLoopGravityAndPause) {
    auto* ps = GameObject::Create("smoke")->AddComponent<ParticleSystem>();
    ps->main.duration = 0.5f;
    // Longer than the whole test, so no particle dies of age and the counts change only through
    // emission.
    ps->main.startLifetime = 10;
    ps->main.startSpeed = 0;
    ps->main.gravityModifier = 1;
    ps->emission.rateOverTime = 20;
    ps->emission.bursts = {{0.25f, 1}};
    Step(10, 0.1);  // 1 s: 20 by rate and the burst once in each of two cycles
    EXPECT_EQ(ps->particleCount(), 22);
    EXPECT_TRUE(ps->isPlaying());
    // Falling from rest: v = g·t after the particle's first frame of life.
    const engine::Particle& oldest = ps->particles().front();
    // Emitted in the first of ten frames, it is accelerated in the nine that follow, giving 9.81 ×
    // 0.9.
    EXPECT_NEAR(oldest.velocity.y, -9.81f * 0.9f, 1e-3f);

    ps->Pause();
    Step(5, 0.1);
    EXPECT_EQ(ps->particleCount(), 22);
    ps->Play();  // resumes
    Step(1, 0.1);
    // One frame at 20 per second adds 2. The paused half second adds nothing.
    EXPECT_EQ(ps->particleCount(), 24);
    ps->Stop();
    Step(1, 0.1);
    EXPECT_EQ(ps->particleCount(), 24);  // stopped emitting, particles live on
    // Counts as stopped only once the last particle is gone, which Clear brings about at once.
    EXPECT_FALSE(ps->isStopped());
    ps->Clear();
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(DrawablesTest, TrailKeepsRecentPointsAndClears) {
    GameObject* go = GameObject::Create("arrow");
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->time = 0.35f;
    trail->minVertexDistance = 0.5f;
    trail->startWidth = 0.2f;
    trail->endWidth = 0;
    for (int i = 1; i <= 6; ++i) {
        // Steps of 0.3 against a minimum distance of 0.5 mean that one move is too short and two,
        // 0.6, are enough.
        go->transform().SetPosition({0.3f * i, 0, 0});  // a point every other frame
        Step(1, 0.1);
    }
    // Sampled at x = 0.3 (first), 0.9, 1.5; the 0.3 one is older than 0.35 s by now.
    ASSERT_EQ(trail->positionCount(), 3);  // two points and the live head
    // Index 0 is the oldest point and the last index is the live head at the object's position.
    EXPECT_NEAR(trail->GetPosition(0).x, 0.9f, 1e-5f);
    EXPECT_NEAR(trail->GetPosition(2).x, 1.8f, 1e-5f);
    EXPECT_NEAR(trail->GetWidth(2), 0.2f, 1e-6f);
    // Width follows a point's age and not its place in the line: at 0.3 s of 0.35 s the tail is
    // still about 0.029 wide, not yet the end width of 0.
    EXPECT_NEAR(trail->GetWidth(0), 0.2f * (1 - 0.3f / 0.35f), 1e-4f);

    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 1);  // only the head
    trail->emitting = false;
    // The head goes only when a frame runs with emitting off.
    Step(1, 0.1);
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
