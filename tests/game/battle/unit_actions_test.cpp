#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animator.h"
#include "game/battle/main_animator.h"
#include "game/battle/unit_action_manager.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

using UnitAction::UnitActionType;

class UnitActionsTest : public mf::test::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Place(21, 1, 0);  // an archer in cell 0
        Place(1, 1, 1);   // a swordsman in cell 1
        field = MakeMap(1);
        ASSERT_NE(field, nullptr);
        archer = field->FindPlaceHolder(0)->soldiers.front().get();
        swordsman = field->FindPlaceHolder(1)->soldiers.front().get();
        // Stood on round numbers, so that equal distances are equal to the last bit.
        archer->ownTransform().SetPosition({-1, 0, 1});
        swordsman->ownTransform().SetPosition({1, 0, 1});
    }
    static BattleSoldier* TargetOf(const BattleSoldier& unit) {
        auto* attack = dynamic_cast<UnitAction::AttackAction*>(unit.currentAction());
        return attack ? attack->atkTarget.get() : nullptr;
    }
    // Removes enemies from the field when their dying is over, as the wave that spawned them would.
    struct Remover {
        Game::Battle::Battlefield* field;
        void OnDie(BattleSoldier& enemy) {
            field->KillEnemy(&enemy);
            BattleSoldierLoader::Instance()->RecycleBattleSolider(&enemy);
        }
    };

    Game::Battle::Battlefield* field = nullptr;
    BattleSoldier* archer = nullptr;
    BattleSoldier* swordsman = nullptr;
};

TEST_F(UnitActionsTest, AFigureAttacksTheNearestEnemyInRangeAndTheEarlierOneOnATie) {
    // The archer reaches 3.2, the swordsman 1.4.
    BattleSoldier* first = StandingEnemy(field, 1, {-1, 0, 3});       // 2 from the archer
    BattleSoldier* second = StandingEnemy(field, 1, {-3, 0, 1});      // also 2
    BattleSoldier* farther = StandingEnemy(field, 1, {-3.5f, 0, 1});  // 2.5
    StandingEnemy(field, 1, {-1, 0, 5});                              // 4: out of range
    Step();
    EXPECT_EQ(ActionOf(*archer), UnitActionType::RangedAttack);
    EXPECT_EQ(TargetOf(*archer), first);
    EXPECT_EQ(ActionOf(*swordsman), UnitActionType::Idle) << "nothing within 1.4";

    // Without the first, the tie goes to the one spawned next; the archer faces its target.
    field->KillEnemy(first);
    BattleSoldierLoader::Instance()->RecycleBattleSolider(first);
    archer->TranslateAction(UnitActionType::Idle);
    Step();
    EXPECT_EQ(TargetOf(*archer), second);
    EXPECT_NE(TargetOf(*archer), farther);
    Step();  // an attacking figure turns to its target (a turn this large shows at once)
    const engine::Vector3 facing = archer->transform().forward();
    EXPECT_NEAR(facing.x, -1, 1e-4f);
    EXPECT_NEAR(facing.z, 0, 1e-4f);
}

TEST_F(UnitActionsTest, OnlyRangedFiguresAttackAirAndSeaEnemies) {
    struct Case {
        int enemyId;
        const char* kind;
        UnitActionType melee, ranged;
    } cases[] = {
        {1, "land", UnitActionType::MeleeAttack, UnitActionType::RangedAttack},
        {5, "air", UnitActionType::Idle, UnitActionType::RangedAttack},
        {7, "sea", UnitActionType::Idle, UnitActionType::RangedAttack},
    };
    for (const Case& c : cases) {
        // Between the two, within reach of both.
        BattleSoldier* enemy = StandingEnemy(field, c.enemyId, {0.5f, 0, 1.8f});
        Step();
        EXPECT_EQ(ActionOf(*swordsman), c.melee) << c.kind;
        EXPECT_EQ(ActionOf(*archer), c.ranged) << c.kind;
        field->ClearEnemies();
        static_cast<void>(enemy);
        field->ResetSoldiersAction();
    }
}

TEST_F(UnitActionsTest, ADyingNearestTargetMakesTheFigureAlternateUntilItIsGone) {
    BattleSoldier* dying = StandingEnemy(field, 1, {-1, 0, 2});
    BattleSoldier* other = StandingEnemy(field, 1, {-1, 0, 3.5f}, 500);
    Remover remover{field};
    dying->onDie().Add({&remover, &Remover::OnDie});
    dying->Defence({1000});
    ASSERT_EQ(ActionOf(*dying), UnitActionType::Die);
    std::vector<UnitActionType> seen;
    for (int i = 0; i < 8; ++i) {
        Step();
        seen.push_back(ActionOf(*archer));
        if (ActionOf(*archer) == UnitActionType::RangedAttack) {
            EXPECT_EQ(TargetOf(*archer), dying);
        }
    }
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_NE(seen[i], seen[i - 1]) << "frame " << i;
    EXPECT_EQ(other->battleUnitData().hp, 500) << "nobody else is attacked meanwhile";
    // Once the death is over (0.7 s into the clip) the enemy is gone, and the archer takes the other.
    StepSeconds(1.0);
    EXPECT_EQ(TargetOf(*archer), other);
}

TEST_F(UnitActionsTest, AMeleeHitLandsAtTheAttackClipsEventWithTheClipSpedUpToTheInterval) {
    // Knights at level 3: attack speed 1.0 × 1.15² = 1.3225, an interval of 0.756 s, shorter than the
    // blades' 0.8 s attack clip; attack R(2.25 × 45 × 1.25 / 4) = 32 per figure.
    field->FindPlaceHolder(1)->RemoveSoldiers();
    auto knights = Store().AddSoldier(2, 3);
    Store().UpdateFightSoldier(1, knights->Id);
    field->CreateSoldier(1, knights);
    const auto& stack = field->FindPlaceHolder(1)->soldiers;
    ASSERT_EQ(stack.size(), 4u);
    BattleSoldier* knight = stack.front().get();
    EXPECT_EQ(knight->battleUnitData().atk, 32);
    const engine::Vector3 cell = field->FindPlaceHolder(1)->transform().position();
    BattleSoldier* brute = StandingEnemy(field, 3, cell + engine::Vector3(0, 0, -0.9f), 1000);
    Step();  // idle: the brute is in reach
    EXPECT_EQ(ActionOf(*knight), UnitActionType::MeleeAttack);
    Step();  // the first attack check comes on the first update
    const float interval = 1 / knight->battleUnitData().atkSpeed;
    EXPECT_FLOAT_EQ(knight->mainAnimator->animator->speed, 0.8f / interval);
    EXPECT_EQ(brute->battleUnitData().hp, 1000) << "the blow comes at the clip's event, not at the check";
    // The event is at 0.45 s of the clip, 0.45 × interval / 0.8 s of real time.
    StepSeconds(0.45f * interval / 0.8f + 0.05f);
    EXPECT_EQ(brute->battleUnitData().hp, 1000 - 4 * 32);
}

TEST_F(UnitActionsTest, ATurnTooSmallToSeeWaitsUntilItShowsOrIsAskedFor) {
    const engine::Transform* holder = archer->ownTransform().parent();
    auto turnTo = [&](engine::Vector3 d) {
        return engine::Quaternion::Inverse(holder->rotation()) * engine::Quaternion::LookRotation(d);
    };
    struct Case {
        const char* what;
        engine::Vector3 from, to;
        bool shows;
    } cases[] = {
        {"a fifth of a degree", {0, 0, 1}, {0.0035f, 0, 1}, false},
        {"five degrees", {0, 0, 1}, {0.0875f, 0, 1}, true},
        {"a hair, but across to the other side of the screen", {-0.0095f, 0, 1}, {-0.0105f, 0, 1}, true},
        {"a hair, on the same side", {-0.02f, 0, 1}, {-0.021f, 0, 1}, false},
        {"right round", {0, 0, 1}, {0, 0, -1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        archer->FaceDirection(c.from);
        archer->ApplyFacing();
        EXPECT_EQ(archer->ownTransform().localRotation(), turnTo(c.from));
        archer->FaceDirection(c.to);
        EXPECT_EQ(archer->ownTransform().localRotation(), turnTo(c.shows ? c.to : c.from));
        archer->ApplyFacing();
        EXPECT_EQ(archer->ownTransform().localRotation(), turnTo(c.to)) << "the turn asked for last";
    }
    // Turned by something else since, a held turn is measured against where the unit now faces.
    archer->FaceDirection({0, 0, 1});
    archer->ApplyFacing();
    archer->ownTransform().SetLocalRotation(turnTo({1, 0, 0}));
    archer->FaceDirection({0.0035f, 0, 1});
    EXPECT_EQ(archer->ownTransform().localRotation(), turnTo({0.0035f, 0, 1}));
}

TEST_F(UnitActionsTest, ActionObjectsAreMadeOncePerUnitAndType) {
    UnitAction::BaseAction* idle = UnitAction::UnitActionManager::GetUnitAction(archer, UnitActionType::Idle);
    EXPECT_EQ(UnitAction::UnitActionManager::GetUnitAction(archer, UnitActionType::Idle), idle);
    EXPECT_NE(UnitAction::UnitActionManager::GetUnitAction(swordsman, UnitActionType::Idle), idle);
    EXPECT_EQ(idle->owner(), archer);
    // An unknown type is logged and served by an idle action.
    auto made = UnitAction::UnitActionManager::GenerationUnitAction(archer, static_cast<UnitActionType>(42));
    EXPECT_NE(dynamic_cast<UnitAction::IdleAction*>(made.get()), nullptr);
    EXPECT_TRUE(Logged("generation none action !!! "));
    // Entering an attack without a target is the caller's error.
    EXPECT_THROW(archer->TranslateAction(UnitActionType::RangedAttack), std::logic_error);
}

}  // namespace
