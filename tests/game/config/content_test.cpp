/*
 * Checks the shipped soldier and enemy tables and the level layouts for sound values and for links
 * that lead somewhere. The rows come from a started database, while the layouts are parsed
 * straight from the resources and their enemy ids are then looked up in that database. A change to
 * the data that breaks an ascension chain, a projectile name or an enemy id fails here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/config/db/json_object_serializer.h"
#include "game/config/records/level_data.h"
#include "tests/support/database_fixture.h"

namespace {

// The shipped tables and layouts, read through the game's own import.
class ContentTest : public mf::test::DatabaseTest {
protected:
    // A failed start is fatal, so the test bodies don't go on to query a database that isn't
    // there.
    void SetUp() override { ASSERT_TRUE(StartDatabase()) << Database::LastError(); }
};

TEST_F(ContentTest, SoldierFamiliesAscendThroughFourTiers) {
    const auto& soldiers = Db().Soldiers();
    int tierOne = 0;
    for (const Soldier& s : soldiers) {
        SCOPED_TRACE(s.Name);
        ASSERT_GE(s.AscensionLv, 1);
        ASSERT_LE(s.AscensionLv, 4);
        if (s.AscensionLv == 4) {
            EXPECT_LE(s.AscensionId, 0) << "a tier-4 kind ends its chain";
        } else {
            const Soldier* next = Db().GetSoldierById(s.AscensionId);
            // This has to be fatal: a chain that points at a missing kind ends the test here,
            // before next is dereferenced.
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->AscensionLv, s.AscensionLv + 1);
            // For a kind with attack 10, the next tier must exceed 37.
            EXPECT_GT(next->Atk, s.Atk * 3.7f)
                << "an ascended stack must out-hit the level-3 stack it replaces";
        }
        if (s.AscensionLv == 1) ++tierOne;
        EXPECT_GT(s.Atk, 0);
        EXPECT_GT(s.AtkSpeed, 0);
        EXPECT_GT(s.AtkRange, 0);
        if (s.AttackType == AttackType::Aoe) {
            EXPECT_GT(s.DamageRange, 0);
        }
    }
    EXPECT_GE(tierOne, 2);
    // The guided recruits 1, 1, 21, 1 are tier-1 kinds, one melee and one ranged.
    ASSERT_NE(Db().GetSoldierById(1), nullptr);
    ASSERT_NE(Db().GetSoldierById(21), nullptr);
    EXPECT_EQ(Db().GetSoldierById(1)->AscensionLv, 1);
    EXPECT_EQ(Db().GetSoldierById(21)->AscensionLv, 1);
    EXPECT_EQ(Db().GetSoldierById(1)->AttackPattern, AttackPattern::Melee);
    EXPECT_EQ(Db().GetSoldierById(21)->AttackPattern, AttackPattern::Ranged);
}

TEST_F(ContentTest, RangedKindsUseTheNamesTheProjectilesKnowAndAllAttackStylesExist) {
    // Matching is exact and case-sensitive, so a ranged kind renamed in the table fails until this
    // list agrees.
    const std::set<std::string> projectileNames = {"Archer",    "BombMan", "FireMage",       "IceMage",
                                                   "RobinHood", "Apollo",  "ElementalEnvoy", "Archon"};
    // A set keeps one copy of each pair, so a size of 4 means that the 2 × 2 combinations each
    // occur at least once.
    std::set<std::pair<AttackPattern, AttackType>> styles;
    for (const Soldier& s : Db().Soldiers()) {
        styles.insert({s.AttackPattern, s.AttackType});
        if (s.AttackPattern == AttackPattern::Ranged) {
            EXPECT_TRUE(projectileNames.count(s.Name)) << s.Name;
        }
    }
    EXPECT_EQ(styles.size(), 4u) << "melee and ranged, single and area";
}

TEST_F(ContentTest, EnemiesMoveOnLandAirAndSeaAndKindOneIsTheBasicLandEnemy) {
    std::set<MoveType> moves;
    int bosses = 0;
    for (const Enemy& e : Db().Enemies()) {
        moves.insert(e.MoveType);
        // The comparison adds 1 for a boss and 0 otherwise.
        bosses += e.SoldierType == EnemyType::Boss;
        EXPECT_GT(e.Hp, 0) << e.Name;
        EXPECT_GT(e.MoveSpeed, 0) << e.Name;
        EXPECT_GT(e.SpawnTimeScale, 0) << e.Name;
    }
    EXPECT_EQ(moves.size(), 3u);
    EXPECT_GT(bosses, 0);
    const Enemy* basic = Db().GetEnemyById(1);
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->MoveType, MoveType::Land);
    EXPECT_EQ(basic->SoldierType, EnemyType::Soldier);
}

TEST_F(ContentTest, EveryLevelLoadsAndNamesOnlyExistingEnemiesAndMaps) {
    // These are the last levels of chapters 1 to 6, plus 55, where the layouts end.
    const std::set<int> bossLevels = {5, 10, 20, 30, 40, 50, 55};
    for (int level = 1; level <= 55; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::shared_ptr<LevelData> data;
        ASSERT_NO_THROW(
            data = JsonObjectSerializer::ParseJsonFromRes<LevelData>("Levels/" + std::to_string(level)));
        ASSERT_NE(data, nullptr);
        ASSERT_GE(data->BattlefieldId, 1);
        ASSERT_LE(data->BattlefieldId, 3);
        // Map n has n roads: one spawn list per road, numbered 1 to n.
        std::vector<int> positions;
        for (const auto& s : data->Spawnings)
            positions.push_back(s.Position);
        // Sorting makes the order in the layout irrelevant but keeps duplicates: on map 3 the
        // positions 3, 1, 2 pass, while 1, 1, 3 do not.
        std::sort(positions.begin(), positions.end());
        std::vector<int> roads;
        for (int r = 1; r <= data->BattlefieldId; ++r)
            roads.push_back(r);
        EXPECT_EQ(positions, roads);
        for (const auto& spawning : data->Spawnings) {
            ASSERT_FALSE(spawning.Waves.empty());
            for (const auto& wave : spawning.Waves) {
                EXPECT_GE(wave.Interval, 0);
                EXPECT_FALSE(wave.Enemies.empty());
                for (const auto& e : wave.Enemies) {
                    EXPECT_NE(Db().GetEnemyById(e.EnemyId), nullptr) << "enemy " << e.EnemyId;
                    EXPECT_GE(e.Lv, 1);
                }
            }
        }
        EXPECT_EQ(data->IsBossLevel(), bossLevels.count(level) == 1);
    }
    // A layout that doesn't exist gives null rather than an exception.
    EXPECT_EQ(JsonObjectSerializer::ParseJsonFromRes<LevelData>("Levels/56"), nullptr)
        << "progress stops at 55";
}

}  // namespace
