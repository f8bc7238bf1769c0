/*
 * Plays the recruit button and the dragging of soldiers through simulated pointer input, with a
 * real battlefield under the home screen. SetUp prepares the content, the cameras and the
 * ascension card service; MakeBoard then loads the map, the pointer director and the screen, and
 * has to run before anything that uses field or ui. The tests and the game meet in the
 * UserDataStore singleton: a test fills its soldiers and coins, sends a press, move or release,
 * and steps a frame so that the input is handled. The results are then read from the store, the
 * cells and the open dialogs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "game/board/battle_content.h"
#include "game/board/battlefield.h"
#include "game/board/soldier_place_holder.h"
#include "game/board/soldier_top_info.h"
#include "game/board/touch_operation_director.h"
#include "game/core/camera_controller.h"
#include "game/economy/recruit/recruit_manager.h"
#include "game/state/user_data_store.h"
#include "game/ui/board_interface.h"
#include "game/ui/dialogs/card_dialog.h"
#include "game/ui/dialogs/tips_dialog.h"
#include "game/ui/screen/recruit_entry.h"
#include "game/ui/widgets/animated_button.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

using Dialogs::CardDialog;
using Dialogs::Dialog;
using Dialogs::TipsDialog;

// The home screen over battlefield map 1 (16 cells), as the main scene has them: both cameras, the pointer
// director, and the board connected to the interface.
class BoardInterfaceTest : public mf::test::UiTest {
protected:
    void SetUp() override {
        SetUpScene();
        // A fatal assertion in SetUp keeps the test body from running, so no test goes on with
        // battle content that failed to register.
        ASSERT_TRUE(Game::Battle::RegisterBattleContent().empty());
        auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<CameraController>();
        engine::GameObject* main = engine::GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        cameras->mainCamera = main->AddComponent<engine::Camera>();
        cameras->uiCamera = uiCamera;
        // Registered under the interface type Game::AscensionCard, and the unique_ptr hands the
        // object over to the services. The second test relies on it for the card that follows an
        // ascension.
        services().Provide<Game::AscensionCard>(std::make_unique<BoardInterface>());
    }
    // The field is initialised before the director and the screen are made, and the closing frame
    // lets the new objects run once before a test touches them. Soldiers that should stand on the
    // cells from the start are put in the store before this call.
    void MakeBoard() {
        engine::GameObject* map =
            engine::Instantiate(*engine::Resources::LoadPrefab("Prefabs/BattleFields/map_1"));
        field = map->GetComponent<Game::Battle::Battlefield>();
        field->Init();
        engine::GameObject::Create("Director")->AddComponent<Game::TouchOperationDirector>();
        ui = BuildScreen();
        ui->Ready();
        Step();
    }
    SoldierStore& Store() { return UserDataStore::Instance()->SoldierStore(); }
    // Works on the store alone, without field, so it can be called before MakeBoard. The new
    // soldier is tied to its cell by Id.
    void Place(int kind, int lv, int position) {
        Store().UpdateFightSoldier(position, Store().AddSoldier(kind, lv)->Id);
    }
    int Coins() { return UserDataStore::Instance()->GetCurrencyBalance(CurrencyType::Coins); }
    // Reaches the balance by paying or earning the difference: from 2 coins, SetCoins(3) adds 1.
    // After a reduction the balance already equals the target, so the second branch is skipped.
    void SetCoins(int coins) {
        if (Coins() > coins)
            UserDataStore::Instance()->ReduceCoins(Coins() - coins, VirtualSpendOrigin::None);
        if (Coins() < coins) UserDataStore::Instance()->AddCoins(coins - Coins(), VirtualEarnOrigin::None);
    }

    // Cells lie in the main camera's world, so that camera projects them; TapRecruit uses uiCamera
    // because the button belongs to the interface.
    engine::Vector2 CellOnScreen(int cell) {
        const engine::Vector3 p = CameraController::Instance()->mainCamera->WorldToScreenPoint(
            field->FindPlaceHolder(cell)->transform().position());
        return {p.x, p.y};
    }
    // Press and release fall in separate frames, so the game sees the pointer held for one frame
    // before it goes up.
    void Tap(engine::Vector2 at) {
        engine::Input::PressPointer(at);
        Step();
        engine::Input::ReleasePointer(at);
        Step();
    }
    void TapRecruit() {
        StepSeconds(0.6);  // a button takes one tap per half second
        // Brings the canvas layout up to date first, so that the position read next is where the
        // button really stands.
        engine::Canvas::ForceUpdateCanvases();
        const engine::Vector3 p = uiCamera->WorldToScreenPoint(ui->recruitEntry->transform().position());
        Tap({p.x, p.y});
    }
    RecruitEntry* Entry() { return ui->recruitEntry->GetComponent<RecruitEntry>(); }
    // With no tip open this gives an empty string, so a comparison with the expected text fails
    // cleanly instead of following a null pointer.
    std::string Tip() {
        auto* tip = OpenDialog<TipsDialog>(TipsDialog::Name);
        return tip ? tip->dialogContext.tipsContext : "";
    }

    Game::Battle::Battlefield* field = nullptr;
    GameUI* ui = nullptr;
};

TEST_F(BoardInterfaceTest, TheRecruitButtonChecksTheBoardAndTheCoinsThenPaysAndFliesTheSoldierIn) {
    Recruit::RecruitManager::Instance()->RecruitInit();  // kinds 1, 1, 21 on cells 0 to 2
    // One coin short of the price of 3, so the first tap has to be refused for the coins while
    // cells are still free.
    SetCoins(2);
    MakeBoard();
    RecruitEntry* entry = Entry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->recruitPriceText->text, "3");
    EXPECT_FALSE(entry->redDot->gameObject().activeSelf());

    TapRecruit();
    EXPECT_EQ(Tip(), "Not enough coin!");
    EXPECT_EQ(Coins(), 2);
    EXPECT_EQ(Store().collectedSoldiers.size(), 3u);

    SetCoins(3);
    ui->RefreshState();
    EXPECT_TRUE(entry->redDot->gameObject().activeSelf()) << "3 coins pay the price";
    EXPECT_TRUE(entry->redDotTween.IsActive()) << "and the dot shakes";

    TapRecruit();
    EXPECT_EQ(Coins(), 0);
    ASSERT_EQ(Store().collectedSoldiers.size(), 4u);
    // This refers to the list's own element, and the Place calls further down add to that list, so
    // it is used only before them.
    const auto& recruit = Store().collectedSoldiers.back();
    EXPECT_EQ(recruit->SoldierId, 1);
    ASSERT_NE(Store().GetFightSoldierInfoByPosition(3), nullptr) << "placed on the first free cell";
    EXPECT_EQ(Store().GetFightSoldierInfoByPosition(3)->Id, recruit->Id);
    // The fourth recruit raises the price from 3 to 4, and with 0 coins left the dot has to go out
    // again.
    EXPECT_EQ(entry->recruitPriceText->text, "4");
    EXPECT_FALSE(entry->redDot->gameObject().activeSelf());
    EXPECT_FALSE(entry->redDotTween.IsActive());
    // A shake stopped halfway could leave the dot at another size, so its scale must be back at
    // one.
    EXPECT_EQ(entry->redDot->transform().localScale(), engine::Vector3::one());
    StepSeconds(1);
    EXPECT_EQ(field->FindPlaceHolder(3)->SoldierData, recruit) << "the figures arrive with the flight";
    EXPECT_EQ(field->FindPlaceHolder(3)->soldiers.size(), 1u);

    // Every cell taken: the board refuses before the coins are looked at, and nothing is paid.
    for (int cell = 4; cell < 16; ++cell)
        Place(21, 1, cell);
    // Far more than the price, so a refusal now can come only from the full board.
    SetCoins(100);
    StepSeconds(2.5);  // the last tip is gone
    TapRecruit();
    EXPECT_EQ(Tip(), "Grid is full!");
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Store().collectedSoldiers.size(), 16u);
}

// Two pairs of kind 1 at level 3 stand ready, on cells 0 and 1 and on cells 4 and 5, and each pair
// merges into kind 2. The kind 21 soldier on cell 2 is there to offer an exchange instead.
TEST_F(BoardInterfaceTest, AKindsFirstAscensionShowsItsCardAndTheLightButTheSecondDoesNot) {
    Place(1, 3, 0);
    Place(1, 3, 1);
    Place(1, 3, 4);
    Place(1, 3, 5);
    Place(21, 1, 2);
    MakeBoard();
    Game::SoldierTopInfo* info = ui->soldierTopInfo.get();
    ASSERT_NE(info, nullptr);

    // The panel follows the held stack with one star per level and tells what a release would do.
    engine::Input::PressPointer(CellOnScreen(0));
    Step();
    EXPECT_TRUE(info->gameObject().activeInHierarchy());
    int stars = 0;
    for (const auto& star : info->starList)
        stars += star && star->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(stars, 3);
    const engine::Vector3 over =
        CameraController::Instance()->MainToInterfaceWorld(field->FindPlaceHolder(0)->transform().position());
    EXPECT_NEAR(info->transform().position().x, over.x, 1e-3);
    EXPECT_NEAR(info->transform().position().y, over.y + Game::SoldierTopInfo::RaiseY, 1e-3);
    engine::Input::MovePointer(CellOnScreen(2));
    Step();
    EXPECT_FALSE(info->upgradeIcon->gameObject().activeSelf());
    EXPECT_TRUE(info->exchangeIcon->gameObject().activeSelf()) << "over another kind";
    // Cell 1 holds the same kind at the same level, so the hint has to change from exchange to
    // upgrade within the same drag.
    engine::Input::MovePointer(CellOnScreen(1));
    Step();
    EXPECT_TRUE(info->upgradeIcon->gameObject().activeSelf());
    EXPECT_FALSE(info->exchangeIcon->gameObject().activeSelf());
    engine::Input::ReleasePointer(CellOnScreen(1));
    Step();
    EXPECT_FALSE(info->gameObject().activeSelf());

    auto* card = OpenDialog<CardDialog>(CardDialog::Name);
    ASSERT_NE(card, nullptr) << "the first knight got by ascension";
    Step(2);
    EXPECT_EQ(card->cardInfo->nameText->text, "Knight");
    EXPECT_EQ(card->cardInfo->titleText->text, "New Ascension!");
    EXPECT_EQ(card->buttonTxt->text, "OK");
    // The merged soldier must be the same one in the store and on the board.
    EXPECT_EQ(Store().GetFightSoldierInfoByPosition(1)->Id, field->FindPlaceHolder(1)->SoldierData->Id);
    StepSeconds(1.2);
    // The light is checked with no frame in between, so the call itself has to switch it on.
    card->OnCollectClick();
    EXPECT_TRUE(field->FindPlaceHolder(1)->ascendLightFx->gameObject().activeSelf()) << "the cell lights up";
    StepSeconds(1.5);
    EXPECT_FALSE(Dialog::CheckDialogShowing(CardDialog::Name));

    // A second knight by ascension is no news.
    engine::Input::PressPointer(CellOnScreen(4));
    Step();
    engine::Input::MovePointer(CellOnScreen(5));
    Step();
    engine::Input::ReleasePointer(CellOnScreen(5));
    // The first card was open one frame after the release; three frames here give an unwanted
    // second one ample time to appear.
    Step(3);
    // Shows that the merge did happen, so the absence of a card is not just a drag that failed.
    EXPECT_EQ(field->FindPlaceHolder(5)->SoldierData->SoldierId, 2);
    EXPECT_FALSE(Dialog::CheckDialogShowing(CardDialog::Name));
}

}  // namespace
