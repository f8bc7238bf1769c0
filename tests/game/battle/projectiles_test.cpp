#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/battle/arc_bullet.h"
#include "game/battle/bullet_generator.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

using Bullets::ArcBullet;
using Bullets::BulletBase;
using UnitAction::UnitActionType;

// Counts a projectile's hits and landings.
struct Landing {
    int hits = 0, landings = 0;
    engine::Vector3 at;
    void Hit() { ++hits; }
    void Landed(BulletBase& b) {
        ++landings;
        at = b.transform().position();
    }
};

class ProjectilesTest : public mf::test::BattleTest {
protected:
    ArcBullet* Fire(engine::Vector3 from, engine::Vector3 to, Landing& landing) {
        auto* bullet =
            dynamic_cast<ArcBullet*>(Bullets::BulletGenerator::Instance()->GenerationBullet("Arrow"));
        EXPECT_NE(bullet, nullptr);
        bullet->Init(from, to);
        bullet->onHit().Add({&landing, &Landing::Hit});
        bullet->onRecycle().Add({&landing, &Landing::Landed});
        return bullet;
    }
    static std::vector<ArcBullet*> InFlight() {
        std::vector<ArcBullet*> out;
        for (ArcBullet* b : engine::SceneManager::FindObjectsOfType<ArcBullet>())
            out.push_back(b);
        return out;
    }
};

TEST_F(ProjectilesTest, FlightTimeIsTheDistanceOverTheSpeed) {
    struct Case {
        engine::Vector3 to;
        float upwards;
        float flight;
    } cases[] = {
        {{10, 0, 0}, 2.5f, 0.5f},             // 10 units at 20: 0.5 s, starting up at 5 × 0.5
        {{0, 1, 10}, 2.5f + 1 / 0.5f, 0.5f},  // about 2.5 plus the height difference over 0.5
    };
    for (const Case& c : cases) {
        Landing landing;
        ArcBullet* bullet = Fire({0, 0, 0}, c.to, landing);
        EXPECT_NEAR(bullet->moveSpeed.y, c.upwards, 0.01f);
        for (int frame = 0; frame < 100 && landing.landings == 0; ++frame)
            Step(1, 0.02);
        // The flight's own clock: seconds of fixed steps it flew.
        EXPECT_NEAR(bullet->timer, c.flight, 0.011f);
        EXPECT_EQ(landing.hits, 1);
        EXPECT_FALSE(bullet->gameObject().activeSelf()) << "back in the pool";
    }
}

TEST_F(ProjectilesTest, AProjectileThatOvershootsItsEndPointInOneStepStillLands) {
    // Steps of 0.05 s move it a whole unit: it is 0.5 short of the end point after ten steps and 0.5 past
    // it after eleven, never within 0.2.
    engine::Time::SetFixedDeltaTime(0.05f);
    Landing landing;
    ArcBullet* bullet = Fire({0, 0, 0}, {10.5f, 0, 0}, landing);
    for (int frame = 0; frame < 40 && landing.landings == 0; ++frame)
        Step(1, 0.05);
    EXPECT_NEAR(bullet->timer, 11 * 0.05f, 1e-4f);
    EXPECT_EQ(landing.hits, 1);
    EXPECT_NEAR(landing.at.x, 11, 0.01f);
}

TEST_F(ProjectilesTest, ALandedProjectileFiredAgainIgnoresItsOldTargetsDeath) {
    Game::Battle::Battlefield* field = MakeMap(1);
    BattleSoldier* first = StandingEnemy(field, 1, {-1, 0, 8});
    BattleSoldier* second = StandingEnemy(field, 1, {1, 0, 8});
    Landing landing;
    ArcBullet* bullet = Fire({0, 0, 0}, {2, 0, 0}, landing);
    bullet->WatchTarget(*first);
    StepSeconds(0.3, 0.02);
    ASSERT_EQ(landing.landings, 1);
    // The pool hands the same projectile out again, now at another target.
    Landing again;
    ArcBullet* next = Fire({0, 0, 0}, {4, 0, 0}, again);
    ASSERT_EQ(next, bullet);
    next->WatchTarget(*second);
    first->Recycle();  // the first target's dying ends during the second flight
    StepSeconds(0.4, 0.02);
    EXPECT_EQ(again.hits, 1) << "only its own target's death makes a flight harmless";
}

class RangedAttackTest : public ProjectilesTest {
protected:
    // Removes enemies when their dying is over, as their wave would.
    struct Remover {
        Game::Battle::Battlefield* field;
        void OnDie(BattleSoldier& enemy) {
            field->KillEnemy(&enemy);
            BattleSoldierLoader::Instance()->RecycleBattleSolider(&enemy);
        }
    };
    // A shooter of `kind` in cell 0, stood on (−1, 0, 1).
    BattleSoldier* Shooter(int kind) {
        Place(kind, 1, 0);
        field = MakeMap(1);
        BattleSoldier* s = field->FindPlaceHolder(0)->soldiers.front().get();
        s->ownTransform().SetPosition({-1, 0, 1});
        return s;
    }
    // Steps until the shooter has a projectile in the air.
    ArcBullet* UntilLaunched() {
        for (int i = 0; i < 240; ++i) {
            Step();
            if (!InFlight().empty()) return InFlight().front();
        }
        return nullptr;
    }
    Game::Battle::Battlefield* field = nullptr;
};

TEST_F(RangedAttackTest, AShotLeavesAsIfTheShooterHadMadeEveryTurnTooSmallToSee) {
    BattleSoldier* archer = Shooter(21);
    BattleSoldier* target = StandingEnemy(field, 1, {-1, 0, 3}, 500);
    ArcBullet* shot = nullptr;
    // The target edges sideways by a hair a frame: each turn is too small to show, and they add up.
    for (int frame = 0; frame < 240 && !shot; ++frame) {
        target->ownTransform().SetPosition(target->position() + engine::Vector3(0.0005f, 0, 0));
        Step();
        if (!InFlight().empty()) shot = InFlight().front();
    }
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(archer->attackPoint);
    const engine::Vector3 facing = (target->position() - archer->position()).normalized();
    const engine::Vector3 forward = archer->ownTransform().forward();
    EXPECT_GT(facing.x, 0.003f) << "the turns added up to more than a hair";
    EXPECT_NEAR(forward.x, facing.x, 1e-6f);
    EXPECT_NEAR(forward.z, facing.z, 1e-6f);
    EXPECT_EQ(shot->from, archer->attackPoint->position());
}

TEST_F(RangedAttackTest, AShotWhoseTargetDiedInFlightDoesNoDamage) {
    struct Case {
        int kind;
        const char* name;
    } cases[] = {{21, "archer (single target)"}, {31, "bomb man (area)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shooter(c.kind);
        BattleSoldier* target = StandingEnemy(field, 1, {-1, 0, 3}, 500);
        BattleSoldier* beside = StandingEnemy(field, 1, {-1.3f, 0, 3.2f}, 500);
        Remover remover{field};
        target->onDie().Add({&remover, &Remover::OnDie});
        ArcBullet* shot = UntilLaunched();
        ASSERT_NE(shot, nullptr);
        target->Defence({1000});
        target->Recycle();  // its dying is over while the shot flies
        Landing landing;
        shot->onRecycle().Add({&landing, &Landing::Landed});
        StepSeconds(0.2);
        ASSERT_EQ(landing.landings, 1) << "it still flies and lands";
        EXPECT_EQ(beside->battleUnitData().hp, 500);
        engine::DestroyImmediate(&field->gameObject());
        engine::DestroyImmediate(&driver->gameObject());
        Store().RemoveAllFightSoldiers();
    }
}

TEST_F(RangedAttackTest, SingleShotsFollowTheirTargetAndAreaShotsLandWhereItStood) {
    struct Case {
        int kind;
        const char* name;
        bool movedTargetHit, bystanderHit;
    } cases[] = {{21, "archer (single target)", true, false}, {31, "bomb man (area)", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleSoldier* shooter = Shooter(c.kind);
        BattleSoldier* target = StandingEnemy(field, 1, {-1, 0, 3}, 500);
        // 0.5 from the target's spot: inside a bomb's blast (radius 1.6 / 2); another one well outside.
        BattleSoldier* bystander = StandingEnemy(field, 3, {-1.5f, 0, 3}, 500);
        BattleSoldier* away = StandingEnemy(field, 3, {-1, 0, 4.4f}, 500);
        ArcBullet* shot = UntilLaunched();
        ASSERT_NE(shot, nullptr);
        const engine::Vector3 end = shot->to;
        EXPECT_NEAR((end - engine::Vector3(-1, 0, 3)).magnitude(), 0, 0.01f)
            << "aimed where the target stood";
        target->ownTransform().SetPosition({-1, 0, 6});  // it walks off while the shot flies
        Landing landing;
        shot->onRecycle().Add({&landing, &Landing::Landed});
        StepSeconds(0.2);
        ASSERT_EQ(landing.landings, 1);
        const int atk = shooter->battleUnitData().atk;
        EXPECT_EQ(target->battleUnitData().hp, c.movedTargetHit ? 500 - atk : 500);
        EXPECT_EQ(bystander->battleUnitData().hp, c.bystanderHit ? 500 - atk : 500);
        EXPECT_EQ(away->battleUnitData().hp, 500);
        engine::DestroyImmediate(&field->gameObject());
        engine::DestroyImmediate(&driver->gameObject());
        Store().RemoveAllFightSoldiers();
    }
}

}  // namespace
