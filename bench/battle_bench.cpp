// One frame of a full battle on the largest map: every cell holds a level-3 stack (4 figures), 60, 120, 300
// or 600 enemies are alive on its three roads (the same map, the roads denser) and about 20 projectiles are
// in flight. Reports the median and 99th percentile time per frame, heap allocations per frame in steady
// state and the load actually reached (live enemies, projectiles in flight); beside them the same per-entity
// work in plain loops (BattleFloor) from the same field, and the ratio of the two.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/battle_floor.h"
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
#include "game/battle/bullet_generator.h"
#include "game/battle/enemy_generator.h"
#include "game/battle/main_animator.h"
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

void AddStressKinds(int enemyCount) {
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
    // Every road's enemies are out within about 10 seconds, however many there are.
    e.SpawnTimeScale = 48.0f / static_cast<float>(enemyCount);
    db.InsertItem(e);
}

struct Battle {
    std::unique_ptr<Folder> folder;
    std::unique_ptr<engine::Engine> engine;
    Game::Battle::Battlefield* field = nullptr;

    void Step() { engine->Step(1.0 / 60.0); }

    void Start(int enemies) {
        mf::bench::UseShippedResources();
        folder = std::make_unique<Folder>();
        engine::Application::SetPersistentDataPath(folder->path());
        engine = std::make_unique<engine::Engine>();
        engine::GameObject::Create("Database")->AddComponent<Database>();
        while (!Database::IsLoaded()) {
            if (Database::HasFailed()) throw std::runtime_error(Database::LastError());
            Step();
        }
        AddStressKinds(enemies);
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
            for (int i = 0; i < enemies / 3; ++i)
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
        FillProjectilePools();
    }

    // Every shooter's projectile pool holds far more than the most shots in flight at once (about 25, and
    // those in flight now come back to it too): three minutes of play do not always reach the peak that the
    // measured frames meet, and a new peak makes projectiles and grows the pool.
    static void FillProjectilePools() {
        Bullets::BulletGenerator& generator = *Bullets::BulletGenerator::Instance();
        DatabaseHelper& db = *DatabaseHelper::Instance();
        for (int id : kShooterIds) {
            std::vector<Bullets::BulletBase*> shots;
            for (int i = 0; i < 100; ++i) shots.push_back(generator.GenerationBullet(*db.GetSoldierById(id)));
            for (Bullets::BulletBase* shot : shots) generator.RecycleBullet(shot);
        }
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

// The field as it stands, for the plain-loop floor: every figure with its reach, pace and blast, every enemy
// on its road heading for the nearest node ahead of it.
mf::bench::FloorSetup FloorOf(const Game::Battle::Battlefield& field) {
    mf::bench::FloorSetup setup;
    for (const auto& g : field.enemyGenerators)
        if (g) setup.roads.push_back(g->RoadNodesPositions());
    for (const auto& ref : field.attackSoldiers) {
        const BattleSoldier* s = ref.get();
        if (!s) continue;
        const BattleUnitData& d = s->battleUnitData();
        mf::bench::FloorSetup::Figure f;
        f.position = s->position();
        f.range = d.atkRange;
        f.attackInterval = 1 / d.atkSpeed;
        if (d.attackType() == AttackType::Aoe) f.areaRadius = d.Soldier()->DamageRange * 0.5f;
        if (const engine::AnimationClip* clip = s->mainAnimator->GetAnimationClip(MainAnimator::Attack)) {
            f.attackClip = clip->length;
            if (!clip->events.empty()) f.attackPeak = clip->events.front().time / clip->length;
        }
        setup.damage = d.atk;
        setup.figures.push_back(f);
    }
    for (const auto& ref : field.Enemies()) {
        const BattleSoldier* e = ref.get();
        if (!e) continue;
        mf::bench::FloorSetup::Enemy enemy;
        enemy.position = e->position();
        enemy.speed = e->battleUnitData().runSpeed / 10;
        enemy.hp = e->battleUnitData().hp;
        float best = 1e30f;
        for (std::size_t r = 0; r < setup.roads.size(); ++r)
            for (std::size_t n = 0; n < setup.roads[r].size(); ++n)
                if (const float d = (setup.roads[r][n] - enemy.position).sqrMagnitude(); d < best) {
                    best = d;
                    enemy.road = static_cast<int>(r);
                    enemy.node = static_cast<int>(n) + 1;
                }
        setup.enemies.push_back(enemy);
    }
    return setup;
}

struct FrameTimes {
    std::vector<double> us;
    std::uint64_t allocs = 0;
    double Quantile(double q) {
        if (us.empty()) return 0;
        std::sort(us.begin(), us.end());
        return us[static_cast<std::size_t>(q * static_cast<double>(us.size() - 1))];
    }
    double AllocsPerFrame() const {
        return static_cast<double>(allocs) / static_cast<double>(std::max<std::size_t>(1, us.size()));
    }
};

// Times `frames` calls of `frame` one by one. Under callgrind only these calls are counted, and their
// instructions are written out as a part of their own named `part` (bench/instructions reads them).
template <class Frame, class Between>
FrameTimes MeasureFrames(int frames, const char* part, Frame&& frame, Between&& between) {
    FrameTimes t;
    t.us.reserve(static_cast<std::size_t>(frames));
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < frames; ++i) {
        const std::uint64_t a = mf::bench::AllocationCount();
        CALLGRIND_TOGGLE_COLLECT;
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const auto t1 = std::chrono::steady_clock::now();
        CALLGRIND_TOGGLE_COLLECT;
        t.allocs += mf::bench::AllocationCount() - a;
        t.us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        between(i);
    }
    CALLGRIND_DUMP_STATS_AT(part);
    return t;
}

void BM_BattleFrame(benchmark::State& state) {
    Battle battle;
    battle.Start(static_cast<int>(state.range(0)));
    mf::bench::BattleFloor floor(FloorOf(*battle.field));
    // Under valgrind a tenth of the frames: the instruction counts settle long before.
    const int frames = RUNNING_ON_VALGRIND ? 2000 : 20000;
    long enemies = 0, bullets = 0, samples = 0;
    for (auto _ : state) {
        FrameTimes game = MeasureFrames(frames, "battle frames", [&] { battle.Step(); }, [&](int i) {
            if (i % 64 != 0) return;
            enemies += static_cast<long>(battle.field->Enemies().size());
            bullets += BulletsInFlight();
            ++samples;
        });
        FrameTimes plain = MeasureFrames(frames, "floor frames", [&] { floor.Frame(1.0f / 60.0f); }, [](int) {});
        const double median = game.Quantile(0.5), floorMedian = plain.Quantile(0.5);
        state.counters["median_us"] = median;
        state.counters["p99_us"] = game.Quantile(0.99);
        state.counters["allocs_per_frame"] = game.AllocsPerFrame();
        state.counters["floor_median_us"] = floorMedian;
        state.counters["to_floor"] = floorMedian > 0 ? median / floorMedian : 0;
    }
    state.counters["live_enemies"] = samples ? static_cast<double>(enemies) / static_cast<double>(samples) : 0;
    state.counters["bullets_in_flight"] =
        samples ? static_cast<double>(bullets) / static_cast<double>(samples) : 0;
}
BENCHMARK(BM_BattleFrame)->Arg(60)->Arg(120)->Arg(300)->Arg(600)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
