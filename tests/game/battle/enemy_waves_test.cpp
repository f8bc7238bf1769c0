/*
 * Checks when enemy waves come out of their gates and when a battle counts as won or lost. A test
 * builds a battlefield through the fixture, launches it and steps the engine frame by frame,
 * logging each new enemy with its time and nearest gate. The tests then compare that log, and the
 * counted win and loss notifications, with hand-worked figures. Start has to come before Run,
 * which reads the field and launch time that Start stores.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "game/battle/enemy_generator.h"
#include "game/battle/generator_job.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

using Game::Battle::Battlefield;
using UnitAction::UnitActionType;

// Seconds in one frame at 60 per second; the upper time bounds below allow two or three of these.
constexpr double kFrame = 1.0 / 60;

class EnemyWavesTest : public mf::test::BattleTest {
protected:
    struct Spawn {
        double at;
        int road;
        // Borrowed from the field's list of enemies, so it must not be used once the field is
        // destroyed.
        BattleSoldier* unit;
    };
    // Counts the battlefield's win and loss notifications.
    struct Outcome {
        int wins = 0, losses = 0;
        void Win() { ++wins; }
        void Loss() { ++losses; }
    };

    Battlefield* Start(int map, const LevelData& level) {
        field = MakeMap(map);
        // Both handlers are added before Ready and Launch, so a notification raised during either
        // would be counted too.
        field->onWin.Add({&outcome, &Outcome::Win});
        field->onFailure.Add({&outcome, &Outcome::Loss});
        field->Ready(level);
        field->Launch();
        launchedAt = engine::Time::timeAsDouble();
        return field;
    }
    // Steps frames for `seconds`, noting each new enemy with the road whose gate it came out of.
    void Run(double seconds) {
        // The tiny slack stops rounding in the summed frame times from adding one frame too many.
        const double until = engine::Time::timeAsDouble() + seconds - 1e-9;
        while (engine::Time::timeAsDouble() < until) {
            const std::size_t before = field->Enemies().size();
            Step();
            // Entries at or past the old size are taken as new, which relies on the list growing
            // at its end.
            for (std::size_t i = before; i < field->Enemies().size(); ++i) {
                BattleSoldier* unit = field->Enemies()[i].get();
                int road = 0;
                float best = 1e9f;
                for (std::size_t g = 0; g < field->enemyGenerators.size(); ++g) {
                    const float d =
                        (field->enemyGenerators[g]->transform().position() - unit->position()).sqrMagnitude();
                    if (d < best) {
                        best = d;
                        // Roads are numbered from 1, so the generator at index 0 is road 1.
                        road = static_cast<int>(g) + 1;
                    }
                }
                spawns.push_back({engine::Time::timeAsDouble() - launchedAt, road, unit});
            }
        }
    }
    std::vector<double> TimesOf(int road) const {
        std::vector<double> out;
        for (const Spawn& s : spawns)
            if (s.road == road) out.push_back(s.at);
        return out;
    }

    Battlefield* field = nullptr;
    Outcome outcome;
    // Spawn times count from the launch.
    std::vector<Spawn> spawns;
    double launchedAt = 0;
};

TEST_F(EnemyWavesTest, AWaveWaitsItsIntervalAndReleasesEachEnemyAfterItsOwnGap) {
    // Interval 5 (3 s) and grunts with SpawnTimeScale 1 (0.6 s each).
    Start(1, Level(1, {{Wave(5, {1, 1, 1, 1})}}));
    // The last of the four is due at about 3 + 4 × 0.6 = 5.4 s, so 6 s leaves room for the extra
    // frames.
    Run(6);
    const std::vector<double> times = TimesOf(1);
    ASSERT_EQ(times.size(), 4u);
    // 3.6 s is the 3 s interval plus the first grunt's own 0.6 s gap.
    EXPECT_GT(times[0], 3.6);
    EXPECT_LE(times[0], 3.6 + 2 * kFrame);
    for (std::size_t i = 1; i < times.size(); ++i) {
        // The test is strictly greater, so each gap is a frame or so more than 0.6 s.
        EXPECT_GT(times[i] - times[i - 1], 0.6) << "gap " << i;
        EXPECT_LE(times[i] - times[i - 1], 0.6 + 2 * kFrame) << "gap " << i;
    }
    EXPECT_TRUE(field->enemyGenerators[0]->GenerationComplete());
}

TEST_F(EnemyWavesTest, ClearingTheFieldHurriesTheNextWaveUnlessAnotherRoadStillHasEnemies) {
    struct Case {
        const char* name;
        int map;
        bool otherRoadBusy;
        // Exclusive bounds in seconds from the launch; 3 lies far below the 12 s wait, so only a
        // hurried wave can meet it.
        double secondWaveBefore, secondWaveAfter;
    } cases[] = {
        // The second wave would wait 20 × 0.6 = 12 s; hurried, it comes one gap after the kill.
        {"alone on the field", 1, false, 0, 3},
        {"another road's enemy alive", 2, true, 12, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<EnemyWave>> roads{{Wave(0, {1}), Wave(20, {1})}};
        if (c.otherRoadBusy) roads.push_back({Wave(0, {1})});
        Start(c.map, Level(c.map, roads));
        // Just past the first 0.6 s gap: the first enemy is out and the second wave is still
        // waiting.
        Run(0.7);
        ASSERT_EQ(TimesOf(1).size(), 1u);
        spawns.front().unit->Defence({100000});
        // Runs to 14.7 s, beyond the latest allowed time of 13 s, so an unhurried wave is logged
        // as well.
        Run(14);
        const std::vector<double> times = TimesOf(1);
        ASSERT_EQ(times.size(), 2u);
        EXPECT_GT(times[1], c.secondWaveBefore);
        EXPECT_LT(times[1], c.secondWaveAfter);
        engine::DestroyImmediate(&field->gameObject());
        engine::DestroyImmediate(&driver->gameObject());
        // The log points at units of the destroyed field, and old entries would be counted in the
        // next case.
        spawns.clear();
    }
}

TEST_F(EnemyWavesTest, AnEmptyWaveIsDroppedAtOnce) {
    // Without the drop the grunt would come after the empty wave's 6 s.
    Start(1, Level(1, {{Wave(10, {}), Wave(0, {1})}}));
    // Long enough for one 0.6 s gap but not for a 6 s wait, which would leave the log empty.
    Run(1.5);
    const std::vector<double> times = TimesOf(1);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_LT(times[0], 0.6 + 3 * kFrame);
}

TEST_F(EnemyWavesTest, ARoadWithoutNodesFailsAtTheMomentOfSpawning) {
    // Start isn't used here because the road must be emptied between making the map and Ready.
    field = MakeMap(1);
    engine::Transform* path = field->enemyGenerators[0]->roadContainer.get();
    while (path->childCount() > 0)
        engine::DestroyImmediate(&path->GetChild(0)->gameObject());
    field->onFailure.Add({&outcome, &Outcome::Loss});
    field->Ready(Level(1, {{Wave(0, {1})}}));
    field->Launch();
    while (field->Enemies().empty()) {
        // Checked before every step, so the loss can only have come in the same step as the first
        // enemy.
        EXPECT_EQ(outcome.losses, 0);
        Step();
    }
    EXPECT_EQ(outcome.losses, 1);
    BattleSoldier* grunt = field->Enemies().front().get();
    EXPECT_EQ(ActionOf(*grunt), UnitActionType::Win) << "it celebrates at its gate";
}

TEST_F(EnemyWavesTest, TwoRoadsAreWonOnlyWhenBothAreCompleteAndClear) {
    // Road 2 waits 10 × 0.6 = 6 s.
    Start(2, Level(2, {{Wave(0, {1})}, {Wave(10, {1})}}));
    Run(0.7);
    ASSERT_EQ(TimesOf(1).size(), 1u);
    spawns.front().unit->Defence({100000});
    // Reaches about 2.7 s, which gives the dying time to end while road 2 is still waiting out its
    // 6 s.
    Run(2);
    EXPECT_TRUE(field->IsClear());
    EXPECT_TRUE(field->enemyGenerators[0]->GenerationComplete());
    EXPECT_EQ(outcome.wins, 0) << "road 2 has not spawned yet";
    // Reaches about 7.7 s, past road 2's release at roughly 6 + 0.6 = 6.6 s.
    Run(5);
    ASSERT_EQ(TimesOf(2).size(), 1u);
    spawns.back().unit->Defence({100000});
    Run(2);
    // Exactly one: the win must not be notified again in the frames that follow it.
    EXPECT_EQ(outcome.wins, 1);
    EXPECT_EQ(outcome.losses, 0);
}

}  // namespace
