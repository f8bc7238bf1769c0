/*
 * Sets up a playable battle for tests: a database, the built art, the registered battle content
 * and two cameras, with helpers that fill it. A test normally calls MakeMap first, then puts
 * soldiers on the board with Place or enemies on the field with StandingEnemy, and lets frames
 * pass while a driver component advances the battlefield. Wave and Level build spawning data in
 * memory, and ActionOf tells what a unit is doing.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/art/art.h"
#include "game/battle/battle_soldier.h"
#include "game/battle/battle_soldier_loader.h"
#include "game/battle/game_formula.h"
#include "game/battle/unit_actions.h"
#include "game/board/battle_content.h"
#include "game/board/battlefield.h"
#include "game/board/soldier_place_holder.h"
#include "game/core/camera_controller.h"
#include "game/state/user_data_store.h"
#include "tests/support/database_fixture.h"

namespace mf::test {

// Advances the battlefield once per frame in the update pass, as the game flow does while a level plays.
class BattleDriver : public engine::Component {
public:
    engine::Ref<Game::Battle::Battlefield> field;
    // Setting this to false holds the battlefield still while other components go on updating.
    bool running = true;

protected:
    void Update() override {
        if (running && field) field->OnUpdate();
    }
};

// A real database on a fresh data folder, the battle's templates and maps from resources/, the scene's
// cameras, and helpers to put soldiers on the board and enemies on the field.
class BattleTest : public DatabaseTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartDatabase()) << Database::LastError();
        Art::BuildAll();
        const std::vector<std::string> problems = Game::Battle::RegisterBattleContent();
        // The message is put together only when the assertion fails, so front() is not called on
        // an empty list.
        ASSERT_TRUE(problems.empty()) << problems.front();
        engine::GameObject* rig = engine::GameObject::Create("Cameras");
        cameras = rig->AddComponent<CameraController>();
        engine::GameObject* main = engine::GameObject::Create("Main Camera", &rig->transform());
        main->SetTag("MainCamera");
        cameras->mainCamera = main->AddComponent<engine::Camera>();
        engine::GameObject* ui = engine::GameObject::Create("UI Camera", &rig->transform());
        auto* uiCamera = ui->AddComponent<engine::Camera>();
        uiCamera->orthographic = true;
        uiCamera->orthographicSize = 9.6f;
        cameras->uiCamera = uiCamera;
    }

    SoldierStore& Store() { return UserDataStore::Instance()->SoldierStore(); }

    // A stack of `kind` at `lv`, placed at board position `position`.
    std::shared_ptr<SoldierData> Place(int kind, int lv, int position) {
        // The record has to exist first, because its Id is what the board position is given.
        auto record = Store().AddSoldier(kind, lv);
        Store().UpdateFightSoldier(position, record->Id);
        return record;
    }

    // The map's battlefield, made and initialised as the game flow does, with a driver that advances it.
    Game::Battle::Battlefield* MakeMap(int id) {
        const engine::Prefab* prefab =
            engine::Resources::LoadPrefab("Prefabs/BattleFields/map_" + std::to_string(id));
        // An id without a prefab gives null, so callers check the result before they use it.
        if (!prefab) return nullptr;
        engine::GameObject* root = engine::Instantiate(*prefab);
        auto* field = root->GetComponent<Game::Battle::Battlefield>();
        // Init comes before the driver gets the field, so no update can reach a battlefield that
        // is not initialised.
        field->Init();
        // Each call makes another driver object. The member points to the newest, and an earlier
        // one goes on advancing its own field.
        driver = engine::GameObject::Create("Driver")->AddComponent<BattleDriver>();
        driver->field = field;
        return field;
    }

    // An enemy standing still at `at`, as if spawned there; with `hp` above 0, with that many hit points.
    BattleSoldier* StandingEnemy(Game::Battle::Battlefield* field, int enemyId, engine::Vector3 at,
                                 int hp = 0) {
        EnemyInfo info;
        info.EnemyId = enemyId;
        info.Lv = 1;
        // The stats come from the game's own formula at level 1, so a unit made here differs from
        // a spawned one at most in its hit points.
        const Enemy record = GameFormula::CreateEnemyData(info);
        BattleSoldier* unit = BattleSoldierLoader::Instance()->GetBattleSoldierWithEnemy(record.Name);
        unit->ownTransform().SetPosition(at);
        BattleUnitData stats(record);
        if (hp > 0) stats.hp = hp;
        // Setup comes before the action, so None is what the unit is left in, and the unit joins
        // the field only when it is complete.
        unit->Setup(stats, field, SoldierType::Escaper);
        unit->TranslateAction(UnitAction::UnitActionType::None);
        field->CreateEnemy(unit);
        return unit;
    }

    static EnemyWave Wave(int interval, std::vector<int> enemyIds, int lv = 1) {
        EnemyWave w;
        w.Interval = interval;
        // The ids may repeat: Wave(2, {1, 1, 3}) holds three enemies, two of them alike, all at
        // the same level.
        for (int id : enemyIds)
            w.Enemies.push_back({id, lv});
        return w;
    }
    static LevelData Level(int map, std::vector<std::vector<EnemyWave>> roads) {
        LevelData level;
        level.BattlefieldId = map;
        for (std::size_t i = 0; i < roads.size(); ++i) {
            Spawning s;
            // Roads are numbered from 1 in the order given, so the first inner list spawns at
            // position 1. The lists were passed by value, which is why their waves can be moved
            // out.
            s.Position = static_cast<int>(i) + 1;
            s.Waves = std::move(roads[i]);
            level.Spawnings.push_back(std::move(s));
        }
        return level;
    }

    static UnitAction::UnitActionType ActionOf(const BattleSoldier& unit) {
        using UnitAction::UnitActionType;
        // Works from the class of the action object, since the unit gives out only a pointer to
        // the base. The first match wins, so an action class derived from another listed one would
        // have to be tested before it. No action and an unlisted class both give -1.
        const UnitAction::BaseAction* a = unit.currentAction();
        if (!a) return static_cast<UnitActionType>(-1);
        if (dynamic_cast<const UnitAction::NoneAction*>(a)) return UnitActionType::None;
        if (dynamic_cast<const UnitAction::IdleAction*>(a)) return UnitActionType::Idle;
        if (dynamic_cast<const UnitAction::RunAction*>(a)) return UnitActionType::Run;
        if (dynamic_cast<const UnitAction::RangedAttackAction*>(a)) return UnitActionType::RangedAttack;
        if (dynamic_cast<const UnitAction::MeleeAttackAction*>(a)) return UnitActionType::MeleeAttack;
        if (dynamic_cast<const UnitAction::WinAction*>(a)) return UnitActionType::Win;
        if (dynamic_cast<const UnitAction::DieAction*>(a)) return UnitActionType::Die;
        return static_cast<UnitActionType>(-1);
    }

    // Both components belong to their game objects, not to the fixture. The driver stays null
    // until MakeMap has succeeded.
    CameraController* cameras = nullptr;
    BattleDriver* driver = nullptr;
};

}  // namespace mf::test
