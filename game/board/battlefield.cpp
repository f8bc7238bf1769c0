/*
 * Runs the units of one battle map: it keeps the lists of own figures and enemies, steps them
 * together with the enemy generators of the roads, and decides when the battle is won. Init
 * prepares the cells, figures and camera, Ready sets the map up for a level, Launch starts the
 * generators, and OnUpdate then steps everything. Figures join through SoldierGenerator and leave
 * through RemoveSoldier; enemies join through CreateEnemy and leave through KillEnemy, which also
 * checks for the win. The lists hold handles that may have become null, so they are tested before
 * use.
 */
#include "game/board/battlefield.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/battle/battle_soldier.h"
#include "game/battle/battle_soldier_loader.h"
#include "game/battle/enemy_generator.h"
#include "game/battle/game_formula.h"
#include "game/board/line_up.h"
#include "game/board/soldier_container.h"
#include "game/board/soldier_place_holder.h"
#include "game/config/records/chapter_config.h"
#include "game/core/camera_controller.h"
#include "game/core/reg.h"
#include "game/state/user_data_store.h"

namespace Game::Battle {

using UnitAction::UnitActionType;

Battlefield::Battlefield() = default;
Battlefield::~Battlefield() = default;

void Battlefield::Awake() {
    m_ins() = this;
}

void Battlefield::OnDestroy() {
    for (const auto& e : enemies)
        if (e) BattleSoldierLoader::Instance()->RecycleBattleSolider(e.get());
    enemies.clear();
}

// The order matters: CreateSoldier silently does nothing until the generator exists, and
// CreateSoldiers counts the cells, so the place holders are initialised before it.
void Battlefield::Init() {
    enemies.clear();
    soldierGenerator = std::make_unique<SoldierGenerator>(this);
    if (placeHolderContainer) placeHolderContainer->InitSoldierPlaceHolders();
    CreateSoldiers();
    CameraController* cameras = CameraController::Instance();
    // The camera moves only when the map gives both a position and angles; the field of view is
    // applied in either case.
    if (cameras->mainCamera && cameraPosition && cameraEulerAngles) {
        cameras->mainCamera->transform().SetPosition(*cameraPosition);
        cameras->mainCamera->transform().SetEulerAngles(*cameraEulerAngles);
    }
    cameras->SetMainCameraView(cameraFieldOfView);
}

// Clears away what the last level left before the new one is configured: its enemies go, and
// figures still in another action, such as after a win, return to idle. Nothing is launched yet;
// that is left to Launch.
void Battlefield::Ready(const LevelData& levelData) {
    ClearEnemies();
    ResetSoldiersAction();
    InitEnemyGenerators(levelData);
    RefreshRoadSkin();
}

void Battlefield::Launch() {
    for (const auto& g : enemyGenerators)
        if (g) g->Launch();
}

// Generators go first, so an enemy added during their step is already on the list when the units
// are walked.
void Battlefield::OnUpdate() {
    UpdateGenerators();
    UpdateBattleSoldiers();
}

void Battlefield::UpdateGenerators() {
    for (std::size_t i = 0; i < enemyGenerators.size(); ++i)
        if (EnemyGenerator* g = enemyGenerators[i].get()) g->OnUpdate();
}

void Battlefield::UpdateBattleSoldiers() {
    // By index: a unit's action may end a unit's life, and the lists may change under the walk.
    for (std::size_t i = 0; i < attackSoldiers.size(); ++i)
        if (BattleSoldier* s = attackSoldiers[i].get()) s->OnUpdate();
    // Enemies are hundreds of objects apart in memory: each is asked for a few ahead (its handle's record,
    // then its own object, then, once that has come in, its transform and action), so that their misses
    // overlap.
    constexpr std::size_t handle = 12, ahead = 6, near = 3;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        // Each enemy passes three stages before its turn: number 12 has its handle fetched at i =
        // 0, its object at i = 6 and its parts at i = 9, and is updated at i = 12. The bounds are
        // tested separately because the stages run out at different times: with 20 enemies, at i =
        // 8 the handle stage (20) is over while 14 and 11 are still fetched.
        if (i + handle < enemies.size()) enemies[i + handle].Prefetch();
        if (i + ahead < enemies.size())
            if (const BattleSoldier* next = enemies[i + ahead].get()) next->Prefetch();
        if (i + near < enemies.size())
            if (const BattleSoldier* next = enemies[i + near].get()) next->PrefetchParts();
        if (BattleSoldier* e = enemies[i].get()) e->OnUpdate();
    }
}

void Battlefield::CreateSoldiers() {
    attackSoldiers.clear();
    SoldierStore& store = UserDataStore::Instance()->SoldierStore();
    // Zero when the map has no container. Every placement is then left off, and FindPlaceHolder,
    // which needs the container, is not reached.
    const int cells = static_cast<int>(GetPlaceHolders().size());
    // A copy: creating figures does not change the placements, but the walk should not depend on that.
    const std::vector<std::shared_ptr<FightSoldierInfo>> placements = store.fightSoldierInfos;
    for (const auto& placement : placements) {
        std::shared_ptr<SoldierData> record = store.GetSoldierDataByRecordID(placement->Id);
        if (!record || placement->boardPosition < 0 || placement->boardPosition >= cells) {
            // Kept in the store: another map (or a repaired record) may use it; this board leaves it out.
            engine::Log::Warning("placement of record " + std::to_string(placement->Id) +
                                 " at board position " + std::to_string(placement->boardPosition) +
                                 " left off this map");
            continue;
        }
        CreateSoldier(FindPlaceHolder(placement->boardPosition), record);
    }
}

void Battlefield::CreateSoldier(int boardPosition, const std::shared_ptr<SoldierData>& soldierData) {
    CreateSoldier(FindPlaceHolder(boardPosition), soldierData);
}

// One record can yield several figures, and all of them are appended. The place holder, the record
// and the generator must all be there; otherwise nothing is created.
void Battlefield::CreateSoldier(Game::SoldierPlaceHolder* placeHolder,
                                const std::shared_ptr<SoldierData>& soldierData) {
    if (!placeHolder || !soldierData || !soldierGenerator) return;
    std::vector<engine::Ref<BattleSoldier>> made = soldierGenerator->CreateSoldier(placeHolder, soldierData);
    attackSoldiers.insert(attackSoldiers.end(), made.begin(), made.end());
}

// Needs placeHolderContainer to be set, unlike GetPlaceHolders, which answers with an empty list
// without it.
Game::SoldierPlaceHolder* Battlefield::FindPlaceHolder(int index) const {
    return placeHolderContainer->FindPlaceHolder(index);
}

const std::vector<Game::SoldierPlaceHolder*>& Battlefield::GetPlaceHolders() const {
    // Static because a reference is returned: the empty list has to outlive the call.
    static const std::vector<Game::SoldierPlaceHolder*> none;
    return placeHolderContainer ? placeHolderContainer->GetPlaceHolders() : none;
}

// Do not pass attackSoldiers itself: RemoveSoldier erases from that list, which would break this
// walk. Handles that have become null are passed over.
void Battlefield::RemoveSoldiers(const std::vector<engine::Ref<BattleSoldier>>& soldiers) {
    for (const auto& s : soldiers)
        RemoveSoldier(s.get());
}

void Battlefield::RemoveSoldier(BattleSoldier* soldier) {
    if (!soldier) return;
    // Leaves the current action before the unit is handed back, so that the action's Exit still
    // runs on a unit in use. A soldier that is not on the list is recycled all the same.
    soldier->TranslateAction(UnitActionType::None);
    auto it = std::find(attackSoldiers.begin(), attackSoldiers.end(), soldier);
    if (it != attackSoldiers.end()) attackSoldiers.erase(it);
    ClearSoldier(soldier);
}

void Battlefield::ClearSoldier(BattleSoldier* soldier) {
    BattleSoldierLoader::Instance()->RecycleBattleSolider(soldier);
}

// Takes the enemies away without counting them as killed: neither onEnemyKilled nor the win check
// runs.
void Battlefield::ClearEnemies() {
    if (enemies.empty()) return;
    BattleSoldierLoader* loader = BattleSoldierLoader::Instance();
    for (const auto& e : enemies)
        if (e) loader->RecycleBattleSolider(e.get());
    enemies.clear();
}

void Battlefield::ResetSoldiersAction() {
    // Walks backwards so that erasing a null handle shifts only entries already visited. The test
    // comes before the decrement, so three entries give 2, 1, 0 and an empty list gives none,
    // without the unsigned index wrapping inside the loop.
    for (std::size_t i = attackSoldiers.size(); i-- > 0;) {
        if (BattleSoldier* s = attackSoldiers[i].get()) {
            s->TranslateAction(UnitActionType::Idle);
        } else {
            attackSoldiers.erase(attackSoldiers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void Battlefield::InitEnemyGenerators(const LevelData& levelData) {
    for (const Spawning& s : levelData.Spawnings)
        if (s.Position < 1 || s.Position > static_cast<int>(enemyGenerators.size()))
            engine::Log::Warning("spawn list for road " + std::to_string(s.Position) + ": this map has " +
                                 std::to_string(enemyGenerators.size()) + " roads; left out");
    for (std::size_t i = 0; i < enemyGenerators.size(); ++i) {
        EnemyGenerator* g = enemyGenerators[i].get();
        if (!g) continue;
        // Positions count roads from 1, so Position 1 belongs to enemyGenerators[0]. The first
        // matching list wins if a road has several. A road without one gets null and is still
        // initialised. The pointer leads into levelData, not to a copy.
        const Spawning* list = nullptr;
        for (const Spawning& s : levelData.Spawnings)
            if (s.Position == static_cast<int>(i) + 1) {
                list = &s;
                break;
            }
        g->SetConfig(this, list);
        g->Init();
    }
}

void Battlefield::RefreshRoadSkin() {
    const ChapterData* chapter = ChapterConfig::GetChapterById(UserDataStore::Instance()->CurrentChapter);
    // For an unknown chapter no event is sent.
    if (!chapter) return;
    auto evt = Core::Events::AppEvent::Create<std::string>(Core::Events::AppEventType::ChangeRoadSkin,
                                                           chapter->arenaName);
    Core::Reg::EventDispatcher().DispatchEvent(evt);
}

void Battlefield::CreateEnemy(BattleSoldier* enemy) {
    if (enemy) enemies.emplace_back(enemy);
}

// The enemy leaves the list before the win check, so the check sees the list without it. When this
// kill decides the battle, onWin runs before onEnemyKilled. The unit is not recycled here.
void Battlefield::KillEnemy(BattleSoldier* enemy) {
    auto it = std::find(enemies.begin(), enemies.end(), enemy);
    if (it != enemies.end()) enemies.erase(it);
    CheckGameWin();
    if (enemy) onEnemyKilled.Invoke(*enemy);
}

// An empty field is not enough while any generator still has enemies to bring, as between two
// waves. Null generators do not hold the win back.
void Battlefield::CheckGameWin() {
    for (const auto& g : enemyGenerators)
        if (g && !g->GenerationComplete()) return;
    if (IsClear()) GameWin();
}

void Battlefield::GameWin() {
    onWin.Invoke();
    for (std::size_t i = 0; i < enemyGenerators.size(); ++i)
        if (EnemyGenerator* g = enemyGenerators[i].get()) g->Win();
    for (std::size_t i = 0; i < attackSoldiers.size(); ++i)
        if (BattleSoldier* s = attackSoldiers[i].get()) s->Win();
}

void Battlefield::GameFail() {
    onFailure.Invoke();
}

// --- soldier generator
// --------------------------------------------------------------------------------------

std::vector<engine::Ref<BattleSoldier>> SoldierGenerator::CreateSoldier(
    Game::SoldierPlaceHolder* placeHolder, const std::shared_ptr<SoldierData>& soldierData) {
    std::vector<engine::Ref<BattleSoldier>> made;
    const ::Soldier* kind = soldierData->Soldier();
    // Without a kind there is no template to ask for; the place holder is left as it was and the
    // caller gets an empty list.
    if (!kind) {
        engine::Log::Error("no soldier kind " + std::to_string(soldierData->SoldierId) + " for record " +
                           std::to_string(soldierData->Id));
        return made;
    }
    // The level decides how many figures stand in the cell, and the line-up for that number must
    // offer at least as many slots, since slots 0 to num - 1 are read below.
    const int num = GameFormula::GetGridUnitCount(soldierData->Lv);
    const std::vector<int> slots = Game::LineUp::GetLineUpByNum(num);
    const engine::Vector3 cell = placeHolder->transform().position();
    engine::Transform* holder =
        placeHolder->container ? &placeHolder->container->transform() : &placeHolder->transform();
    BattleSoldierLoader* loader = BattleSoldierLoader::Instance();
    for (int k = 0; k < num; ++k) {
        BattleSoldier* unit = loader->GetBattleSoldierWithOwn(kind->Name);
        made.emplace_back(unit);
        engine::Transform& t = unit->transform();
        t.SetPosition(Game::LineUp::SlotPosition(cell, slots[static_cast<std::size_t>(k)]));
        t.SetParent(holder, true);
        t.SetLocalRotation(engine::Quaternion::identity());
        // Multiplied rather than set, so a scale the unit already has is kept in proportion.
        t.SetLocalScale(t.localScale() * Game::LineUp::ScaleFor(num));
        SetupSoldier(*unit, *soldierData);
    }
    // The place holder gets the same handles that the caller adds to attackSoldiers, so both refer
    // to the same figures.
    placeHolder->SetSolders(soldierData, made);
    return made;
}

void SoldierGenerator::SetupSoldier(BattleSoldier& battleSoldier, const SoldierData& soldierData) {
    // Must precede the change to Idle: that action looks for enemies in range, which needs the
    // unit's data and its battlefield.
    battleSoldier.Setup(BattleUnitData(soldierData), battlefield, SoldierType::Attacker);
    battleSoldier.TranslateAction(UnitActionType::Idle);
}

}  // namespace Game::Battle
