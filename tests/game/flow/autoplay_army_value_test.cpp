#include <gtest/gtest.h>

#include "game/config/db/database_helper.h"
#include "game/play/autoplay.h"
#include "tests/support/database_fixture.h"

namespace {

using mf::test::DatabaseTest;

class AutoplayArmyValueTest : public DatabaseTest {};

// The army value the autoplay reports (and the balance table draws) counts the level-1 recruits merged into
// a stack, so a merge or an ascension never changes it.
TEST_F(AutoplayArmyValueTest, AMergeOrAnAscensionKeepsTheRecruitsCounted) {
    ASSERT_TRUE(StartDatabase());
    int chains = 0;
    for (const Soldier& kind : Db().Soldiers()) {
        SCOPED_TRACE(kind.Name);
        for (int lv = 1; lv < 3; ++lv)
            EXPECT_EQ(Autoplay::RecruitsIn(kind.Id, lv + 1), 2 * Autoplay::RecruitsIn(kind.Id, lv));
        if (kind.AscensionId <= 0) continue;
        ++chains;
        EXPECT_EQ(Autoplay::RecruitsIn(kind.AscensionId, 1), 2 * Autoplay::RecruitsIn(kind.Id, 3));
    }
    EXPECT_GT(chains, 0);
    EXPECT_EQ(Autoplay::RecruitsIn(1, 1), 1) << "a recruit is worth one";
    EXPECT_EQ(Autoplay::RecruitsIn(3, 1), 64) << "a tier-3 stack holds two level-3 tier-2 stacks of 32";
}

}  // namespace
