/*
 * Gathers the state of the running game into one JSON object, read at the moment of the call from
 * the active scene, the process-wide stores and the battlefield. Take decides first whether the
 * save is loaded; only then does it ask the helpers for the board and the dialogs. The ordered
 * JSON type keeps keys in the order they are assigned, so moving a line in Take also moves its key
 * in the output.
 */
#include "game/play/game_snapshot.h"

#include <string>

#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/audio/audio_controller.h"
#include "game/board/battlefield.h"
#include "game/board/board_cursor.h"
#include "game/config/db/database.h"
#include "game/config/progression/level_manager.h"
#include "game/economy/recruit/recruit_manager.h"
#include "game/flow/game_controller.h"
#include "game/net/sync_data.h"
#include "game/platform/ads/android_ad_bridge.h"
#include "game/state/user_data_store.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/key_navigation.h"

namespace {
const char* StateName(GameState state) {
    switch (state) {
        case GameState::Play: return "Play";
        case GameState::Pause: return "Pause";
        case GameState::Stop: return "Stop";
        case GameState::Idle: return "Idle";
    }
    // With no default label above, a compiler can warn about an enumerator left out of the switch;
    // until it is added, such a state reads "?".
    return "?";
}

// The field supplies only the number of cells, while their contents come from the soldier store; a
// null field gives an empty array. Free cells are left out: stacks on cells 0 and 4 give two
// entries, so the cell is known by "position", not by the index.
nlohmann::ordered_json Board(const Game::Battle::Battlefield* field) {
    nlohmann::ordered_json board = nlohmann::ordered_json::array();
    SoldierStore& store = UserDataStore::Instance()->SoldierStore();
    const int cells = field ? static_cast<int>(field->GetPlaceHolders().size()) : 0;
    for (int position = 0; position < cells; ++position) {
        const FightSoldierInfo* placed = store.GetFightSoldierInfoByPosition(position);
        if (!placed) continue;
        auto record = store.GetSoldierDataByRecordID(placed->Id);
        // A placement can outlive its lookup here: without a record there is no kind or level to
        // read.
        if (!record) continue;
        board.push_back({{"position", position}, {"kind", record->SoldierId}, {"lv", record->Lv}});
    }
    return board;
}

nlohmann::ordered_json OpenDialogs() {
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (const auto& dialog : Dialogs::Dialog::dialogs()) {
        if (!dialog) continue;
        // The prefab's name is preferred; a dialog without a prefab goes by its object's name.
        const engine::Prefab* prefab = dialog->gameObject().prefab();
        names.push_back(prefab ? prefab->name : dialog->gameObject().name());
    }
    return names;
}
}  // namespace

nlohmann::ordered_json GameSnapshot::Take() {
    const std::string scene = engine::SceneManager::GetActiveScene().name();
    GameController* controller = engine::SceneManager::FindObjectOfType<GameController>();
    const Game::Battle::Battlefield* field = controller ? controller->battlefield.get() : nullptr;
    nlohmann::ordered_json dump;
    // Must stay ahead of the player-data reads below. A consumer has to test "loading" first,
    // since the other keys except "scene" are then absent.
    if (!Database::IsLoaded()) {
        // Still on the launcher: there is no player data to read yet.
        dump["scene"] = scene;
        dump["loading"] = true;
        return dump;
    }
    dump["level"] = LevelManager::Instance()->CurrentLevel();
    dump["chapter"] = UserDataStore::Instance()->CurrentChapter;
    dump["coins"] = UserDataStore::Instance()->GetCurrencyBalance(CurrencyType::Coins);
    dump["recruits"] = Recruit::RecruitManager::Instance()->TotalRecruitNum();
    // Without a controller the state reads "Stop", the same text as a controller that has stopped.
    dump["state"] = controller ? StateName(controller->gameState) : "Stop";
    dump["timeScale"] = engine::Time::timeScale();
    dump["paused"] = Dialogs::PauseDialog::IsPaused();
    dump["scene"] = scene;
    dump["board"] = Board(field);
    dump["dialogs"] = OpenDialogs();
    dump["enemies"] = field ? field->Enemies().size() : 0;
    dump["figures"] = field ? field->attackSoldiers.size() : 0;
    dump["videoPlaying"] = AndroidAdBridge::IsVideoPlaying();
    const AudioController* audio = engine::SceneManager::FindObjectOfType<AudioController>();
    dump["musicPlaying"] = audio && audio->backgroundMusic && audio->backgroundMusic->isPlaying();
    dump["trustedTime"] = SyncData::PeekServerTimestamp();
    dump["cursor"] = Game::BoardCursor::Position();
    const std::string focus = KeyNavigation::FocusedName();
    // No focus becomes JSON null, not empty text. Both arms are wrapped because nullptr and a
    // string share no common type.
    dump["focus"] = focus.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(focus);
    return dump;
}
