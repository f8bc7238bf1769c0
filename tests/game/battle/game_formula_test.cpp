#include <gtest/gtest.h>

#include "game/battle/battle_unit_data.h"
#include "game/battle/game_formula.h"
#include "game/config/db/database_helper.h"
#include "tests/support/database_fixture.h"

namespace {

TEST(GameFormulaTest, NearestRoundsHalvesToEven) {
    struct Case {
        float x;
        int expected;
    } cases[] = {{10.5f, 10}, {11.5f, 12}, {9.375f, 9}, {7.03125f, 7},
                 {2.5f, 2},   {3.5f, 4},   {-2.5f, -2}, {0.49999997f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GameFormula::Nearest(c.x), c.expected) << c.x;
}

TEST(GameFormulaTest, BaseFormulaTruncatesAtLevelOneAndRoundsAbove) {
    struct Case {
        float base;
        int units, lv, expected;
    } cases[] = {
        {12.9f, 1, 1, 12},       // level 1 truncates
        {10, 2, 2, 9},           // 1.5 × 10 × 1.25 / 2 = 9.375
        {10, 4, 3, 7},           // 2.25 × 10 × 1.25 / 4 = 7.03125
        {5.6f, 1, 2, 10},        // 1.5 × 5.6 × 1.25 = 10.5, a tie that goes down to 10
        {12.8f, 2, 2, 12},       // 1.5 × 12.8 × 1.25 / 2 = 12.0
        {6.1333333f, 1, 2, 12},  // 11.5 in single precision: a tie that goes up to 12
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameFormula::BattleSoldierBaseFormula(c.base, c.units, c.lv), c.expected)
            << c.base << " lv " << c.lv;
    EXPECT_EQ(GameFormula::GetGridUnitCount(1), 1);
    EXPECT_EQ(GameFormula::GetGridUnitCount(2), 2);
    EXPECT_EQ(GameFormula::GetGridUnitCount(3), 4);
}

class UnitDataTest : public mf::test::DatabaseTest {
protected:
    void SetUp() override { ASSERT_TRUE(StartDatabase()) << Database::LastError(); }
};

TEST_F(UnitDataTest, OwnFiguresByLevel) {
    // The worked example: Atk 10, AtkSpeed 1.
    Soldier kind;
    kind.Atk = 10;
    kind.AtkSpeed = 1;
    kind.Hp = 120.7f;
    kind.MoveSpeed = 20;
    kind.AtkRange = 1.4f;
    struct Case {
        int lv, atk;
        float atkSpeed;
    } cases[] = {{1, 10, 1}, {2, 9, 1.15f}, {3, 7, 1.3225f}};
    for (const Case& c : cases) {
        BattleUnitData data;
        GameFormula::CalculateBattleSoldier(data, kind, c.lv);
        EXPECT_EQ(data.atk, c.atk) << "lv " << c.lv;
        EXPECT_FLOAT_EQ(data.atkSpeed, c.atkSpeed) << "lv " << c.lv;
        EXPECT_EQ(data.hp, 120);
        EXPECT_EQ(data.runSpeed, 20);
        EXPECT_FLOAT_EQ(data.atkRange, 1.4f);
    }
    // From a stored stack: the table's Swordsman (Atk 10) at level 3.
    SoldierData stack(1, 3);
    BattleUnitData fromStack(stack);
    EXPECT_EQ(fromStack.atk, 7);
    EXPECT_EQ(fromStack.Soldier()->Name, "Swordsman");
    EXPECT_EQ(fromStack.attackPattern(), AttackPattern::Melee);
}

TEST_F(UnitDataTest, EnemyHitPointsScaleWithEnemyAndPlayerLevel) {
    // Grunt: Hp 30. Level 1 at player level 1: 30 + 1.52 × ceil(0.3) = 31.52.
    struct Case {
        int enemyId, lv, playerLevel;
        float hp;
    } cases[] = {
        {1, 1, 1, 31.52f},
        // Level 2: a = R(30 × 1 × 0.5 × 1.1) = R(16.5) = 16 (a tie, to even); h = 46; + 1.52 × ceil(0.46).
        {1, 2, 1, 47.52f},
        // Player level 10: 30 + (0.2 + 1.5) × ceil(3.0) = 35.1.
        {1, 1, 10, 35.1f},
        // OgreChief (Hp 400) at player level 5: 400 + 1.6 × ceil(20) = 432.
        {20, 1, 5, 432},
    };
    for (const Case& c : cases) {
        const Enemy made = GameFormula::CreateEnemyData({c.enemyId, c.lv}, c.playerLevel);
        EXPECT_FLOAT_EQ(made.Hp, c.hp) << "enemy " << c.enemyId << " lv " << c.lv << " at " << c.playerLevel;
        BattleUnitData data(made);
        EXPECT_EQ(data.hp, static_cast<int>(c.hp));
        EXPECT_EQ(data.atk, 0);
        EXPECT_EQ(data.Enemy()->Id, c.enemyId);
    }
    // The new record copies name and speed; the move type comes from the table through the stats.
    const Enemy bat = GameFormula::CreateEnemyData({5, 1}, 1);
    EXPECT_EQ(bat.Name, "Bat");
    EXPECT_EQ(bat.MoveType, MoveType::Land) << "only Id, Name, MoveSpeed and Hp are set";
    EXPECT_EQ(BattleUnitData(bat).moveType(), MoveType::Air);
}

}  // namespace
