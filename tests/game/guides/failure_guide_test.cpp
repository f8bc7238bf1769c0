// The advice after a lost level: which pieces the failure guide chooses, and the level-end dialog's
// cells filled with them in the whole game.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/config/progression/level_manager.h"
#include "game/guides/fail_guide_cell.h"
#include "game/guides/failure_guide_manager.h"
#include "game/ui/dialogs/game_end_dialog.h"
#include "game/ui/flow_navigation.h"
#include "tests/game/guides/guides_fixture.h"

namespace {

using Guides::FailureGuideManager;
using Guides::FailureGuideModel;
using Guides::FailureGuideType;

// The helpers reduce a test to three steps: put the player at a chapter and level, ask the guide
// for models, and compare only their types in order.
class FailureGuideTest : public mf::test::GuidesTest {
protected:
    // A level of `chapter`, `into` it (0 is its first).
    static int LevelOf(int chapter, int into = 0) {
        // `into` counts from 0, so LevelOf(3) is the first level of chapter 3 and LevelOf(3, 2)
        // its third.
        return LevelManager::CalculateFirstLevelByChapter(chapter) + into;
    }
    // Chapter and level change in one save transaction. A failed ASSERT_TRUE returns from this
    // helper only; the calling test is marked failed but runs on.
    static void MoveTo(int chapter, int level) {
        ASSERT_TRUE(Db::SaveTransaction::Run("test progress", [&] {
            Player().MoveChapterTo(chapter);
            Player().MoveLevelTo(level);
        }));
    }
    static std::vector<FailureGuideType> Types(const std::vector<FailureGuideModel>& models) {
        std::vector<FailureGuideType> types;
        for (const FailureGuideModel& m : models)
            types.push_back(m.type);
        return types;
    }
};

TEST_F(FailureGuideTest, TheFirstChapterAlwaysAdvisesEnhancingFirst) {
    using T = FailureGuideType;
    // `cells` is the number of pieces asked for, `advice` the types expected back in order, and
    // `firstChapterRule` the value IsGuideEnable must have afterwards.
    struct Case {
        int chapter, level, cells;
        std::vector<T> advice;
        bool firstChapterRule;
    };
    const Case cases[] = {
        {1, 1, 2, {T::UpgradeHeroes, T::AdjustFormation}, true},
        // The first chapter gives the whole list back; the dialog takes its first pieces.
        {1, 4, 1, {T::UpgradeHeroes, T::AdjustFormation}, true},
        {3, LevelOf(3), 2, {T::UpgradeHeroes, T::AdjustFormation}, false},
        {3, LevelOf(3, 2), 0, {}, false},
    };
    StartGame();
    FailureGuideManager* guide = FailureGuideManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter) + ", " + std::to_string(c.cells) + " cells");
        MoveTo(c.chapter, c.level);
        // The loop uses one guide instance, so the flag is cleared for each row; otherwise a true
        // left by the chapter 1 rows could reach the chapter 3 rows, which expect false.
        guide->IsGuideEnable = false;
        EXPECT_EQ(Types(guide->GetGuideModels(c.cells)), c.advice);
        EXPECT_EQ(guide->IsGuideEnable, c.firstChapterRule);
    }
    EXPECT_EQ(guide->configModels[0].detailText, "Enhance your soldiers.");
    EXPECT_EQ(guide->configModels[1].detailText, "Adjust your formation.");

    // Without the first piece the rule puts it in place of the last.
    MoveTo(1, 2);
    // TryShowGuide edits the list it is given. Two formation pieces go in, and the last is
    // overwritten, so {AdjustFormation, AdjustFormation} comes out as {AdjustFormation,
    // UpgradeHeroes}.
    std::vector<FailureGuideModel> without{guide->configModels[1], guide->configModels[1]};
    EXPECT_TRUE(guide->TryShowGuide(without));
    EXPECT_EQ(Types(without), (std::vector<T>{T::AdjustFormation, T::UpgradeHeroes}));
}

TEST_F(FailureGuideTest, OneCellFromTheSecondChapterOnIsEitherPieceByChance) {
    StartGame();
    MoveTo(3, LevelOf(3, 1));
    // The fixed seed makes the 400 draws repeatable, so the count checked below doesn't vary from
    // run to run.
    engine::Random::InitState(7);
    std::map<FailureGuideType, int> seen;
    for (int i = 0; i < 400; ++i) {
        const std::vector<FailureGuideModel> one = FailureGuideManager::Instance()->GetGuideModels(1);
        // Fatal, because one[0] on an empty list would be undefined.
        ASSERT_EQ(one.size(), 1u);
        ++seen[one[0].type];
    }
    // Checked before the next line, whose operator[] would add a missing type to the map and make
    // the size 2 by itself.
    EXPECT_EQ(seen.size(), 2u);
    // An even chance gives 200 of 400 with a standard deviation of 10, so the accepted 160 to 240
    // is four deviations each way.
    EXPECT_NEAR(seen[FailureGuideType::UpgradeHeroes], 200, 40);
    EXPECT_FALSE(FailureGuideManager::Instance()->IsGuideEnable);
}

TEST_F(FailureGuideTest, RecordingTheStepStoresTheFlagOnlyAfterTheFirstChapterRule) {
    StartGame();
    FailureGuideManager* guide = FailureGuideManager::Instance();
    // No models have been asked for in this test yet, so there is nothing to record and the key
    // must stay unset.
    guide->RecordGuideStatus();
    EXPECT_EQ(Shown().count(Guides::GuideKeys::FailGuide), 0u);
    MoveTo(1, 2);
    // Asking for models in chapter 1 turns IsGuideEnable on; the record that follows stores the
    // key and turns it off again.
    guide->GetGuideModels(2);
    guide->RecordGuideStatus();
    EXPECT_FALSE(guide->IsGuideEnable);
    RestartGame();
    EXPECT_EQ(Shown().count(Guides::GuideKeys::FailGuide), 1u) << "stored and flushed";
}

TEST_F(FailureGuideTest, TheLossDialogShowsTheAdviceAndATappedCellGoesHome) {
    struct Case {
        int chapter, level;
        std::vector<std::string> texts;
        std::vector<std::string> icons;
    };
    const Case cases[] = {
        {1, 2, {"Enhance your soldiers.", "Adjust your formation."}, {"IconUpgrade", "IconExchange"}},
        {3,
         LevelOf(3),
         {"Enhance your soldiers.", "Adjust your formation."},
         {"IconUpgrade", "IconExchange"}},
    };
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter));
        MoveTo(c.chapter, c.level);
        // The restart comes after the move, so the battle begins from the saved chapter and level.
        RestartGame();
        FlowNavigation::RequestGame();
        for (int i = 0; i < 300 && Controller()->gameState != GameState::Play; ++i)
            Step();
        ASSERT_EQ(Controller()->gameState, GameState::Play);
        // The loss is raised directly on the field, so no battle has to be played out.
        Field()->onFailure.Invoke();
        auto* end = dynamic_cast<Dialogs::GameEndDialog*>(
            Dialogs::Dialog::GetShowingDialog(Dialogs::GameEndDialog::Name));
        ASSERT_TRUE(end);
        StepSeconds(1);
        const auto& cells = end->gameEndFail->failGuideCells;
        // Fatal, because the loop below uses the same index for the cells and the expected texts
        // and icons.
        ASSERT_EQ(cells.size(), c.texts.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            ASSERT_TRUE(cells[i]->activeInHierarchy());
            auto* cell = cells[i]->GetComponent<Guides::FailGuideCell>();
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->guideContext->text, c.texts[i]);
            EXPECT_EQ(cell->icon->sprite()->name(), c.icons[i]);
        }
        EXPECT_FALSE(end->gameEndFail->defaultAdvice->activeSelf());

        // The Ref turns false once the dialog is destroyed, which the raw pointer `end` could not
        // show.
        engine::Ref<Dialogs::GameEndDialog> alive = end;
        Tap("Cell1");
        Step();
        EXPECT_FALSE(alive) << "the advice leaves the dialog";
        EXPECT_TRUE(SceneNavigation::Instance()->homePanel->activeSelf());
    }

    // A cell without an action takes the tap and does nothing.
    Guides::FailGuideCell* cell = engine::GameObject::Create("Cell")->AddComponent<Guides::FailGuideCell>();
    cell->Setup(FailureGuideManager::Instance()->configModels[0], {});
    // No expectation follows; the check is that the call returns with an empty action.
    cell->OnClickEvent();
}

}  // namespace
