#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "game/economy/idle/idle_rewards_manager.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/dialogs/idle_reward_dialog.h"
#include "game/ui/screen/game_ui.h"
#include "game/ui/screen/idle_reward_entry.h"
#include "game/ui/widgets/animated_button.h"
#include "game/desktop/desktop_host.h"
#include "tests/game/flow/game_test.h"

namespace {

constexpr std::int64_t T = 1767225600;  // 2026-01-01T00:00:00Z

class IdleRewardsRestartTest : public mf::test::GameTest {
protected:
    // The game started at `now`, by the device's clock and by the host's.
    void StartAt(std::int64_t now) {
        engine::DeviceClock::Pin(static_cast<double>(now));
        Boot();
        DesktopHost::SetClock(now);
        ASSERT_GT(RunToMain(), 0);
    }
    static IdleRewardEntry* Chest() {
        return Controller()->gameUi->idleRewardEntry->GetComponent<IdleRewardEntry>();
    }
    std::vector<nlohmann::json> Earned() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataDir() / "analytics.log");
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j.value("name", "") == "earn_virtual_currency") lines.push_back(j);
        }
        return lines;
    }
};

// The whole game: started, closed, started again two hours later. The chest fills once the host's time
// has arrived; the dialog pays two hours at the starting rate (the next recruit costs 3: 1 coin a minute)
// and the coin change reaches the host's analytics log. It says where the coins came from: earned away
// only for a stretch that began before the run, fighting while the game stayed open otherwise.
TEST_F(IdleRewardsRestartTest, TwoHoursAwayShowTheChestFullAndPayOnTheNextStart) {
    StartAt(T);
    StepSeconds(2);
    EXPECT_NEAR(IdleRewardsManager::Instance()->lastClaimTimestamp, T, 3)
        << "accrual starts at the first start";
    EXPECT_FALSE(Chest()->isFull());
    const int coins = Coins();
    Tap(Chest()->GetComponent<AnimatedButton>()->rectTransform());
    auto* open = dynamic_cast<Dialogs::IdleRewardDialog*>(
        Dialogs::Dialog::GetShowingDialog(Dialogs::IdleRewardDialog::Name));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->hintText->text, "Your army earned this while it fought") << "the game stayed open";
    open->Close(false);
    StepSeconds(0.6);

    Restart();
    StartAt(T + 7200);
    StepSeconds(1.5);
    ASSERT_TRUE(Chest()->isFull());
    Tap(Chest()->GetComponent<AnimatedButton>()->rectTransform());
    auto* dialog = dynamic_cast<Dialogs::IdleRewardDialog*>(
        Dialogs::Dialog::GetShowingDialog(Dialogs::IdleRewardDialog::Name));
    ASSERT_NE(dialog, nullptr);
    const int earned = std::stoi(dialog->coinsText->text);
    EXPECT_GE(earned, 118);
    EXPECT_LE(earned, 120);
    EXPECT_EQ(dialog->coinRewardMin->text, "+1/m");
    EXPECT_EQ(dialog->hintText->text, "Your army earned this while you were away");
    StepSeconds(1);
    Tap(dialog->collectButton->rectTransform());
    EXPECT_EQ(Coins(), coins + earned);
    EXPECT_FALSE(Chest()->isFull());
    StepSeconds(0.6);
    Tap(Chest()->GetComponent<AnimatedButton>()->rectTransform());
    auto* again = dynamic_cast<Dialogs::IdleRewardDialog*>(
        Dialogs::Dialog::GetShowingDialog(Dialogs::IdleRewardDialog::Name));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->hintText->text, "Your army earned this while it fought") << "claimed in this run";
    again->Close(false);

    const std::vector<nlohmann::json> lines = Earned();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"], R"({"info":"1@)" + std::to_string(coins + earned) +
                                      R"(","ext":"2_3","virtual_currency_name":"Coins","value":")" +
                                      std::to_string(earned) + R"("})");

    Restart();
    StartAt(T + 7260);
    EXPECT_EQ(Coins(), coins + earned);
    EXPECT_GE(IdleRewardsManager::Instance()->lastClaimTimestamp, T + 7200) << "the claim was kept";
    StepSeconds(1.5);
    EXPECT_FALSE(Chest()->isFull());
}

}  // namespace
