/*
 * Brings a new soldier onto the board in three steps: ToBoard picks a free cell and stores the
 * placement, PlayAnimation flies the collect effect there, and the landing asks the Battlefield to
 * create the figures. Each step starts from the success of the one before, except that a missing
 * effect skips the flight and lands at once.
 */
#include "game/board/generation_soldiers_in_board.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/battle/battle_templates.h"
#include "game/battle/effect_cache_asset.h"
#include "game/board/battlefield.h"
#include "game/board/soldier_place_holder.h"
#include "game/config/db/save_transaction.h"
#include "game/core/camera_controller.h"
#include "game/state/user_data_store.h"

namespace Game::Battle {

GenerationSoldiersInBoard::GenerationSoldiersInBoard(std::shared_ptr<SoldierData> data)
    : soldierData(std::move(data)), soldierStore(&UserDataStore::Instance()->SoldierStore()) {}

Game::SoldierPlaceHolder* GenerationSoldiersInBoard::GetEmptyHolder() const {
    Battlefield* field = Battlefield::InstanceIfAlive();
    if (!field) return nullptr;
    const auto& cells = field->GetPlaceHolders();
    // The store decides whether a cell is free, not the figures on it, so a cell whose soldier is
    // still in flight counts as taken.
    for (int i = 0; i < static_cast<int>(cells.size()); ++i)
        if (!soldierStore->GetFightSoldierInfoByPosition(i)) return field->FindPlaceHolder(i);
    return nullptr;
}

bool GenerationSoldiersInBoard::ToBoard(engine::Vector3 from, std::function<void()> onComplete) {
    Game::SoldierPlaceHolder* cell = GetEmptyHolder();
    if (!cell || !soldierData) {
        engine::Log::Error("no free board cell for a new soldier");
        return false;
    }
    // The callbacks below use these local copies and never this object, which may therefore be
    // gone before the soldier lands.
    const int position = cell->Position;
    const int recordId = soldierData->Id;
    SoldierStore* store = soldierStore;
    if (!Db::SaveTransaction::Run("place soldier", [&] { store->UpdateFightSoldier(position, recordId); }))
        return false;
    // Inside a recruit the flight waits until the whole recruit is stored: a recruit that rolls back
    // shows no soldier.
    const engine::Vector3 cellPosition = cell->transform().position();
    // The cell lies in the main camera's world but the flight runs in the interface's, so its end
    // point is converted.
    CameraController* cameras = CameraController::InstanceIfAlive();
    const engine::Vector3 end = cameras ? cameras->MainToInterfaceWorld(cellPosition) : cellPosition;
    engine::Ref<Game::SoldierPlaceHolder> target(cell);
    std::shared_ptr<SoldierData> record = soldierData;
    Db::SaveTransaction::AfterCommit([from, end, target, record, onComplete = std::move(onComplete)]() mutable {
        PlayAnimation(from, end, [target, record, onComplete = std::move(onComplete)] {
            // The map or the cell may have gone during the flight. Then no figures are made, but
            // onComplete still runs and the placement stays stored.
            Battlefield* field = Battlefield::InstanceIfAlive();
            if (field && target) field->CreateSoldier(target.get(), record);
            if (onComplete) onComplete();
        });
    });
    return true;
}

engine::Sequence GenerationSoldiersInBoard::PlayAnimation(engine::Vector3 from, engine::Vector3 to,
                                                          std::function<void()> onComplete) {
    BaseEffect* effect =
        GameEffectManager::Instance()->ShowEffect(BattleTemplates::CollectSoldierEffect, from, 1);
    // Without an effect the landing happens immediately, so the soldier still gets its figures;
    // the returned sequence is empty.
    if (!effect) {
        if (onComplete) onComplete();
        return {};
    }
    effect->transform().SetLocalScale({4, 4, 4});
    effect->transform().SetPosition(from);
    engine::Ref<BaseEffect> flying(effect);
    // Shared: the tween's callback holds a few words only.
    auto then = std::make_shared<std::function<void()>>(std::move(onComplete));
    engine::Sequence s = engine::Tweens::NewSequence();
    // The landing comes 0.3 + 0.5 = 0.8 seconds after the start.
    s.AppendInterval(0.3f);
    s.Append(engine::Tweens::DOJump(effect->transform(), to, 2, 1, 0.5f));
    s.OnComplete([flying, then] {
        if (flying) GameEffectManager::Instance()->RecycleEffect(flying.get());
        if (*then) (*then)();
    });
    return s;
}

}  // namespace Game::Battle
