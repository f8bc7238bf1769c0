/*
 * Checks how the game's shared objects come into being and how long they last: components found or
 * made in a scene, plain singletons, assets loaded by type name, and templates that loaders
 * instantiate across scene loads. Small local types serve as subjects for most tests, while the
 * last one registers and boots the real game content.
 */
#include <gtest/gtest.h>

#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "game/core/dont_destroy_loader.h"
#include "game/core/mono_single_generator.h"
#include "game/core/mono_singleton.h"
#include "game/core/reg.h"
#include "game/core/scriptable_singleton.h"
#include "game/core/singleton.h"
#include "game/flow/game_content.h"
#include "game/foundation/drovane/dont_destroy_loader.h"
#include "tests/support/engine_fixture.h"

namespace {

class Navigator : public Core::MonoSingleton<Navigator> {};
class Persistent : public Core::MonoSingleGenerator<Persistent> {};
class Counter : public Core::Singleton<Counter> {
public:
    int value = 0;
};
class SpriteTable : public Core::ScriptableSingleton<SpriteTable> {
public:
    int inits = 0;
    // Counts the calls, so a test can see that repeated lookups initialize the asset once.
    void OnInit() override { ++inits; }
};
struct Spawned : engine::Component {};

class RegistryTest : public mf::test::EngineTest {};

TEST_F(RegistryTest, MonoSingletonFindsOrMakesItsInstanceAndReplacesADestroyedOne) {
    Navigator* made = Navigator::Instance();
    EXPECT_EQ(made->gameObject().name(), "Navigator");
    EXPECT_EQ(Navigator::Instance(), made);
    // Whatever Instance() remembered now points to a destroyed component, so the next lookup has
    // to notice that and search the scene before it makes a new object.
    engine::DestroyImmediate(&made->gameObject());
    engine::GameObject* placed = engine::GameObject::Create("UI");
    Navigator* inScene = placed->AddComponent<Navigator>();
    EXPECT_EQ(Navigator::Instance(), inScene) << "a live component in the scene is found first";
}

TEST_F(RegistryTest, SingletonsLastForTheProcessAndAssetsLoadByTypeName) {
    Counter::Instance()->value = 3;
    EXPECT_EQ(Counter::Instance()->value, 3);

    // The failed lookup must not be remembered, since the same call has to succeed once the asset
    // is registered below.
    EXPECT_EQ(SpriteTable::Instance(), nullptr) << "no \"Asset/SpriteTable\" yet";
    engine::Resources::RegisterAsset("Asset/SpriteTable", [] { return std::make_unique<SpriteTable>(); });
    SpriteTable* table = SpriteTable::Instance();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(SpriteTable::Instance()->inits, 1);

    Persistent* p = Persistent::GetMonoEntity();
    // The generated object sits in the persistent scene, apart from the scenes that get loaded and
    // replaced.
    EXPECT_EQ(p->gameObject().scene(), &engine::SceneManager::persistentScene());
    EXPECT_EQ(Persistent::GetMonoEntity(), p);

    Restart();
    EXPECT_EQ(Counter::Instance()->value, 0) << "a restarted game starts from fresh singletons";
}

TEST_F(RegistryTest, LoadersCreateTheirTemplatesOncePerProcess) {
    engine::Resources::RegisterPrefab("Prefabs/Test/Audio", [](engine::GameObject& root) { root.AddComponent<Spawned>(); });
    engine::SceneManager::Register("WithLoaders", [](engine::Scene&) {
        engine::GameObject* holder = engine::GameObject::Create("holder");
        // The holder stays inactive until both loaders have their templates, so that they do not
        // start with an empty list.
        holder->SetActive(false);
        holder->AddComponent<DontDestroyLoader>()->templates.push_back(engine::Resources::Load("Prefabs/Test/Audio"));
        holder->AddComponent<Drovane::DontDestroyLoader>()->templates.push_back(engine::Resources::Load("Prefabs/Test/Audio"));
        holder->SetActive(true);
    });
    engine::SceneManager::LoadSceneNow("WithLoaders");
    // The second load builds a new holder with two new loaders, so the record of what was already
    // created cannot live in the loader components. Without it there would be four copies.
    engine::SceneManager::LoadSceneNow("WithLoaders");
    auto spawned = engine::SceneManager::FindObjectsOfType<Spawned>();
    ASSERT_EQ(spawned.size(), 2u) << "one copy per loader, however often the scene loads";
    EXPECT_EQ(engine::SceneManager::Find("Audio"), &spawned[0]->gameObject()) << "the game's loader drops the copy suffix";
    EXPECT_EQ(spawned[1]->gameObject().name(), "Audio(Clone)");
}

TEST_F(RegistryTest, BootInstantiatesTheStartUpTemplateAndTheLauncherBindsTheBridge) {
    // The content has to be registered before Boot, which looks up the "Launcher" scene by name.
    RegisterGameContent();
    engine().Boot("Launcher");
    EXPECT_TRUE(Logged("API initialize failed!")) << "no host is registered in this test";
    EXPECT_NE(engine::SceneManager::FindObjectOfType<DontDestroyLoader>(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Launcher");
    EXPECT_FALSE(engine::Log::enabled()) << "the start-up object switches the engine's log off";
    // The log switch is global state, so it is turned back on after the start-up object has
    // cleared it.
    engine::Log::SetEnabled(true);
    EXPECT_EQ(Core::Reg::GetJavaClassName("util.Utility"), "com.mergefront.game.util.Utility");
    EXPECT_TRUE(Core::Reg::flags().IsWin);
    EXPECT_FALSE(Core::Reg::flags().IsGuideMerge);
}

}  // namespace
