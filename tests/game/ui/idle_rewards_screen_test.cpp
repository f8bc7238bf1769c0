#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_handlers.h"
#include "game/core/reg.h"
#include "game/desktop/desktop_host.h"
#include "game/economy/coins/coin_collection_anim.h"
#include "game/economy/idle/idle_rewards_manager.h"
#include "game/economy/recruit/recruit_manager.h"
#include "game/net/sync_data.h"
#include "game/platform/iplatform_api.h"
#include "game/state/prefs/kv_storage.h"
#include "game/state/user_data_store.h"
#include "game/ui/dialogs/idle_reward_dialog.h"
#include "game/ui/screen/idle_reward_entry.h"
#include "game/ui/screen/idle_trigger.h"
#include "game/ui/widgets/animated_button.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

using Dialogs::IdleRewardDialog;

constexpr std::int64_t T = 1767225600;  // 2026-01-01T00:00:00Z

// The home screen's chest and the idle reward dialog on the real database, with the desktop host answering
// the trusted time from its own clock (set with DesktopHost::SetClock) a frame after each request, and its
// analytics log in the data folder.
class IdleScreenTest : public mf::test::UiTest {
protected:
    // A start of the game at `now`: the device clock and the host's clock both read it.
    void StartAt(std::int64_t now) {
        engine::DeviceClock::Pin(static_cast<double>(now));
        engine::Settings::Set("host.open_urls", "0");
        DesktopHost::Register();
        DesktopHost::SetClock(now);
        Core::Reg::PlatformAPI().Initialize();
        SetUpScene();
    }
    static IdleRewardEntry* Chest(GameUI& ui) { return ui.idleRewardEntry->GetComponent<IdleRewardEntry>(); }
    static engine::Sprite* UiSprite(const char* name) {
        return engine::Resources::LoadAsset<engine::SpriteAtlas>("Atlas/UI")->GetSprite(name);
    }
    static void Tap(engine::GameObject& button) {
        engine::ExecuteEvents::RaisePointerDown(button);
        engine::ExecuteEvents::RaisePointerUp(button);
        engine::ExecuteEvents::RaisePointerClick(button);
    }
    IdleRewardDialog* OpenIdleDialog() { return OpenDialog<IdleRewardDialog>(IdleRewardDialog::Name); }
    // The analytics lines of `event`, as the desktop host wrote them.
    std::vector<nlohmann::json> AnalyticsLines(const std::string& event) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataDir() / "analytics.log");
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j.value("name", "") == event) lines.push_back(j);
        }
        return lines;
    }
};

// The game closed for two hours and started again: the chest shows full as soon as the trusted time is
// known, the dialog shows what two hours earned, and the collect pays it, reports it and keeps it.
TEST_F(IdleScreenTest, TwoHoursAwayFillTheChestAndTheCollectPaysThem) {
    StartAt(T);
    Recruit::RecruitManager::Instance()->RecruitInit();  // the first start's three recruits: next price 3
    IdleRewardsManager::Instance()->Init();
    EXPECT_EQ(IdleRewardsManager::Instance()->lastClaimTimestamp, T);
    GameUI* ui = BuildScreen();
    ui->Ready();
    StepSeconds(2);
    EXPECT_FALSE(Chest(*ui)->isFull());
    const int coinsBefore = UserDataStore::Instance()->Coins;

    Restart();
    StartAt(T + 7200);
    IdleRewardsManager::Instance()->Init();  // at start, before the host has answered
    ui = BuildScreen();
    ui->Ready();
    IdleRewardEntry* chest = Chest(*ui);
    EXPECT_FALSE(chest->isFull()) << "no trusted time yet";
    StepSeconds(1.1);
    ASSERT_TRUE(chest->isFull());
    EXPECT_EQ(chest->chestImage->sprite(), UiSprite("ChestFull"));
    EXPECT_TRUE(chest->mainTween.IsPlaying()) << "the full chest ticks";

    Tap(*ui->idleRewardEntry);
    IdleRewardDialog* dialog = OpenIdleDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->coinsText->text, "120");
    EXPECT_EQ(dialog->coinRewardMin->text, "+1/m");
    StepSeconds(1);
    Tap(dialog->collectButton->gameObject());
    dialog->OnCollectClick();  // a second collect in the same frame pays nothing more
    EXPECT_EQ(UserDataStore::Instance()->Coins, coinsBefore + 120);
    EXPECT_FALSE(chest->isFull()) << "the collect refreshed the chest";
    EXPECT_EQ(chest->chestImage->sprite(), UiSprite("ChestPlain"));
    StepSeconds(0.3);
    EXPECT_FALSE(engine::SceneManager::FindObjectsOfType<CoinCollectionAnim>().empty()) << "coins fly";
    EXPECT_EQ(OpenIdleDialog(), nullptr);

    const std::vector<nlohmann::json> earned = AnalyticsLines("earn_virtual_currency");
    ASSERT_EQ(earned.size(), 1u);
    const std::string expected = R"({"info":"1@)" + std::to_string(coinsBefore + 120) +
                                 R"(","ext":"2_3","virtual_currency_name":"Coins","value":"120"})";
    EXPECT_EQ(earned[0]["params"], expected);

    const IdleRewardsManager claimed = std::move(*IdleRewardsManager::Instance());
    Restart();
    StartAt(T + 7300);
    IdleRewardsManager* idle = IdleRewardsManager::Instance();
    EXPECT_EQ(idle->lastClaimTimestamp, claimed.lastClaimTimestamp);
    EXPECT_GE(idle->lastClaimTimestamp, T + 7200);
    EXPECT_FLOAT_EQ(idle->coinRemain, claimed.coinRemain);
    EXPECT_EQ(UserDataStore::Instance()->Coins, coinsBefore + 120);
}

// Before the host answers, the dialog shows only the leftover fraction (0) with the current rate, and its
// collect pays nothing and keeps the claim time.
TEST_F(IdleScreenTest, BeforeAnyServerTimeTheDialogShowsTheLeftoverOnly) {
    StartAt(T);
    KVStorage::SetInt(Recruit::RecruitManager::TotalRecruitNumKey, 49);  // next price 46: 3 a minute
    IdleRewardsManager* idle = IdleRewardsManager::Instance();
    idle->lastClaimTimestamp = static_cast<std::int32_t>(T - 20000);
    idle->coinRemain = 0.6f;
    idle->Update();
    GameUI* ui = BuildScreen();
    IdleRewardDialog::ShowDialog();
    IdleRewardDialog* dialog = OpenIdleDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->currentCollectTimestamp, -1);
    EXPECT_EQ(dialog->coinsText->text, "0");
    EXPECT_EQ(dialog->coinRewardMin->text, "+3/m");
    const int coins = UserDataStore::Instance()->Coins;
    dialog->OnCollectClick();
    EXPECT_EQ(UserDataStore::Instance()->Coins, coins);
    EXPECT_EQ(idle->lastClaimTimestamp, T - 20000);
    EXPECT_FLOAT_EQ(idle->coinRemain, 0.6f);
    StepSeconds(1.1);
    EXPECT_TRUE(Chest(*ui)->isFull()) << "the time away counts once the trusted time is known";
}

// The idle battle starts when the home screen is left alone for IdleDelay seconds: a touch or a showing
// dialog puts it off, it asks once per showing of the home screen, and coming back home arms it again.
TEST_F(IdleScreenTest, TheHomeScreenLeftAloneAsksForTheIdleBattleOnce) {
    StartAt(T);
    mf::test::CountingFlow flow;
    services().Provide<FlowNavigation>(flow);
    const int& asked = flow.idle;
    GameUI* ui = BuildScreen();
    engine::GameObject& home = ui->transform().Find("HomePanel")->gameObject();
    ASSERT_NE(home.GetComponent<IdleTrigger>(), nullptr);

    StepSeconds(IdleTrigger::IdleDelay - 1);
    engine::Input::PressPointer({10, 10});
    Step();
    engine::Input::ReleasePointer({10, 10});
    Step();
    StepSeconds(IdleTrigger::IdleDelay - 1);
    EXPECT_EQ(asked, 0) << "a touch starts the wait again";
    StepSeconds(1.5);
    EXPECT_EQ(asked, 1);
    StepSeconds(IdleTrigger::IdleDelay * 2);
    EXPECT_EQ(asked, 1) << "once per showing";

    home.SetActive(false);
    home.SetActive(true);
    IdleRewardDialog::ShowDialog();
    StepSeconds(IdleTrigger::IdleDelay * 2);
    EXPECT_EQ(asked, 1) << "not while a dialog is showing";
    Dialogs::Dialog::CloseAllDialogs(false);
    StepSeconds(IdleTrigger::IdleDelay + 0.5);
    EXPECT_EQ(asked, 2);
}

}  // namespace
