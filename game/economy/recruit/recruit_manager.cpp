#include "game/economy/recruit/recruit_manager.h"

#include "engine/math/mathf.h"
#include "game/economy/recruit/recruit_calculator.h"
#include "game/state/prefs/kv_storage.h"
#include "game/state/soldier_store.h"
#include "game/state/user_data_store.h"

namespace Recruit {
namespace {
::SoldierStore& Store() { return UserDataStore::Instance()->SoldierStore(); }

int CountOfKind(int soldierId) {
    int n = 0;
    for (const auto& s : Store().collectedSoldiers) n += s->SoldierId == soldierId ? 1 : 0;
    return n;
}
}  // namespace

int RecruitManager::TotalRecruitNum() const { return KVStorage::GetInt(TotalRecruitNumKey, 0); }

int RecruitManager::CalculatePrice(int count) {
    const float value = static_cast<float>(count - 1) / 1.9f * (static_cast<float>(count) * 0.01f + 1.23f);
    return engine::Mathf::RoundToInt(value) + 1;
}

std::shared_ptr<SoldierData> RecruitManager::Recruit(bool& isFirstTime) {
    const Soldier kind = RecruitCalculator::Recruit(1, TotalRecruitNum()).front();
    isFirstTime = IsSoldierFirstTimeGot(kind.Id);
    std::shared_ptr<SoldierData> soldier = Store().AddSoldier(kind.Id, 1);
    if (!soldier) return nullptr;  // not stored, so not counted
    KVStorage::SetInt(TotalRecruitNumKey, TotalRecruitNum() + 1);
    KVStorage::Flush();
    return soldier;
}

void RecruitManager::RecruitInit() {
    if (!KVStorage::GetBool(RecruitInitKey, true)) return;
    for (int position = 0; position < 3; ++position) {
        bool firstTime = false;
        std::shared_ptr<SoldierData> soldier = Recruit(firstTime);
        if (soldier) Store().UpdateFightSoldier(position, soldier->Id);
    }
    KVStorage::SetBool(RecruitInitKey, false);
    KVStorage::Flush();
}

bool RecruitManager::IsSoldierFirstTimeGot(int soldierId) { return CountOfKind(soldierId) == 0; }
bool RecruitManager::IsSoldierFirstTimeAscended(int soldierId) { return CountOfKind(soldierId) == 1; }

}  // namespace Recruit
