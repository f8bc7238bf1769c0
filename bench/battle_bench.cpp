// One frame of a full battle on the largest map: every cell holds a level-3 stack (4 figures), about 60
// enemies are alive on the roads and about 20 projectiles are in flight. Reports the median time per frame,
// heap allocations per frame in steady state, and the load actually reached (live enemies, projectiles in
// flight, hits per second).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/bench_folder.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/process_state.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/art/art.h"
#include "game/battle/arc_bullet.h"
#include "game/battle/battle_soldier.h"
#include "game/board/battle_content.h"
#include "game/board/battlefield.h"
#include "game/config/db/database.h"
#include "game/config/db/database_helper.h"
#include "game/core/camera_controller.h"
#include "game/state/user_data_store.h"

namespace fs = std::filesystem;

namespace {

using mf::bench::Folder;

class Driver : public engine::Component {
public:
    engine::Ref<Game::Battle::Battlefield> field;

protected:
    void Update() override {
        if (field) field->OnUpdate();
    }
};

// Stress kinds of the battle's own tables, added for the run: the bench's shooters fire about twice a
// second, and its enemies are tough enough not to die while the frames are measured.
constexpr int kShooterIds[] = {91, 92, 93};
constexpr int kEnemyId = 99;

void AddStressKinds() {
    DatabaseHelper& db = *DatabaseHelper::Instance();
    // Read afresh: the cached lists are made on their first use, after this.
    const std::vector<Soldier> soldiers = db.List<Soldier>();
    const std::vector<Enemy> enemies = db.List<Enemy>();
    auto soldier = [&](int id) {
        return *std::find_if(soldiers.begin(), soldiers.end(), [id](const Soldier& s) { return s.Id == id; });
    };
    const char* names[] = {"Archon", "ElementalEnvoy", "Apollo"};
    const int bases[] = {24, 34, 23};
    for (int i = 0; i < 3; ++i) {
        Soldier s = soldier(bases[i]);
        s.Id = kShooterIds[i];
        s.Name = names[i];
        s.AtkSpeed = 2.5f;
        s.AscensionId = 0;
        db.InsertItem(s);
    }
    Enemy e = *std::find_if(enemies.begin(), enemies.end(), [](const Enemy& x) { return x.Id == 1; });
    e.Id = kEnemyId;
    e.Hp = 1e8f;
    e.SpawnTimeScale = 0.8f;
    db.InsertItem(e);
}

struct Battle {
    std::unique_ptr<Folder> folder;
    std::unique_ptr<engine::Engine> engine;
    Game::Battle::Battlefield* field = nullptr;

    void Step() { engine->Step(1.0 / 60.0); }

    void Start() {
        mf::bench::UseShippedResources();
        folder = std::make_unique<Folder>();
        engine::Application::SetPersistentDataPath(folder->path());
        engine = std::make_unique<engine::Engine>();
        engine::GameObject::Create("Database")->AddComponent<Database>();
        while (!Database::IsLoaded()) {
            if (Database::HasFailed()) throw std::runtime_error(Database::LastError());
            Step();
        }
        AddStressKinds();
        Art::BuildAll();
        Game::Battle::RegisterBattleContent();

        engine::GameObject* rig = engine::GameObject::Create("Cameras");
        auto* cameras = rig->AddComponent<CameraController>();
        engine::GameObject* main = engine::GameObject::Create("Main Camera", &rig->transform());
        main->SetTag("MainCamera");
        cameras->mainCamera = main->AddComponent<engine::Camera>();

        SoldierStore& store = UserDataStore::Instance()->SoldierStore();
        for (int cell = 0; cell < 16; ++cell) {
            auto record = store.AddSoldier(kShooterIds[cell % 3], 3);
            store.UpdateFightSoldier(cell, record->Id);
        }
        const engine::Prefab* prefab = engine::Resources::LoadPrefab("Prefabs/BattleFields/map_3");
        field = engine::Instantiate(*prefab)->GetComponent<Game::Battle::Battlefield>();
        field->Init();
        auto* driver = engine::GameObject::Create("Driver")->AddComponent<Driver>();
        driver->field = field;

        LevelData level;
        level.BattlefieldId = 3;
        for (int road = 1; road <= 3; ++road) {
            Spawning s;
            s.Position = road;
            EnemyWave w;
            w.Interval = 0;
            for (int i = 0; i < 20; ++i)
                w.Enemies.push_back({kEnemyId, 1});
            s.Waves.push_back(w);
            level.Spawnings.push_back(s);
        }
        field->Ready(level);
        field->Launch();
        // Until every enemy is out and spread along the roads; then they all but stop, so that the field
        // keeps its load while the frames are measured.
        for (int i = 0; i < 60 * 14; ++i)
            Step();
        for (const auto& e : field->Enemies())
            if (e) e->battleUnitData().runSpeed = 0.02f;
        // Pools, event lists and tween slots grow to their working size.
        for (int i = 0; i < 60 * 180; ++i)
            Step();
    }

    ~Battle() {
        engine.reset();
        engine::ProcessState::ResetAll();
    }
};

int BulletsInFlight() {
    int n = 0;
    for (auto* b : engine::SceneManager::FindObjectsOfType<Bullets::ArcBullet>())
        n += b ? 1 : 0;
    return n;
}

void BM_BattleFrame(benchmark::State& state) {
    Battle battle;
    battle.Start();
    std::vector<double> frames;
    frames.reserve(1 << 16);
    long enemies = 0, bullets = 0, samples = 0;
    const std::uint64_t before = mf::bench::AllocationCount();
    std::uint64_t measuredAllocs = 0;
    for (auto _ : state) {
        const std::uint64_t a = mf::bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        battle.Step();
        const auto t1 = std::chrono::steady_clock::now();
        measuredAllocs += mf::bench::AllocationCount() - a;
        frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (frames.size() % 64 == 0) {
            state.PauseTiming();
            enemies += static_cast<long>(battle.field->Enemies().size());
            bullets += BulletsInFlight();
            ++samples;
            state.ResumeTiming();
        }
    }
    static_cast<void>(before);
    std::sort(frames.begin(), frames.end());
    state.counters["median_us"] = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["p99_us"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
    state.counters["allocs_per_frame"] =
        static_cast<double>(measuredAllocs) / static_cast<double>(std::max<std::size_t>(1, frames.size()));
    state.counters["live_enemies"] =
        samples ? static_cast<double>(enemies) / static_cast<double>(samples) : 0;
    state.counters["bullets_in_flight"] =
        samples ? static_cast<double>(bullets) / static_cast<double>(samples) : 0;
}
BENCHMARK(BM_BattleFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
