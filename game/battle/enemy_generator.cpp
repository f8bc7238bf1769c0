/*
 * Runs one road's gate and its waves. SetConfig stores the field and the spawn list and must
 * precede Launch, which builds one job per wave and opens the gate; OnUpdate then advances only
 * the job at the head and drops it once it is complete. Init prepares the walking path separately
 * and does its work once.
 */
#include "game/battle/enemy_generator.h"

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/battle/generator_job.h"
#include "game/board/battlefield.h"

EnemyGenerator::EnemyGenerator() = default;
EnemyGenerator::~EnemyGenerator() = default;

void EnemyGenerator::SetConfig(Game::Battle::Battlefield* field, const Spawning* list) {
    battlefield = field;
    spawning = list ? std::make_shared<const Spawning>(*list) : nullptr;
}

void EnemyGenerator::Init() {
    if (roadNodesBuilt_) return;
    // Set before the road is looked up, so a missing container leaves an empty path for good and
    // later calls do not retry.
    roadNodesBuilt_ = true;
    roadNodesPositions_.clear();
    engine::Transform* road = roadContainer.get();
    if (!road) return;
    for (int i = 0; i < road->childCount(); ++i)
        roadNodesPositions_.push_back(road->GetChild(i)->position() + engine::Vector3::up() * 0.02f);
}

void EnemyGenerator::Launch() {
    InitJobQueue();
    if (spawning) OpenDoor();
}

void EnemyGenerator::InitJobQueue() {
    // Made even without a spawn list: an empty queue counts as complete, an absent one as not
    // launched.
    jobQueue.emplace();
    if (!spawning) return;
    std::shared_ptr<GeneratorJob> previous;
    for (const EnemyWave& wave : spawning->Waves) {
        std::shared_ptr<GeneratorJob> job = CreateGeneratorJob(wave);
        job->Init();
        jobQueue->push_back(job);
        // Each job learns its successor; the last one gets none here.
        if (previous) previous->nextJob = job;
        previous = std::move(job);
    }
}

std::shared_ptr<GeneratorJob> EnemyGenerator::CreateGeneratorJob(const EnemyWave& wave) {
    return std::make_shared<GeneratorJob>(wave, battlefield.get(), this);
}

void EnemyGenerator::OpenDoor() {
    if (!door) return;
    // Stops a closing still under way, so two tweens do not write the same scale.
    doorTween_.Kill();
    doorTween_ = engine::Tweens::DOScaleY(*door, 0, 0.5f);
}

void EnemyGenerator::CloseDoor() {
    if (!door) return;
    doorTween_.Kill();
    doorTween_ = engine::Tweens::DOScaleY(*door, 1, 0.6f).SetEase(engine::Ease::OutBounce);
}

void EnemyGenerator::OnUpdate() {
    if (!jobQueue || jobQueue->empty()) return;
    // Dropping a finished job takes up this call; the next wave gets its first Update on the
    // following one.
    if (jobQueue->front()->GenerationComplete()) {
        SwitchToNextJob();
        return;
    }
    // Held here: what the job sets off (a loss, a relaunch) may replace the queue.
    const std::shared_ptr<GeneratorJob> head = jobQueue->front();
    head->Update();
}

void EnemyGenerator::SwitchToNextJob() {
    if (jobQueue && !jobQueue->empty()) jobQueue->pop_front();
}
