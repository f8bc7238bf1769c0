#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/math/rect.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/config/db/database_helper.h"
#include "game/battle/figure_pose.h"
#include "game/battle/main_animator.h"
#include "game/battle/soldier_status_bar.h"
#include "game/battle/status_slider.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

using UnitAction::UnitActionType;

// Counts the deaths a unit reports.
struct DeathCounter {
    int deaths = 0;
    // Negative until the first death, so it cannot be taken for a real moment.
    double lastAt = -1;
    void OnDie(BattleSoldier&) {
        ++deaths;
        lastAt = engine::Time::timeAsDouble();
    }
};

class BattleUnitsTest : public mf::test::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The base set-up has to come first, because the map's prefab is found only once the
        // battle content is registered.
        field = MakeMap(1);
        ASSERT_NE(field, nullptr);
    }
    StatusSlider& Bar(BattleSoldier& unit) { return *unit.soldierStatusBar->hpBar; }
    bool BarShown(BattleSoldier& unit) { return Bar(unit).gameObject().activeSelf(); }

    Game::Battle::Battlefield* field = nullptr;
};

TEST_F(BattleUnitsTest, AHitTakesAtMostWhatIsLeftAndStartsTheDeathOnce) {
    BattleSoldier* grunt = StandingEnemy(field, 1, {0, 0, 9}, 100);
    DeathCounter counter;
    grunt->onDie().Add({&counter, &DeathCounter::OnDie});
    // 30 hit points left of a bar of 100: a hit of 50 takes 30 off the bar, not 50.
    grunt->battleUnitData().hp = 30;
    const double hitAt = engine::Time::timeAsDouble();
    // Writing the hit points directly does not touch the bar, which still stands at 100. The
    // result of 70 therefore shows that the bar falls by the damage really taken, min(50, 30) =
    // 30.
    grunt->Defence({50});
    EXPECT_EQ(grunt->battleUnitData().hp, 0);
    EXPECT_FLOAT_EQ(Bar(*grunt).currentValue, 70);
    EXPECT_EQ(ActionOf(*grunt), UnitActionType::Die);
    EXPECT_EQ(counter.deaths, 0) << "the death is over only when its animation says so";

    // A second hit while the unit is dying changes nothing, and does not start the death again.
    StepSeconds(0.3);
    grunt->Defence({50});
    EXPECT_EQ(grunt->battleUnitData().hp, 0);
    EXPECT_FLOAT_EQ(Bar(*grunt).currentValue, 70);
    // Long enough for a restarted death to report as well: begun again at 0.3 s, it would end at
    // about 1.0 s, and 1.8 s have passed after this step.
    StepSeconds(1.5);
    EXPECT_EQ(counter.deaths, 1);
    // The land family's "Die" clip reports at 0.7 s; a restarted death would report 0.3 s later.
    EXPECT_NEAR(counter.lastAt - hitAt, 0.7, 0.05);
    EXPECT_TRUE(Logged("hp -> 0"));
}

TEST_F(BattleUnitsTest, SetupDropsTheListenersOfThePreviousUse) {
    BattleSoldier* grunt = StandingEnemy(field, 1, {0, 0, 9});
    DeathCounter old, fresh;
    grunt->onDie().Add({&old, &DeathCounter::OnDie});
    // A second Setup with the same data is what a reused unit goes through. Without the reset, the
    // first listener would be told of a death that belongs to the new use.
    grunt->Setup(grunt->battleUnitData(), field, SoldierType::Escaper);
    grunt->onDie().Add({&fresh, &DeathCounter::OnDie});
    // The hit has to be larger than the unit's hit points, since the test waits for its death.
    grunt->Defence({1000});
    StepSeconds(1.5);
    EXPECT_EQ(old.deaths, 0);
    EXPECT_EQ(fresh.deaths, 1);
}

TEST_F(BattleUnitsTest, AFigureIsPosedAgainWhenItsClipItsTimeOrItsSideChanges) {
    BattleSoldier* brute = StandingEnemy(field, 3, {0, 0, 9});
    FigurePose* pose = brute->GetComponent<FigurePose>();
    ASSERT_NE(pose, nullptr);
    engine::Transform& figure = *pose->figure;
    engine::SpriteRenderer& sprite = *pose->renderer;
    // One frame goes by first, so the position read next comes from a pose and not from the
    // untouched prefab.
    Step();
    // The clip's time moves: the idle bob moves the figure.
    const engine::Vector3 before = figure.localPosition();
    Step(10);
    EXPECT_NE(figure.localPosition(), before);
    // With the clock stopped only a turn is left to pose: the figure mirrors when the unit faces left.
    engine::Time::SetTimeScale(0);
    Step();
    const engine::Vector3 still = figure.localPosition();
    EXPECT_FALSE(sprite.flipX);
    brute->ownTransform().SetLocalRotation(engine::Quaternion::LookRotation({-1, 0, 0}));
    Step();
    EXPECT_TRUE(sprite.flipX);
    // The turn must show in the flip alone; a figure that also shifted sideways would fail here.
    EXPECT_EQ(figure.localPosition(), still);
    // The clip changes at a standstill: it dies, sinking as its pose says from the first frame.
    engine::Time::SetTimeScale(1);
    brute->Die();
    Step();
    // The expected pose is worked out from the time the animator itself reports, so the check does
    // not depend on the clip's length or on the size of a frame.
    const FigurePose::Pose dying =
        pose->Evaluate(FigurePose::Clip::Die, brute->mainAnimator->animator->currentNormalizedTime());
    EXPECT_EQ(figure.localPosition(), pose->restPosition + dying.offset);
}

// The poses are made from one array of figures that a leaving figure leaves with the last one moved into
// its place: every figure still there, and one coming back, is posed from its own animator.
TEST_F(BattleUnitsTest, EveryFigureIsPosedFromItsOwnClipWhileOthersLeaveAndComeBack) {
    BattleSoldier* units[] = {StandingEnemy(field, 1, {0, 0, 9}), StandingEnemy(field, 3, {1, 0, 9}),
                              StandingEnemy(field, 1, {2, 0, 9})};
    auto posedAsItsClipSays = [](BattleSoldier& unit) {
        const FigurePose& pose = *unit.GetComponent<FigurePose>();
        const engine::Animator& animator = *unit.mainAnimator->animator;
        const FigurePose::Pose p = pose.Evaluate(
            FigurePose::ClipOf(animator.GetCurrentAnimatorStateInfo().name), animator.currentNormalizedTime());
        return pose.figure->localPosition() == pose.restPosition + p.offset;
    };
    Step(7);
    units[0]->gameObject().SetActive(false);
    Step(5);
    EXPECT_TRUE(posedAsItsClipSays(*units[1]));
    EXPECT_TRUE(posedAsItsClipSays(*units[2]));
    // The one moved into the leaver's place leaves too, and is not posed while away.
    units[2]->gameObject().SetActive(false);
    const engine::Vector3 away = units[2]->GetComponent<FigurePose>()->figure->localPosition();
    Step(4);
    EXPECT_EQ(units[2]->GetComponent<FigurePose>()->figure->localPosition(), away);
    EXPECT_TRUE(posedAsItsClipSays(*units[1]));
    units[0]->gameObject().SetActive(true);
    units[2]->gameObject().SetActive(true);
    EXPECT_TRUE(posedAsItsClipSays(*units[0])) << "posed as soon as it is back";
    Step(3);
    for (BattleSoldier* unit : units) EXPECT_TRUE(posedAsItsClipSays(*unit)) << unit->name();
}

TEST_F(BattleUnitsTest, TheBarShowsOnEveryHitAndHidesTwoAndAHalfSecondsAfterTheLast) {
    // With 1000 hit points the unit outlives both hits of 10, and the bar ends at 1000 - 20 = 980.
    BattleSoldier* brute = StandingEnemy(field, 3, {0, 0, 9}, 1000);
    EXPECT_FALSE(BarShown(*brute)) << "hidden when set up";
    const double start = engine::Time::timeAsDouble();
    brute->Defence({10});
    // Times count from the first hit. The second falls at 2.0 s and starts the wait anew, so the
    // bar goes at 2.0 + 2.5 = 4.5 s, between the last two rows.
    struct Moment {
        double at;
        bool hitThen;
        bool shown;
    } timeline[] = {
        {1.0, false, true},  {2.0, true, true},   // a second hit 2 s after the first
        {2.6, false, true},  {4.4, false, true},  // the first hit's 2.5 s are over; the second's are not
        {4.6, false, false},
    };
    for (const Moment& m : timeline) {
        // Steps to a moment on the clock and not by the gap between rows, so rounding to whole
        // frames does not add up along the table.
        StepSeconds(start + m.at - engine::Time::timeAsDouble());
        if (m.hitThen) brute->Defence({10});
        EXPECT_EQ(BarShown(*brute), m.shown) << "at " << m.at << " s";
    }
    EXPECT_FLOAT_EQ(Bar(*brute).currentValue, 980);
}

TEST_F(BattleUnitsTest, TheFillShrinksTowardsItsLeftEndAndTheTrailFollowsOverOneAndAHalfSeconds) {
    BattleSoldier* brute = StandingEnemy(field, 3, {0, 0, 9}, 100);
    StatusSlider& bar = Bar(*brute);
    // The width of the full fill; the sizes and shifts below are fractions of it.
    const float full = bar.originSize.x;
    ASSERT_GT(full, 0);
    brute->Defence({50});
    EXPECT_FLOAT_EQ(bar.spriteRenderer->size().x, full * 0.5f);
    // The fill is placed by its centre, so halving its width alone would pull in both ends. Moving
    // the centre left by a quarter of the full width keeps the left end where it was: -0.25 - 0.25
    // = -0.5.
    EXPECT_FLOAT_EQ(bar.spriteRenderer->transform().localPosition().x, -0.25f * full);
    EXPECT_FLOAT_EQ(bar.deepValue(), 100) << "the trail starts where the fill was";
    // Out-quad follows 1 - (1 - t)², so t = 0.75 / 1.5 = 0.5 gives 0.75, and the trail should
    // stand near 100 - 37.5 = 62.5. The tolerance leaves room for the length of a frame.
    StepSeconds(0.75);
    // Half the time with the default ease (out-quad) is three quarters of the way.
    EXPECT_NEAR(bar.deepValue(), 100 - 50 * 0.75f, 1.5f);
    // Makes 1.55 s in all, just past the end of the trail's movement.
    StepSeconds(0.8);
    EXPECT_FLOAT_EQ(bar.deepValue(), 50);

    // An empty bar has no width, and its centre lies on the left end itself.
    bar.UpdateSliderValue(0);
    EXPECT_FLOAT_EQ(bar.spriteRenderer->size().x, 0);
    EXPECT_FLOAT_EQ(bar.spriteRenderer->transform().localPosition().x, -0.5f * full);
}

TEST_F(BattleUnitsTest, AHitEnemysBarShowsOverItsFigureWideEnoughToReadOnAPhoneSizedWindow) {
    // The map's camera on a 540 × 960 window, as the game opens; an enemy near the gate, where units look
    // smallest.
    engine::Screen::SetResolution(540, 960);
    const engine::Camera& cam = *cameras->mainCamera;
    auto screenBounds = [&](const engine::SpriteRenderer& r) {
        const engine::SpriteQuad q = r.BuildQuad(&cam);
        // The limits start out inverted, so the first corner replaces all four and the box then
        // grows around the others, in screen pixels.
        float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
        for (const engine::Vector3& p : q.positions) {
            const engine::Vector3 s = cam.WorldToScreenPoint(p);
            xMin = std::min(xMin, s.x), xMax = std::max(xMax, s.x);
            yMin = std::min(yMin, s.y), yMax = std::max(yMax, s.y);
        }
        return engine::Rect(xMin, yMin, xMax - xMin, yMax - yMin);
    };
    for (const Enemy& kind : DatabaseHelper::Instance()->Enemies()) {
        SCOPED_TRACE(kind.Name);
        // Enough hit points for any kind to survive the hit of 10, since a dying figure would be
        // measured in another pose.
        BattleSoldier* unit = StandingEnemy(field, kind.Id, {0, 0, 8}, 1000);
        unit->Defence({10});
        Step();
        ASSERT_TRUE(BarShown(*unit));
        // The background is measured and not the fill, because the fill gets narrower with every
        // hit.
        const engine::Rect bar = screenBounds(*Bar(*unit).bgSpriteRenderer);
        const engine::Rect figure =
            screenBounds(*unit->transform().Find("Figure")->gameObject().GetComponent<engine::SpriteRenderer>());
        // Screen y grows upwards, so yMin is the lower edge. For a figure 100 pixels tall with its
        // top at 500, the bar's lower edge has to lie between 499 and 520.
        EXPECT_GE(bar.yMin(), figure.yMax() - 1) << "the bar stands over the figure's head, not on its face";
        EXPECT_LE(bar.yMin(), figure.yMax() + 0.2f * figure.height) << "and close over it";
        EXPECT_NEAR(bar.center().x, figure.center().x, 1);
        EXPECT_GE(bar.width, 20) << "pixels: a bar to read at a glance";
        EXPECT_GE(bar.height, 4);
        // The unit leaves the field before it goes back to the loader, so the field does not go on
        // using a recycled unit, and the next kind is measured alone.
        field->KillEnemy(unit);
        BattleSoldierLoader::Instance()->RecycleBattleSolider(unit);
    }
}

// A bare figure with an animator of one attack clip.
class MainAnimatorTest : public mf::test::EngineTest {
protected:
    MainAnimator* Make(float attackLength, float eventAt) {
        engine::AnimatorControllerData data;
        data.name = "test";
        engine::AnimationClip idle{"Idle", 1, true, {}};
        engine::AnimationClip attack{
            "Attack", attackLength, false, {MainAnimator::CreateAnimationEvent("Attack", eventAt)}};
        data.clips = {idle, attack};
        // There are states for idling and attacking only. The test of a missing clip relies on
        // there being none for dying.
        data.states = {{"Idle", "Idle", 1}, {"Attack", "Attack", 1}};
        data.transitions = {{"", "Attack", "Attack", false, 1, true}, {"Attack", "Idle", "", true, 1, true}};
        std::string error;
        auto controller = engine::AnimatorController::Create(data, error);
        // A fatal assertion cannot be used here, because it returns without a value and this
        // function has to return a pointer.
        EXPECT_TRUE(controller) << error;
        engine::GameObject* o = engine::GameObject::Create("Figure");
        auto* animator = o->AddComponent<engine::Animator>();
        animator->SetController(controller);
        auto* main = o->AddComponent<MainAnimator>();
        main->animator = animator;
        return main;
    }
    struct Calls {
        int attacks = 0, deaths = 0;
        double attackAt = -1;
        void Attack() {
            ++attacks;
            attackAt = engine::Time::timeAsDouble();
        }
        void Die() { ++deaths; }
    };
};

TEST_F(MainAnimatorTest, AClipLongerThanTheIntervalIsSpedUpToFitIt) {
    struct Case {
        // The speed is clip / limit when the clip is longer, so 1.0 in 0.5 gives 2. A shorter or
        // equally long clip keeps speed 1 and is not stretched, and a limit of -1 means there is
        // none.
        float clip, limit, speed;
    } cases[] = {{1.0f, 0.5f, 2}, {0.4f, 0.5f, 1}, {1.0f, -1, 1}, {0.5f, 0.5f, 1}};
    for (const Case& c : cases) {
        MainAnimator* main = Make(c.clip, c.clip / 2);
        Calls calls;
        main->onAttack = {&calls, &Calls::Attack};
        const double start = engine::Time::timeAsDouble();
        // The first attack is sped up like every later one.
        main->TranslateAnimation(MainAnimator::Attack, c.limit);
        EXPECT_FLOAT_EQ(main->animator->speed, c.speed) << c.clip << " in " << c.limit;
        // The clip's length at normal speed is enough in every case, as the event lies halfway. At
        // speed 2 the clip has ended well before, so a count of 1 also shows that the blow is not
        // repeated.
        StepSeconds(c.clip);
        EXPECT_EQ(calls.attacks, 1);
        // The hit comes at the clip's event, at the clip's speed.
        EXPECT_NEAR(calls.attackAt - start, c.clip / 2 / c.speed, 1.0 / 60 + 1e-6)
            << c.clip << " in " << c.limit;
        // The callback points at the local counter, so the animator has to go before the counter
        // does at the end of this pass.
        engine::DestroyImmediate(&main->gameObject());
    }
}

TEST_F(MainAnimatorTest, AUnitWithoutTheClipGetsItsCallbackAtOnce) {
    MainAnimator* main = Make(1, 0.5f);
    Calls calls;
    main->onDie = {&calls, &Calls::Die};
    // No frame is stepped afterwards, so the callback must come from inside this call. Otherwise a
    // unit lacking the clip would wait for an event that never arrives.
    main->TranslateAnimation(MainAnimator::Die);
    EXPECT_EQ(calls.deaths, 1) << "no \"Die\" clip: the death completes in the same call";
    EXPECT_EQ(main->lastTrigger, "Die");
}

TEST(FigurePoseTest, ClipsPoseTheFigure) {
    FigurePose pose;
    // The peak is set here as a share of the clip, so the row for "Attack" at 0.6 meets it
    // exactly.
    pose.attackPeak = 0.6f;
    // The time t is counted in clip lengths: 1 is the end of the first pass and 1.5 the middle of
    // the second.
    struct Case {
        const char* state;
        float t;
        float y, z, alpha;
    } cases[] = {
        {"Idle", 0, 0, 0, 1},
        {"Idle", 0.5f, pose.bobHeight, 0, 1},
        {"Attack", 0.6f, 0, pose.lungeDistance, 1},  // the lunge peaks at the blow
        {"Attack", 1, 0, 0, 1},
        {"Die", 0.5f, -0.075f, 0, 1},
        {"Die", 1, -0.15f, 0, 0},  // gone by the end of the clip
        {"Victory", 0.5f, pose.hopHeight, 0, 1},
        {"Victory", 1.5f, pose.hopHeight, 0, 1},  // looping: the second pass hops again
        {"Unknown", 0.3f, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // A dying figure sinks evenly, 0.075 at half time and 0.15 at the end, yet is still opaque
        // halfway. A state the poses do not know leaves the figure at rest and fully visible.
        const FigurePose::Pose p = pose.Evaluate(c.state, c.t);
        EXPECT_NEAR(p.offset.y, c.y, 0.003f) << c.state << " " << c.t;
        EXPECT_NEAR(p.offset.z, c.z, 0.003f) << c.state << " " << c.t;
        EXPECT_NEAR(p.alpha, c.alpha, 1e-5f) << c.state << " " << c.t;
    }
}

}  // namespace
