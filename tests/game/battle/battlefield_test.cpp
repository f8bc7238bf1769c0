#include <gtest/gtest.h>

#include "game/battle/enemy_generator.h"
#include "game/config/progression/level_manager.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

using Game::Battle::Battlefield;
using UnitAction::UnitActionType;

class BattlefieldTest : public mf::test::BattleTest {};

TEST_F(BattlefieldTest, FirstLevelIsWonByTheStartingArmy) {
    Place(1, 1, 0);
    Place(1, 1, 1);
    Place(21, 1, 2);
    Battlefield* field = MakeMap(1);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->attackSoldiers.size(), 3u);
    int wins = 0, losses = 0, kills = 0;
    struct Counter {
        int* n;
        void Hit() { ++*n; }
        void Kill(BattleSoldier&) { ++*n; }
    } w{&wins}, l{&losses}, k{&kills};
    field->onWin.Add({&w, &Counter::Hit});
    field->onFailure.Add({&l, &Counter::Hit});
    field->onEnemyKilled.Add({&k, &Counter::Kill});
    std::shared_ptr<LevelData> level = LevelManager::Instance()->GetLevelData(1);
    ASSERT_NE(level, nullptr);
    field->Ready(*level);
    field->Launch();
    for (int i = 0; i < 60 * 120 && wins == 0 && losses == 0; ++i) Step();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(kills, 6);
}

}  // namespace
