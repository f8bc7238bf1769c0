/*
 * Runs the dialogs that close a level and the ones around it (cards, tips, rating, battle opening)
 * in a stepped scene, and checks what they show, pay and call back. A test shows a dialog through
 * its static ShowDialog, fetches the live instance with OpenDialog, steps time until its animation
 * or closing is due, then reads its widgets. Collaborators outside the dialogs are replaced
 * through the service registry by small fakes: a flow that counts trips home, and guides and a
 * board arrival whose answers are lambdas. Coin totals come from the shared UserDataStore, so
 * tests compare against a value read beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_update.h"
#include "engine/ui/event_handlers.h"
#include "game/economy/coins/coin_collection_anim.h"
#include "game/state/user_data_store.h"
#include "game/ui/dialogs/battle_dialog.h"
#include "game/ui/dialogs/card_dialog.h"
#include "game/ui/dialogs/game_end_dialog.h"
#include "game/ui/dialogs/rate_us_dialog.h"
#include "game/ui/dialogs/tips_dialog.h"
#include "game/ui/dialogs/board_arrival.h"
#include "game/ui/interface_guides.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/widgets/animated_button.h"
#include "tests/game/state/recording_host.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

using namespace Dialogs;

// Holds the fakes as members because the tests read or change them after handing them to the
// registry: flow.home is compared after a dialog has asked to go home.
class LevelDialogsTest : public mf::test::UiTest {
protected:
    void SetUp() override {
        SetUpScene();
        // Provided after the scene is set up and before a test opens a dialog, so a request to go
        // home lands in the counter.
        services().Provide<FlowNavigation>(flow);
    }
    // The failure guide's advice, as `fill` answers it.
    void AdviseWith(std::function<int(const std::vector<engine::GameObject*>&, const std::function<void()>&)> fill) {
        // The answer is stored before the guides are provided, since FillFailureAdvice calls it
        // without a check and an empty std::function throws when called. A test that shows a lost
        // level with advice calls this first.
        guides.fill = std::move(fill);
        services().Provide<InterfaceGuides>(guides);
    }

    // Forwards the request for failure advice to the test's lambda and passes its return value
    // back as the number of cells filled. Offering a guide does nothing, so no guide from here can
    // cover the dialog under test.
    struct AdvisingGuides : InterfaceGuides {
        std::function<int(const std::vector<engine::GameObject*>&, const std::function<void()>&)> fill;
        void OfferGuide(GameUI&) override {}
        int FillFailureAdvice(const std::vector<engine::GameObject*>& cells, const std::function<void()>& onChosen) override {
            return fill(cells, onChosen);
        }
    };

    mf::test::CountingFlow flow;
    AdvisingGuides guides;
};

// The board's arrival, as `fly` answers it.
struct Arrival : BoardArrival {
    // Gets the soldier, the starting point and the landing callback. The test decides when, or
    // whether, the callback runs, which lets it separate the tap from the landing.
    std::function<bool(std::shared_ptr<SoldierData>, engine::Vector3, std::function<void()>)> fly;
    bool ToBoard(std::shared_ptr<SoldierData> soldier, engine::Vector3 from, std::function<void()> onLanded) override {
        return fly(std::move(soldier), from, std::move(onLanded));
    }
};

// The base reward is paid before the dialog exists, so the dialog may only display it. With 40
// coins, opening and flying leave the total at `paid`; the video then adds 2 × 40 = 80, three
// times the reward altogether.
TEST_F(LevelDialogsTest, WinShowsTheRewardFliesItAndTheVideoPaysTwiceMore) {
    UserDataStore::Instance()->AddCoins(40, VirtualEarnOrigin::CommonLevelFinish);  // paid by the game flow
    const int paid = UserDataStore::Instance()->Coins;
    GameEndDialog::ShowDialog(true, {RewardContent(1, 40)});
    auto* dialog = OpenDialog<GameEndDialog>(GameEndDialog::Name);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->winTran->activeSelf());
    EXPECT_FALSE(dialog->loseTran->activeSelf());
    std::vector<FinishRewardItem*> items;
    dialog->rewardContainer->gameObject().GetComponentsInChildren(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->rewardNumTxt->text, "+40");
    EXPECT_EQ(CoinsFlown(3), 15u);  // at most 15 coins, whatever the amount
    EXPECT_FLOAT_EQ(dialog->content->sizeDelta().y, GameEndDialog::ContentHeight);
    EXPECT_EQ(UserDataStore::Instance()->Coins, paid);  // the flight pays nothing

    dialog->OnVideoReward();
    EXPECT_EQ(UserDataStore::Instance()->Coins, paid + 80);
    EXPECT_EQ(flow.home, 1);
    // Closing takes effect on a later frame, so one step is needed before the dialog counts as
    // gone.
    Step();
    EXPECT_FALSE(Dialog::CheckDialogShowing(GameEndDialog::Name));
}

// A reward of 0 must leave no item in the container, no flying coins and no video button, while
// the advice still appears.
TEST_F(LevelDialogsTest, LossWithNothingPaidShowsAdviceAndNoCoins) {
    std::function<void()> choose;
    AdviseWith([&](const std::vector<engine::GameObject*>& cells, const std::function<void()>& onChosen) {
        // Keeps the dialog's own callback so the test can play the player's choice later, after
        // the layout checks.
        choose = onChosen;
        // Reports each cell it was given as filled, which is why both cells are expected to be
        // active below.
        return static_cast<int>(cells.size());
    });
    GameEndDialog::ShowDialog(false, {RewardContent(1, 0)});
    auto* dialog = OpenDialog<GameEndDialog>(GameEndDialog::Name);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->loseTran->activeSelf());
    EXPECT_FALSE(dialog->winContent->activeSelf());
    EXPECT_FALSE(dialog->videoButton->activeSelf());
    std::vector<FinishRewardItem*> items;
    dialog->rewardContainer->gameObject().GetComponentsInChildren(items);
    EXPECT_TRUE(items.empty());
    ASSERT_EQ(dialog->gameEndFail->failGuideCells.size(), 2u);
    for (auto& cell : dialog->gameEndFail->failGuideCells) EXPECT_TRUE(cell->activeSelf());
    EXPECT_EQ(CoinsFlown(1.5), 0u);

    dialog->OnVideoReward();  // nothing to multiply
    EXPECT_EQ(flow.home, 0);
    ASSERT_TRUE(choose);
    choose();  // taking advice closes the dialog and goes home
    EXPECT_EQ(flow.home, 1);
}

TEST_F(LevelDialogsTest, LossKeepsThePaidCoinsInSightAboveTheAdviceButtons) {
    AdviseWith([](const std::vector<engine::GameObject*>& cells, const std::function<void()>&) {
        return static_cast<int>(cells.size());
    });
    GameEndDialog::ShowDialog(false, {RewardContent(1, 14)});
    auto* dialog = OpenDialog<GameEndDialog>(GameEndDialog::Name);
    ASSERT_TRUE(dialog);
    StepSeconds(1);  // the panel has grown
    // Layout is brought up to date by hand so that the corners read next belong to the grown
    // panel.
    engine::CanvasUpdate::Run();
    struct Box {
        float left, bottom, right, top;
    };
    // Corners 0 and 2 are diagonal opposites. Taking the minimum and maximum of the two gives a
    // proper box even if an object is mirrored and its corners come in reverse.
    auto box = [](const engine::GameObject& object) {
        const auto c = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
        return Box{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                   std::max(c[0].y, c[2].y)};
    };
    std::vector<FinishRewardItem*> items;
    dialog->rewardContainer->gameObject().GetComponentsInChildren(items);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_TRUE(items[0]->gameObject().activeInHierarchy());
    const Box reward = box(items[0]->gameObject());
    const Box panel = box(dialog->content->gameObject());
    for (auto& cell : dialog->gameEndFail->failGuideCells) {
        ASSERT_TRUE(cell->activeInHierarchy());
        EXPECT_TRUE(cell->GetComponent<AnimatedButton>()) << "advice reads as the button it is";
        const Box b = box(*cell);
        // World y grows upwards, so a cell lies below the reward when its top is under the
        // reward's bottom. The panel check allows touching edges, this one does not.
        EXPECT_LT(b.top, reward.bottom) << cell->name() << " covers the reward";
        EXPECT_GE(b.bottom, panel.bottom) << cell->name() << " hangs out of the panel";
    }
    const Box first = box(*dialog->gameEndFail->failGuideCells[0]);
    const Box second = box(*dialog->gameEndFail->failGuideCells[1]);
    EXPECT_LT(first.right, second.left) << "the cells overlap each other";
}

// Three amounts cover both thresholds: 0 hides the whole item, 1 shows the icon without a number,
// 2 shows both.
TEST_F(LevelDialogsTest, RewardItemsShowTheNumberFromTwo) {
    struct Case {
        int amount;
        bool visible, number;
    };
    for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
        engine::GameObject* item = engine::Instantiate(*engine::Resources::LoadPrefab(FinishRewardItem::Template));
        auto* reward = item->GetComponent<FinishRewardItem>();
        reward->Setup(RewardContent(1, c.amount), nullptr);
        EXPECT_EQ(item->activeSelf(), c.visible) << c.amount;
        EXPECT_EQ(reward->rewardNumTxt->gameObject().activeSelf(), c.number) << c.amount;
        if (c.amount < 2) {
            // Without a number there is no text to leave room for, so the padding must be equal
            // above and below.
            EXPECT_EQ(reward->layoutGroup->padding.bottom, reward->layoutGroup->padding.top);
        }
    }
}

TEST_F(LevelDialogsTest, LevelEndClosesShowingDialogsButLeavesTips) {
    TipsDialog::ShowDialog("Grid is full!");
    GameEndDialog::ShowDialog(true, {RewardContent(1, 5)});
    EXPECT_TRUE(Dialog::CheckDialogShowing(TipsDialog::Name));
    GameEndDialog::ShowDialog(false, {RewardContent(1, 5)});  // refused: one is open
    // The refused call must not overwrite the context of the open dialog: it still reports the
    // win, not the later loss.
    EXPECT_TRUE(OpenDialog<GameEndDialog>(GameEndDialog::Name)->dialogContext.IsWin);

    // Clears the board of dialogs first; an end dialog left open would make the next ShowDialog
    // refuse.
    Dialog::CloseAllDialogs(false);
    CardDialog::ShowDialog(std::make_shared<SoldierData>(1, 1), false);
    GameEndDialog::ShowDialog(true, {RewardContent(1, 5)});
    EXPECT_FALSE(Dialog::CheckDialogShowing(CardDialog::Name));
    EXPECT_TRUE(Dialog::CheckDialogShowing(GameEndDialog::Name));
}

// Repeating a text adds no second tip, while a different text does. Both tips are shown in the
// same frame, so both are still there at 1.9 seconds and gone at 2.1.
TEST_F(LevelDialogsTest, TipsShowOncePerTextAndCloseAfterTwoSeconds) {
    TipsDialog::ShowDialog("Not enough coin!");
    TipsDialog::ShowDialog("Not enough coin!");
    EXPECT_EQ(Dialog::dialogs().size(), 1u);
    EXPECT_FALSE(Dialog::HasDialogShowing());  // a tip alone is not a showing dialog
    EXPECT_TRUE(Dialog::CheckDialogShowing(TipsDialog::Name));
    TipsDialog::ShowDialog("Grid is full!");
    EXPECT_EQ(Dialog::dialogs().size(), 2u);
    EXPECT_EQ(OpenDialog<TipsDialog>(TipsDialog::Name)->tipsTxt->text, "Grid is full!");

    StepSeconds(1.9);
    EXPECT_EQ(Dialog::dialogs().size(), 2u);
    StepSeconds(0.2);
    EXPECT_TRUE(Dialog::dialogs().empty());

    TipsDialog::ShowDialog("");  // an empty tip says so
    EXPECT_EQ(OpenDialog<TipsDialog>(TipsDialog::Name)->tipsTxt->text, "An unknown error");
}

// The soldier's flight outlives the card: the dialog is destroyed while the landing is still
// pending, and the caller's action runs only when the landing is reported.
TEST_F(LevelDialogsTest, CardCollectFliesTheSoldierToTheBoardThenCloses) {
    std::shared_ptr<SoldierData> sent;
    std::function<void()> landed;
    Arrival arrival;
    arrival.fly = [&](std::shared_ptr<SoldierData> soldier, engine::Vector3, std::function<void()> onLanded) {
        sent = std::move(soldier);
        landed = std::move(onLanded);
        return true;
    };
    services().Provide<BoardArrival>(arrival);
    int closed = 0;
    auto soldier = std::make_shared<SoldierData>(2, 1);
    CardDialog::ShowDialog(soldier, true, [&] { ++closed; });
    auto* card = OpenDialog<CardDialog>(CardDialog::Name);
    ASSERT_TRUE(card);
    ASSERT_TRUE(card->cardInfo);
    EXPECT_EQ(card->cardInfo->nameText->text, "Knight");
    // Enough time for the card to turn over: the hero side is then active, the ready side is not,
    // and the collect button has appeared.
    StepSeconds(1.2);
    EXPECT_TRUE(card->collectCanvasGroup->gameObject().activeSelf());
    EXPECT_TRUE(card->cardInfo->Part("Flip/Hero")->gameObject().activeSelf());
    EXPECT_FALSE(card->cardInfo->Part("Flip/Ready")->gameObject().activeSelf());

    // A Ref turns false once its object is destroyed, so it can be tested after the dialog has
    // gone, where the raw `card` pointer could not.
    engine::Ref<CardDialog> ref = card;
    card->OnCollectClick();
    card->OnCollectClick();  // a second tap collects nothing more
    EXPECT_TRUE(Dialog::TryCloseDialog());  // nor does a back request, which is the same button
    EXPECT_EQ(sent, soldier);
    EXPECT_EQ(closed, 0);  // waits for the landing
    StepSeconds(0.6);
    EXPECT_FALSE(ref);
    // Called after the card is destroyed, so the landing callback must not depend on the dialog
    // still being alive.
    landed();
    EXPECT_EQ(closed, 1);

    // A card that brings no soldier runs its action at once, with the caller's texts.
    CardDialog::ShowDialog(soldier, "New Ascension!", "OK", [&] { ++closed; });
    card = OpenDialog<CardDialog>(CardDialog::Name);
    Step(2);
    EXPECT_EQ(card->cardInfo->titleText->text, "New Ascension!");
    EXPECT_EQ(card->buttonTxt->text, "OK");
    card->OnCollectClick();
    // No arrival is involved here, so the count goes from 1 to 2 within the click itself.
    EXPECT_EQ(closed, 2);
}

TEST_F(LevelDialogsTest, RatingStarsLeadToTheContactFormOrTheStore) {
    // Installed before the dialog opens, so that calls to the platform are recorded in `calls` for
    // the checks at the end.
    auto host = mf::test::RecordingHost::Install();
    RateUsDialog::ShowDialog();
    auto* rate = OpenDialog<RateUsDialog>(RateUsDialog::Name);
    ASSERT_TRUE(rate);
    ASSERT_EQ(rate->Starts.size(), 5u);
    auto filled = [&] {
        int n = 0;
        for (auto& s : rate->Starts) n += s->activeSelf() ? 1 : 0;
        return n;
    };
    // Indexes start at 0, so clickStar(2) picks the third star and fills three.
    auto clickStar = [&](int i) {
        engine::ExecuteEvents::RaisePointerDown(rate->StartsParent->GetChild(i)->gameObject());
        engine::ExecuteEvents::RaisePointerClick(rate->StartsParent->GetChild(i)->gameObject());
    };
    EXPECT_EQ(filled(), 0);
    EXPECT_FALSE(rate->BtnsTra->activeSelf());
    clickStar(2);
    EXPECT_EQ(filled(), 3);
    EXPECT_TRUE(rate->BtnsTra->activeSelf());
    EXPECT_FALSE(rate->FiveTextTra->activeSelf());
    // Exactly one listener, so that a press on submit acts once.
    EXPECT_EQ(rate->SubmitBtn->onClick().GetListenerCount(), 1);

    // Three stars could still be raised to five; after this pick a tap on the first star changes
    // nothing.
    clickStar(4);
    EXPECT_EQ(filled(), 5);
    EXPECT_TRUE(rate->FiveTextTra->activeSelf());
    EXPECT_EQ(rate->text_Title->text, "Thank you!");
    EXPECT_EQ(rate->fiveText_Title->text, LocalizedText::Text("rate_google_store"));
    clickStar(0);  // the choice is final
    EXPECT_EQ(filled(), 5);

    engine::Ref<RateUsDialog> ref = rate;
    engine::ExecuteEvents::RaisePointerDown(rate->SubmitBtn->gameObject());
    engine::ExecuteEvents::RaisePointerClick(rate->SubmitBtn->gameObject());
    Step();
    EXPECT_FALSE(ref);
    auto called = [&](const std::string& method) {
        // A recorded call counts when its text begins with the method name, whatever follows it.
        for (const auto& c : host->calls)
            if (c.rfind(method, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(called("rateUs"));
    EXPECT_FALSE(called("sendFeedback"));
}

// The battle must not start while the opening still plays: nothing at 1.75 seconds, exactly one
// start by 1.95, with the dialog closed by then.
TEST_F(LevelDialogsTest, BattleOpeningStartsTheBattleOnlyAfterItsAnimation) {
    int started = 0;
    BattleDialog::ShowDialog([&] { ++started; });
    auto* intro = OpenDialog<BattleDialog>(BattleDialog::Name);
    ASSERT_TRUE(intro);
    engine::Time::SetTimeScale(0);  // the opening runs on real time
    StepSeconds(1.75);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(intro->swordLeft->gameObject().activeSelf());
    StepSeconds(0.2);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(Dialog::CheckDialogShowing(BattleDialog::Name));
    // The time scale is global, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1);
}

}  // namespace
