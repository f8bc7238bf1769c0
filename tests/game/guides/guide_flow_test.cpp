// The first-play guides in the whole game: which guide each home screen offers, what tapping through a
// guide does, and that a player is never held by one.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "game/board/soldier_place_holder.h"
#include "game/config/progression/level_manager.h"
#include "game/core/camera_controller.h"
#include "game/guides/guide_manager.h"
#include "game/ui/flow_navigation.h"
#include "game/ui/screen/game_ui.h"
#include "game/ui/screen/idle_trigger.h"
#include "game/ui/widgets/animated_button.h"
#include "tests/game/guides/guides_fixture.h"

namespace {

using Dialogs::Dialog;
using Guides::GuideKeys;

class GuideFlowTest : public mf::test::GuidesTest {
protected:
    // The player's first start: three soldiers (kinds 1, 1, 21), level 1.
    static inline const Board kFirstStart{{0, 1}, {1, 1}, {2, 21}};
    // The three kind-1 soldiers the merge guide needs, with the second and third on 1 and 4.
    static inline const Board kThreeOfKindOne{{0, 1}, {1, 1}, {2, 21}, {4, 1}};
    // One of each kind: nothing to merge.
    static inline const Board kNoPairMerges{{0, 1}, {2, 21}};

    // Looked up on each call, since a restart of the game may replace the buttons.
    static AnimatedButton* PlayButton() { return Controller()->gameUi->playButton.get(); }
    static AnimatedButton* RecruitButton() { return Controller()->gameUi->recruitEntry.get(); }

    // The target as it is when no guide holds it: no canvas of its own, the layout's click switched on.
    static void ExpectGivenBack(AnimatedButton* button) {
        SCOPED_TRACE(button->gameObject().name());
        // Each caller lets at least one frame pass after the tap that closes the guide before it
        // checks this.
        EXPECT_EQ(button->GetComponent<engine::Canvas>(), nullptr);
        // Fatal, because the next line reads the state of listener 0.
        ASSERT_EQ(button->onClick().GetPersistentEventCount(), 1);
        EXPECT_TRUE(button->onClick().GetPersistentListenerState(0));
        // The persistent listener is the layout's own; this count covers those added at run time,
        // so 0 means the guide has taken its own off.
        EXPECT_EQ(button->onClick().GetListenerCount(), 0);
        EXPECT_EQ(button->transform().Find("GuideHand"), nullptr);
        EXPECT_EQ(button->transform().Find("GuideText"), nullptr);
    }

    // Board cells stand in the main camera's world and guides in the interface's, so the position
    // is converted before the two can be compared. The depth is set to 0 because the tests expect
    // a distance of exactly 0 from the guide's points.
    static engine::Vector3 CellOnInterface(int position) {
        const engine::Vector3 at = CameraController::Instance()->MainToInterfaceWorld(
            Field()->FindPlaceHolder(position)->transform().position());
        return {at.x, at.y, 0};
    }
};

TEST_F(GuideFlowTest, EachHomeScreenOffersTheOneGuideThatApplies) {
    struct Case {
        const char* name;
        int level;
        bool byJump;  // the developer's level jump instead of playing there
        std::set<std::string> shownBefore;
        Board board;
        const char* dialog;  // nullptr: no guide
        const char* target;  // the pointing guide's button
        const char* text;
        bool mirrored;
        std::set<std::string> shownAfter;
    };
    const std::string play = GuideKeys::FirstPlay, recruit = GuideKeys::FirstRecruit,
                      merge = GuideKeys::FirstMerge;
    const Case cases[] = {
        {"the very first home screen",
         1,
         false,
         {},
         kFirstStart,
         "CommonGuideDialog",
         "PlayButton",
         "",
         false,
         {play}},
        {"level 1 once the play guide was shown",
         1,
         false,
         {play},
         kFirstStart,
         nullptr,
         "",
         "",
         false,
         {play}},
        {"level 2, the first time",
         2,
         false,
         {play},
         kFirstStart,
         "CommonGuideDialog",
         "RecruitEntry",
         "Tap to get more soldiers",
         true,
         {play, recruit}},
        {"level 2 without the play guide yet: play comes first",
         2,
         false,
         {},
         kFirstStart,
         "CommonGuideDialog",
         "PlayButton",
         "",
         false,
         {play}},
        {"level 2 once guided",
         2,
         false,
         {play, recruit},
         kFirstStart,
         nullptr,
         "",
         "",
         false,
         {play, recruit}},
        {"level 3 with kind 1 on 0, 1 and 4",
         3,
         false,
         {play, recruit},
         kThreeOfKindOne,
         "DragGuideDialog",
         "",
         "",
         false,
         {play, recruit, merge}},
        {"level 3 with no two stacks that merge: used up unseen",
         3,
         false,
         {play, recruit},
         kNoPairMerges,
         nullptr,
         "",
         "",
         false,
         {play, recruit, merge}},
        {"level 3 once offered",
         3,
         false,
         {play, recruit, merge},
         kThreeOfKindOne,
         nullptr,
         "",
         "",
         false,
         {play, recruit, merge}},
        {"level 3 by the level jump",
         3,
         true,
         {play},
         kThreeOfKindOne,
         "DragGuideDialog",
         "",
         "",
         false,
         {play, merge}},
        {"level 4, never guided: the recruit guide needs level 2",
         4,
         false,
         {play},
         kThreeOfKindOne,
         nullptr,
         "",
         "",
         false,
         {play}},
    };
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.byJump) {
            ASSERT_TRUE(Db::SaveTransaction::Run("test level", [] { Player().MoveLevelTo(1); }));
            ASSERT_TRUE(Db::SaveTransaction::Run(
                "level jump", [&] { LevelManager::Instance()->JumpLevelAndGetAllRewards(c.level, 0); }));
            StartOn(c.level, c.shownBefore, c.board);
        } else {
            StartOn(c.level, c.shownBefore, c.board);
        }
        ASSERT_EQ(LevelManager::Instance()->CurrentLevel(), c.level);
        std::vector<std::string> open;
        for (const auto& d : Dialog::dialogs())
            if (d && d->gameObject().name().find("GuideDialog") != std::string::npos)
                open.push_back(d->gameObject().name());
        EXPECT_EQ(open.size(), c.dialog ? 1u : 0u) << "at most one guide per home screen";
        if (c.dialog) {
            ASSERT_TRUE(Dialog::CheckDialogShowing(c.dialog));
        }
        if (Guides::CommonGuideDialog* guide = PointingGuide()) {
            EXPECT_EQ(TargetOf(guide), c.target);
            EXPECT_EQ(guide->dialogContext.GuideText, c.text);
            EXPECT_EQ(guide->textGuide->gameObject().activeSelf(), std::string(c.text) != "");
            EXPECT_EQ(guide->hand->transform().parent(), guide->dialogContext.GuideTrs.get())
                << "the hand on the target";
            EXPECT_FLOAT_EQ(guide->hand->transform().localEulerAngles().y, c.mirrored ? 180.0f : 0.0f);
        }
        if (Guides::DragGuideDialog* drag = DragGuide()) {
            EXPECT_EQ(engine::Vector3::Distance(drag->dialogContext.from, CellOnInterface(1)), 0.0f)
                << "from the second";
            EXPECT_EQ(engine::Vector3::Distance(drag->dialogContext.to, CellOnInterface(4)), 0.0f)
                << "to the third";
        }
        EXPECT_EQ(Shown(), c.shownAfter);
    }
}

TEST_F(GuideFlowTest, TappingThePlayGuideStartsTheLevelOnceAndGivesTheButtonBack) {
    StartGame();
    // No save is prepared here: the guide has to come up on the game's own first start.
    StepSeconds(OfferWait);
    Guides::CommonGuideDialog* guide = PointingGuide();
    ASSERT_TRUE(guide);
    ASSERT_EQ(TargetOf(guide), "PlayButton");
    // Lifted above the guide and its click taken over while the guide shows.
    auto* lifted = PlayButton()->GetComponent<engine::Canvas>();
    ASSERT_TRUE(lifted);
    EXPECT_TRUE(lifted->overrideSorting);
    // One above the guide's own 41, so the button draws over the dialog while the rest of the
    // screen stays beneath it.
    EXPECT_EQ(lifted->sortingOrder, 42);
    EXPECT_EQ(guide->GetComponent<engine::Canvas>()->sortingOrder, 41);
    EXPECT_FALSE(PlayButton()->onClick().GetPersistentListenerState(0));
    // Someone being shown what to do is not a home screen left alone: no idle battle under a guide.
    StepSeconds(IdleTrigger::IdleDelay + 1);
    EXPECT_EQ(Controller()->gameState, GameState::Stop);

    Tap("PlayButton");
    // Counted before another frame runs. The tap reaches the guide, which passes it on to the
    // button's own action; if both started the level there would be two dialogs.
    EXPECT_EQ(BattleDialogs(), 1) << "one level start per tap";
    EXPECT_FALSE(Dialog::CheckDialogShowing(Guides::CommonGuideDialog::Name));
    // The canvas the guide added is gone only after a frame, so the button is checked after this
    // step.
    Step();
    ExpectGivenBack(PlayButton());
    for (int i = 0; i < 300 && Controller()->gameState != GameState::Play; ++i)
        Step();
    EXPECT_EQ(Controller()->gameState, GameState::Play);
    EXPECT_EQ(BattleDialogs(), 0);

    FlowNavigation::RequestHome();
    StepSeconds(OfferWait);
    EXPECT_FALSE(Dialog::CheckDialogShowing("GuideDialog")) << "the play guide shows once";
}

TEST_F(GuideFlowTest, TheRecruitGuideRecruitsOnceThenPointsAtPlay) {
    StartGame();
    StartOn(2, {GuideKeys::FirstPlay}, kFirstStart);
    // TargetOf gives an empty string for a null guide, so a guide that never came fails here
    // instead of crashing.
    ASSERT_EQ(TargetOf(PointingGuide()), "RecruitEntry");
    // Coins and soldiers are read before the tap, so the checks below measure the change made by
    // this one recruit.
    const int coins = Coins();
    const std::size_t soldiers = Soldiers().collectedSoldiers.size();

    Tap("RecruitEntry");
    StepSeconds(1);  // the flight to the board
    EXPECT_EQ(Soldiers().collectedSoldiers.size(), soldiers + 1) << "exactly one recruit";
    EXPECT_EQ(Coins(), coins - 3);
    // kFirstStart fills positions 0 to 2, so the new soldier lands on 3, as kind 1 at level 1.
    EXPECT_EQ(At(3), std::make_pair(1, 1)) << "the fourth recruit is kind 1 again";
    // The next guide comes on the same home screen, without a restart, because the recruit has
    // been made.
    Guides::CommonGuideDialog* next = PointingGuide();
    ASSERT_TRUE(next);
    EXPECT_EQ(TargetOf(next), "PlayButton");
    EXPECT_EQ(next->dialogContext.GuideText, "");
    EXPECT_FLOAT_EQ(next->hand->transform().localEulerAngles().y, 0);
    EXPECT_EQ(Dialog::dialogs().size(), 1u) << "the recruit guide has gone from the stack";
    ExpectGivenBack(RecruitButton());

    Tap("PlayButton");
    EXPECT_EQ(BattleDialogs(), 1);
}

TEST_F(GuideFlowTest, TheDragGuidePressesMovesLiftsAndStartsOverUntilTouched) {
    StartGame();
    StartOn(3, {GuideKeys::FirstPlay, GuideKeys::FirstRecruit}, kThreeOfKindOne);
    Guides::DragGuideDialog* drag = DragGuide();
    ASSERT_TRUE(drag);
    // Raw pointers can't tell whether the guide still exists; this Ref turns false when it is
    // destroyed and is what the test asks from here on.
    engine::Ref<Guides::DragGuideDialog> alive = drag;
    // Copied, because the points are needed for the whole test while the guide that holds them
    // will close.
    const engine::Vector3 from = drag->dialogContext.from, to = drag->dialogContext.to;
    int downs = 0, ups = 0;
    // Hooked in after the guide has opened, so the counters see only the presses and lifts made
    // from now on.
    drag->dialogContext.onHandClickDown = [&] { ++downs; };
    drag->dialogContext.onHandClickUp = [&] { ++ups; };
    // Where the hand is over two rounds: at the start, at the end, and back at the start in one step.
    engine::Transform& hand = drag->tempContent->transform();
    bool reachedEnd = false, jumpedBack = false, pressedAtStart = false;
    engine::Vector3 last = hand.position();
    // 420 steps have to hold at least two rounds, since two presses and two lifts are required
    // below.
    for (int frame = 0; frame < 60 * 7; ++frame) {
        Step();
        const engine::Vector3 now = hand.position();
        if (engine::Vector3::Distance(now, to) < 0.01f) reachedEnd = true;
        // Being at the end in one step and at the start in the next rules out a hand that glides
        // back, which would pass through points in between.
        if (engine::Vector3::Distance(last, to) < 0.01f && engine::Vector3::Distance(now, from) < 0.01f)
            jumpedBack = true;
        // Before the first lift `ups` is still 0, so this can come true only in the first round,
        // with the hand pressed and not yet moved off.
        if (downs > 0 && ups == 0 && engine::Vector3::Distance(now, from) < 0.01f) pressedAtStart = true;
        last = now;
    }
    EXPECT_TRUE(pressedAtStart);
    EXPECT_TRUE(reachedEnd);
    EXPECT_TRUE(jumpedBack);
    EXPECT_GE(downs, 2) << "it starts over";
    EXPECT_GE(ups, 2);
    EXPECT_TRUE(alive) << "nothing but a touch closes it";

    // The player does what it shows: the press on the start closes the guide and the drag merges.
    ASSERT_TRUE(alive);
    // Waits, for at most 240 steps, until the hand is back on its start, so the player's press
    // comes where the hand is pointing. The loop reads through `alive`, hence the fatal check
    // before it.
    for (int i = 0;
         i < 240 && engine::Vector3::Distance(alive->tempContent->transform().position(), from) > 0.01f; ++i)
        Step();
    Drag(1, 4);
    EXPECT_FALSE(alive);
    // Two soldiers of kind 1 at level 1 become one at level 2 on the target cell, and the cell the
    // drag began from reads {0, 0}, empty.
    EXPECT_EQ(At(4), std::make_pair(1, 2));
    EXPECT_EQ(At(1), std::make_pair(0, 0));
}

// The guide shows a drag that merges, by the board's own rule, never one that exchanges: a level-1 stack
// is not dragged onto a level-2 one of the same kind.
TEST_F(GuideFlowTest, TheMergeGuideShowsAPairThatMergesNeverASwap) {
    struct Case {
        const char* name;
        LeveledBoard board;
        int from, to;  // -1: no guide, used up all the same
        std::pair<int, int> merged;
    };
    const Case cases[] = {
        {"kind 1 on 3 (level 1), 9 (level 1) and 10 (level 2)", {{3, {1, 1}}, {9, {1, 1}}, {10, {1, 2}}}, 3, 9, {1, 2}},
        {"two of kind 1 at level 2 behind a level-1 one", {{0, {1, 2}}, {4, {1, 1}}, {6, {1, 2}}}, 0, 6, {1, 3}},
        {"no pair of kind 1, but one of another kind", {{1, {1, 1}}, {2, {21, 1}}, {5, {1, 2}}, {7, {21, 1}}}, 2, 7, {21, 2}},
        {"a level-1 and a level-2 stack only", {{3, {1, 1}}, {10, {1, 2}}}, -1, -1, {}},
    };
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOn(3, {GuideKeys::FirstPlay, GuideKeys::FirstRecruit}, c.board);
        EXPECT_TRUE(Shown().count(GuideKeys::FirstMerge)) << "used up whether or not it showed";
        Guides::DragGuideDialog* drag = DragGuide();
        if (c.from < 0) {
            EXPECT_EQ(drag, nullptr);
            continue;
        }
        ASSERT_TRUE(drag);
        EXPECT_EQ(engine::Vector3::Distance(drag->dialogContext.from, CellOnInterface(c.from)), 0.0f);
        EXPECT_EQ(engine::Vector3::Distance(drag->dialogContext.to, CellOnInterface(c.to)), 0.0f);
        // Doing what it shows merges.
        Drag(c.from, c.to);
        EXPECT_EQ(At(c.to), c.merged);
        EXPECT_EQ(At(c.from), std::make_pair(0, 0));
    }
}

TEST_F(GuideFlowTest, AGuideOnABattlefieldPointPassesTheTapOnOnce) {
    StartGame();
    // Set before the offer is due, 0.6 s after the home screen is ready, so level 1 offers nothing
    // and the guide opened below is the only one.
    SetShown({GuideKeys::FirstPlay});
    StepSeconds(OfferWait);
    ASSERT_FALSE(Dialog::CheckDialogShowing("GuideDialog"));
    // The guide gets a pointer to this event, so it has to live until the guide has closed.
    engine::UIEvent<> onPoint;
    int taps = 0;
    onPoint.AddListener([&] { ++taps; });
    int closed = 0;
    // This form takes a position in the battlefield's world in place of a button. With no target
    // to lift, the guide puts its own content on that point and the hand under it.
    Guides::CommonGuideDialog* guide = Guides::CommonGuideDialog::ShowDialog(
        Field()->FindPlaceHolder(5)->transform().position(), &onPoint, "Here", [&] { ++closed; });
    ASSERT_TRUE(guide);
    Step();
    EXPECT_EQ(engine::Vector3::Distance(guide->tempContent->transform().position(), CellOnInterface(5)),
              0.0f);
    EXPECT_EQ(guide->hand->transform().parent(), &guide->tempContent->transform());
    EXPECT_TRUE(guide->textGuide->gameObject().activeInHierarchy());

    Tap("GuideTouch");
    // One tap must raise the passed event once and run the closing callback once; more than one of
    // either would mean the tap was handled twice.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Dialog::CheckDialogShowing(Guides::CommonGuideDialog::Name));
}

// A guide never holds the player: the board, the play button and the recruit button work as always while
// one shows, and leaving the home screen another way takes the guide away and gives its target back.
TEST_F(GuideFlowTest, NoGuideHoldsThePlayer) {
    struct Case {
        const char* name;
        int level;
        std::set<std::string> shownBefore;
        Board board;
        const char* guide;
        const char* otherButton;  // a button the guide does not point at
        // A function and not a button, because the table is built before StartOn restarts the
        // game; calling it later finds the button of the current screen. Null for the drag guide,
        // which lifts no button.
        AnimatedButton* (*target)();
    };
    const std::string play = GuideKeys::FirstPlay, recruit = GuideKeys::FirstRecruit;
    const Case cases[] = {
        {"the play guide", 1, {}, kFirstStart, "CommonGuideDialog", "RecruitEntry", &PlayButton},
        {"the recruit guide", 2, {play}, kFirstStart, "CommonGuideDialog", "PlayButton", &RecruitButton},
        {"the drag guide", 3, {play, recruit}, kThreeOfKindOne, "DragGuideDialog", "RecruitEntry", nullptr},
    };
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOn(c.level, c.shownBefore, c.board);
        ASSERT_TRUE(Dialog::CheckDialogShowing(c.guide));
        // The board under the guide: a move to an empty cell.
        Drag(2, 10);
        // Position 2 holds kind 21 on both boards and 10 is empty on both. Moving that soldier
        // leaves every kind 1 where it was, so the drag guide's two cells still hold what it
        // points at.
        EXPECT_EQ(At(10), std::make_pair(21, 1));
        // Skipped for the recruit guide, whose own target this button is; its other button, play,
        // is tapped below in every row.
        if (std::string(c.otherButton) == "RecruitEntry") {
            const std::size_t soldiers = Soldiers().collectedSoldiers.size();
            Tap("RecruitEntry");
            StepSeconds(1);
            EXPECT_EQ(Soldiers().collectedSoldiers.size(), soldiers + 1) << "recruiting under the guide";
            EXPECT_TRUE(Dialog::CheckDialogShowing(c.guide)) << "the guide waits for its own target";
        }
        // The battle, started without the guide: the guide goes and leaves its target as it was.
        Tap("PlayButton");
        // In the play guide's row this tap hits the guide's own target, in the other two a button
        // it doesn't point at. Either way exactly one battle dialog may open.
        EXPECT_EQ(BattleDialogs(), 1);
        Step(2);
        EXPECT_FALSE(Dialog::CheckDialogShowing("GuideDialog"));
        // The recruit button must be given back even though its guide was left without being
        // followed.
        if (c.target) ExpectGivenBack(c.target());
        for (int i = 0; i < 300 && Controller()->gameState != GameState::Play; ++i)
            Step();
        EXPECT_EQ(Controller()->gameState, GameState::Play);
    }
}

}  // namespace
