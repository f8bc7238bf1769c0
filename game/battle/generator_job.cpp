/*
 * Runs the waves of a road as a chain of jobs, where each job passes its Update on to the next
 * once its own delay is over. After that delay a job spawns its enemies one at a time, and their
 * death callback comes back to KillEnemy. The last death on a clear field ends the next job's
 * delay early. Init must run before the first Update, since it sets the enemy count, delay and
 * first gap.
 */
#include "game/battle/generator_job.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/battle/battle_soldier.h"
#include "game/battle/battle_soldier_loader.h"
#include "game/battle/enemy_generator.h"
#include "game/battle/game_formula.h"
#include "game/board/battlefield.h"
#include "game/config/db/database_helper.h"

GeneratorJob::GeneratorJob(const EnemyWave& wave, Game::Battle::Battlefield* battlefield,
                           EnemyGenerator* generator)
    : enemyWave(wave), battlefield(battlefield), enemyGenerator(generator) {}

GeneratorJob::~GeneratorJob() = default;

void GeneratorJob::Init() {
    timer = 0;
    totalShouldGenNum = static_cast<std::int32_t>(enemyWave.Enemies.size());
    if (EnemyGenerator* g = enemyGenerator.get()) generationPosition = g->transform().position();
    enemyWave.IntervalTime = static_cast<float>(enemyWave.Interval) * basicFrequency;
    AdjustEnemyWaveFrequency();
}

void GeneratorJob::AdjustEnemyWaveFrequency() {
    // After the last enemy there is no next entry to read. An unknown id leaves the previous gap
    // in force.
    if (GenerationComplete()) return;
    const EnemyInfo& next = enemyWave.Enemies[static_cast<std::size_t>(generationNum)];
    if (const Enemy* kind = DatabaseHelper::Instance()->GetEnemyById(next.EnemyId))
        generationFrequency = kind->SpawnTimeScale * basicFrequency;
}

void GeneratorJob::Update() {
    timer += engine::Time::deltaTime();
    if (timer < enemyWave.IntervalTime) return;
    // The next wave's delay counts from the end of this one's, not from the end of its spawning,
    // so waves can overlap.
    CallNextJob();
    if (!GenerationComplete() && timer > generationFrequency + enemyWave.IntervalTime) {
        // Back to the end of the delay, not to zero, so only the gap is waited for again: a
        // SpawnTimeScale of 2 gives 1.2 seconds.
        timer = enemyWave.IntervalTime;
        GenerationSoldier();
        AdjustEnemyWaveFrequency();
    }
}

void GeneratorJob::CallNextJob() {
    if (nextJob) nextJob->Update();
}

void GeneratorJob::JumpIntervalTime() {
    if (timer < enemyWave.IntervalTime) timer = enemyWave.IntervalTime;
}

void GeneratorJob::GenerationSoldier() {
    Game::Battle::Battlefield* field = battlefield.get();
    // Without a battlefield generationNum stays put, so the same enemy is tried again after
    // another gap.
    if (!field) return;
    const EnemyInfo& info = enemyWave.Enemies[static_cast<std::size_t>(generationNum)];
    const Enemy record = GameFormula::CreateEnemyData(info);
    BattleSoldier* unit = BattleSoldierLoader::Instance()->GetBattleSoldierWithEnemy(record.Name);
    unit->ownTransform().SetPosition(generationPosition);
    SetupEnemy(*unit, record);
    field->CreateEnemy(unit);
    generationNum += 1;
}

void GeneratorJob::SetupEnemy(BattleSoldier& enemy, const Enemy& enemyRecord) {
    Game::Battle::Battlefield* field = battlefield.get();
    enemy.Setup(BattleUnitData(enemyRecord), field, SoldierType::Escaper);
    // Needs the job to be owned by a shared_ptr already.
    enemy.spawnJob = shared_from_this();
    enemy.onDie().Add({this, &GeneratorJob::KillEnemy});
    // Static because the action receives a pointer to the road, which must outlive this call.
    static const std::vector<engine::Vector3> noRoad;
    const EnemyGenerator* g = enemyGenerator.get();
    enemy.TranslateAction(UnitAction::UnitActionType::Run,
                          UnitAction::ActionArgs::Road(g ? &g->RoadNodesPositions() : &noRoad,
                                                       {field, &Game::Battle::Battlefield::GameFail}));
}

void GeneratorJob::KillEnemy(BattleSoldier& enemy) {
    // Keeps this job alive through the calls below, which may hand the enemy a new use.
    const std::shared_ptr<GeneratorJob> self = shared_from_this();
    // The enemy leaves the field first, as TryInvokeNextJob asks below whether the field is clear.
    if (Game::Battle::Battlefield* field = battlefield.get()) field->KillEnemy(&enemy);
    BattleSoldierLoader::Instance()->RecycleBattleSolider(&enemy);
    TryInvokeNextJob();
}

void GeneratorJob::TryInvokeNextJob() {
    Game::Battle::Battlefield* field = battlefield.get();
    if (GenerationComplete() && field && field->IsClear() && nextJob) nextJob->JumpIntervalTime();
}
