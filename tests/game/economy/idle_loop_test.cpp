/*
 * Plays the idle battle loop on a real map frame by frame and follows it through the battlefield's
 * win and failure events. Entering idle hands the field a level whose enemies are replaced by
 * basic ones, and after each result another run starts until idle is left. One test has an army
 * and counts wins; the other has none and counts losses. The counters in the shared outcome decide
 * when waiting ends, so the events are hooked up before idle is entered.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/battle/enemy_generator.h"
#include "game/config/progression/level_manager.h"
#include "game/economy/idle/idle_controller.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

using Game::Battle::Battlefield;
using UnitAction::UnitActionType;

// Every enemy entry of a layout, in order, as (kind, level).
std::vector<std::pair<int, int>> Entries(const std::vector<Spawning>& lists) {
    // The boundaries between lists and waves are lost, so two equal results agree in kinds,
    // levels, order and total, but not necessarily in grouping.
    std::vector<std::pair<int, int>> out;
    for (const Spawning& s : lists)
        for (const EnemyWave& w : s.Waves)
            for (const EnemyInfo& e : w.Enemies)
                out.emplace_back(e.EnemyId, e.Lv);
    return out;
}

struct Outcome {
    int wins = 0, losses = 0;
    void Win() { ++wins; }
    void Loss() { ++losses; }
};

// The idle loop on a real map with the game's data; the test's driver advances the battlefield every
// frame, as the game flow does while idle.
class IdleLoopTest : public mf::test::BattleTest {
protected:
    IdleController* MakeController() {
        return engine::GameObject::Create("GameController")->AddComponent<IdleController>();
    }
    void Watch(Battlefield& field) {
        // The handlers keep the address of the fixture's counter object, which must therefore
        // outlive any event the field can raise.
        field.onWin.Add({&outcome, &Outcome::Win});
        field.onFailure.Add({&outcome, &Outcome::Loss});
    }
    // Steps until `done` or `seconds` of game time have passed.
    template <class Pred>
    bool RunUntil(Pred done, double seconds) {
        // Sixty steps count as one second, so 240 seconds allow 14400 frames. The condition is
        // tested before each step and once more after the loop, so a result in the last frame
        // still counts.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i)
            Step();
        return done();
    }
    Outcome outcome;
};

TEST_F(IdleLoopTest, TheArmyFightsBasicEnemiesRunAfterRunAndTheLevelKeepsItsOwnLayout) {
    for (int position = 0; position < 6; ++position)
        Place(position % 2 ? 21 : 1, 3, position);
    Battlefield* field = MakeMap(1);
    Watch(*field);
    std::shared_ptr<LevelData> level = LevelManager::Instance()->GetLevelData(4);
    ASSERT_NE(level, nullptr);
    const std::vector<std::pair<int, int>> own = Entries(level->Spawnings);
    // As long as the level's own list, so a match means that idle changed kinds and levels but
    // neither added nor dropped an entry.
    const std::vector<std::pair<int, int>> basic(own.size(), {1, 1});
    // If this level held only kind 1 at level 1, the later comparisons could not tell the two
    // layouts apart.
    ASSERT_NE(own, basic) << "a level with other kinds";

    IdleController* idle = MakeController();
    idle->EnterIdle(*level, field);
    ASSERT_TRUE(idle->IsIdle());
    std::vector<Spawning> given;
    for (const auto& g : field->enemyGenerators)
        if (g->spawning) given.push_back(*g->spawning);
    EXPECT_EQ(Entries(given), basic) << "every entry of every road is kind 1 at level 1";

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        bool onlyBasic = true;
        // The condition also inspects the enemies each time it is asked, so a wrong kind is
        // noticed even if it is gone by the end of the run. Wins add up over the loop, hence the
        // comparison with the run number.
        ASSERT_TRUE(RunUntil(
            [&] {
                for (const auto& e : field->Enemies())
                    if (e && e->battleUnitData().Enemy()->Id != 1) onlyBasic = false;
                return outcome.wins == run;
            },
            240))
            << outcome.wins << " wins, " << outcome.losses << " losses, " << field->Enemies().size()
            << " enemies";
        EXPECT_TRUE(onlyBasic);
        StepSeconds(1);
        for (const auto& s : field->attackSoldiers)
            EXPECT_EQ(ActionOf(*s), UnitActionType::Win) << "celebrating";
        ASSERT_TRUE(RunUntil([&] { return !field->Enemies().empty(); }, 30))
            << "the next run comes on its own";
        for (const auto& s : field->attackSoldiers)
            EXPECT_NE(ActionOf(*s), UnitActionType::Win) << "and is fought";
    }
    EXPECT_EQ(outcome.losses, 0);
    EXPECT_EQ(Entries(level->Spawnings), own) << "the level's own layout is untouched";
    // Asking the manager again would reveal a change to its stored level even if the pointer held
    // above were to a separate copy.
    EXPECT_EQ(Entries(LevelManager::Instance()->GetLevelData(4)->Spawnings), own);

    // Leaving idle during a celebration drops the run that was due; the flow readies the real level.
    ASSERT_TRUE(RunUntil([&] { return outcome.wins == 3; }, 240));
    idle->ExitIdle();
    EXPECT_FALSE(idle->IsIdle());
    field->Ready(*level);
    // Waiting beyond the pause gives a run that was still due the time to appear. Ready alone
    // brings no enemies; they come after Launch.
    StepSeconds(IdleController::LoopPause + 3);
    EXPECT_TRUE(field->Enemies().empty()) << "nobody launched the battlefield";
    field->Launch();
    ASSERT_TRUE(RunUntil([&] { return !field->Enemies().empty(); }, 30));
    EXPECT_EQ(outcome.wins, 3);
    std::vector<Spawning> real;
    for (const auto& g : field->enemyGenerators)
        if (g->spawning) real.push_back(*g->spawning);
    EXPECT_EQ(Entries(real), own) << "the next real battle spawns the level's own enemies";
}

TEST_F(IdleLoopTest, WithoutAnArmyAnEnemyThatGetsThroughStartsTheRunOver) {
    Battlefield* field = MakeMap(2);
    Watch(*field);
    IdleController* idle = MakeController();
    idle->EnterIdle(Level(2, {{Wave(0, {2, 2})}, {Wave(0, {})}}), field);
    ASSERT_TRUE(RunUntil([&] { return outcome.losses >= 1; }, 120));
    ASSERT_TRUE(RunUntil([&] { return outcome.losses >= 3; }, 400)) << "the loop keeps going";
    // Enemies left over from earlier runs would add up across the losses and exceed this bound.
    EXPECT_LE(field->Enemies().size(), 2u) << "each start over clears the road";
    idle->ExitIdle();
    const int losses = outcome.losses;
    StepSeconds(IdleController::LoopPause + 1);
    EXPECT_LE(field->Enemies().size(), 2u);
    // 1800 steps of 1/30 s make 60 seconds of game time.
    for (int i = 0; i < 60 * 30; ++i)
        Step(1, 1.0 / 30);
    // Enemies already on the road at the exit may still get through, so up to two more losses are
    // accepted.
    EXPECT_LE(outcome.losses, losses + 2) << "no new runs after leaving idle";
}

}  // namespace
