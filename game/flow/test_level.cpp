#include "game/flow/test_level.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/config/db/save_transaction.h"
#include "game/config/progression/level_manager.h"
#include "game/economy/recruit/recruit_manager.h"
#include "game/flow/game_controller.h"
#include "game/flow/scene_navigation.h"
#include "game/platform/analytics/virtual_origins.h"
#include "game/state/user_data_store.h"

void TestLevel::Awake() { gameObject().SetActive(false); }

TestLevel* TestLevel::Find() { return engine::SceneManager::FindObjectOfType<TestLevel>(true); }

void TestLevel::OnTestLevel() {
    // The jump, the army and the spending are one action: a jump that cannot be stored leaves nothing.
    Db::SaveTransaction::Run("developer jump", [] {
        LevelManager::Instance()->JumpLevelAndGetAllRewards(JumpLevel, ExtraRewardPercent);
        UserDataStore* player = UserDataStore::Instance();
        Recruit::RecruitManager::Instance()->AutoRecruitAndMerge(player->GetCurrencyBalance(CurrencyType::Coins));
        player->ReduceCoins(player->GetCurrencyBalance(CurrencyType::Coins), VirtualSpendOrigin::None);
    });
    // The army was replaced in the store; the board is made again from it.
    if (auto* controller = engine::SceneManager::FindObjectOfType<GameController>()) controller->RebuildBattleField();
    SceneNavigation::GoToHome();
}
