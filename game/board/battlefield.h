#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game/config/records/level_data.h"
#include "game/config/records/soldier_data.h"
#include "game/core/mono_singleton.h"

class BattleSoldier;
class EnemyGenerator;

namespace Game {
class PlaceHolderContainer;
class SoldierPlaceHolder;
}  // namespace Game

namespace Game::Battle {

class SoldierGenerator;

// The root of one battlefield map: the board, one enemy generator per road, the roads and the scenery, and
// the lists of live units. It creates the own figures from the player's placements, readies the roads for a
// level, advances generators and units for the game flow, decides the win and relays a loss.
class Battlefield : public Core::MonoSingleton<Battlefield> {
public:
    Battlefield();
    ~Battlefield() override;

    // The main camera's vertical field of view for this map (the map's data).
    float cameraFieldOfView = 60;
    // Where the map is meant to be seen from: the main camera is put there by Init when given.
    std::optional<engine::Vector3> cameraPosition;
    std::optional<engine::Vector3> cameraEulerAngles;
    // Generator i serves the road whose spawn list has Position i + 1.
    std::vector<engine::Ref<EnemyGenerator>> enemyGenerators;
    engine::Ref<Game::PlaceHolderContainer> placeHolderContainer;

    // Own figures on the board, in creation order.
    std::vector<engine::Ref<BattleSoldier>> attackSoldiers;
    // Raised when the level is won / lost.
    engine::Event<> onWin;
    engine::Event<> onFailure;
    // Raised for every killed enemy after the win test: the game screen shows the kill's coins there.
    engine::Event<BattleSoldier&> onEnemyKilled;
    std::unique_ptr<SoldierGenerator> soldierGenerator;

    // Enemies alive on the roads, in spawn order.
    const std::vector<engine::Ref<BattleSoldier>>& Enemies() const { return enemies; }
    bool IsClear() const { return enemies.empty(); }

    void Init();
    void Ready(const LevelData& levelData);
    void Launch();
    void OnUpdate();
    void UpdateGenerators();
    void UpdateBattleSoldiers();

    void CreateSoldiers();
    void CreateSoldier(int boardPosition, const std::shared_ptr<SoldierData>& soldierData);
    void CreateSoldier(Game::SoldierPlaceHolder* placeHolder,
                       const std::shared_ptr<SoldierData>& soldierData);
    Game::SoldierPlaceHolder* FindPlaceHolder(int index) const;
    const std::vector<Game::SoldierPlaceHolder*>& GetPlaceHolders() const;
    void RemoveSoldiers(const std::vector<engine::Ref<BattleSoldier>>& soldiers);
    void RemoveSoldier(BattleSoldier* soldier);
    void ClearSoldier(BattleSoldier* soldier);
    void ClearEnemies();
    void ResetSoldiersAction();
    // Each road gets the level's spawn list of its number; a road the level gives no list stays empty for
    // this level (it counts as complete), and a list whose number names no road is left out (logged).
    void InitEnemyGenerators(const LevelData& levelData);
    void RefreshRoadSkin();
    void CreateEnemy(BattleSoldier* enemy);
    void KillEnemy(BattleSoldier* enemy);
    void CheckGameWin();
    void GameWin();
    void GameFail();

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
    void Awake() override;
    // Enemies live at the scene root like every pooled object; those still alive go back to the pool with
    // the map.
    void OnDestroy() override;

private:
    std::vector<engine::Ref<BattleSoldier>> enemies;
};

// Turns a soldier stack into its figures.
class SoldierGenerator {
public:
    explicit SoldierGenerator(Battlefield* battlefield) : battlefield(battlefield) {}

    // Takes the stack's figures from the unit pool, stands them in the cell's formation, sets each up with
    // stats of its own, and hands the record and the figures to the cell.
    std::vector<engine::Ref<BattleSoldier>> CreateSoldier(Game::SoldierPlaceHolder* placeHolder,
                                                          const std::shared_ptr<SoldierData>& soldierData);
    void SetupSoldier(BattleSoldier& battleSoldier, const SoldierData& soldierData);

    Battlefield* battlefield;
};

}  // namespace Game::Battle
