/*
 * Turns the player's progress into a SaveCopy and back, and carries a copy across a restart. Stage
 * checks a file, has the present save kept aside and writes the copy's text under the pending
 * name; after the restart, with the database loaded, ApplyPending reads that file, stores it
 * through Restore and removes it. Both go through Read, so a copy is judged by the same rules when
 * it is offered and when it is applied.
 */
#include "game/flow/save_archive.h"

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/file_reader.h"
#include "engine/core/log.h"
#include "game/config/db/import_csv.h"
#include "game/config/db/save_files.h"
#include "game/config/db/save_transaction.h"
#include "game/config/progression/level_manager.h"
#include "game/config/records/soldier.h"
#include "game/core/events/event_dispatcher_extension.h"
#include "game/core/reg.h"
#include "game/economy/idle/idle_rewards_manager.h"
#include "game/state/prefs/kv_storage.h"
#include "game/state/prefs/progress_keys.h"
#include "game/state/user_data_store.h"

namespace fs = std::filesystem;

SaveCopy SaveArchive::Take() {
    SaveCopy a;
    UserDataStore* player = UserDataStore::Instance();
    a.level = player->CurrentLevel;
    a.chapter = player->CurrentChapter;
    a.coins = player->Coins;
    SoldierStore& store = player->SoldierStore();
    // Soldiers are taken by way of their place on the board: one without a placement is not in the
    // copy, and a placement whose record is not found is passed over. Record ids are left out,
    // since Restore makes new records.
    for (const auto& placement : store.fightSoldierInfos)
        if (auto record = store.GetSoldierDataByRecordID(placement->Id))
            a.stacks.push_back({record->SoldierId, record->Lv, placement->boardPosition});
    IdleRewardsManager* idle = IdleRewardsManager::Instance();
    a.idleRemain = idle->coinRemain;
    a.idleClaim = idle->lastClaimTimestamp;
    // The defaults stand in for keys that were not stored yet: no recruits counted, and the
    // initial flag still true.
    a.recruits = KVStorage::GetInt(ProgressKeys::TotalRecruitNum, 0);
    a.recruitInit = KVStorage::GetBool(ProgressKeys::RecruitInit, true);
    a.campaignComplete = LevelManager::CampaignComplete();
    return a;
}

std::optional<SaveCopy> SaveArchive::Read(const std::string& text, std::string& error) {
    // The kinds of the game's own table, read from its files: a copy may come back before any database is.
    SaveCopy::Game game;
    game.lastLevel = LevelManager::MaxLevel;
    // Maps each kind's id to its AscensionLv for the check in FromText; if the table does not
    // load, the map stays empty.
    if (auto table = ImportCsv::LoadCsvByProperties<Soldier>(std::string(TableSetter::PathImports) + "/Soldier"))
        for (const Soldier& s : *table)
            game.soldierTiers[s.Id] = s.AscensionLv;
    return SaveCopy::FromText(text, game, error);
}

// Everything is replaced within one transaction, whose result is the return value. The managers
// must already be usable, so the database has to be loaded first.
bool SaveArchive::Restore(const SaveCopy& copy) {
    return Db::SaveTransaction::Run("import", [&] {
        UserDataStore* player = UserDataStore::Instance();
        SoldierStore& store = player->SoldierStore();
        // Placements refer to soldiers by id, so they go before the soldiers they point at.
        store.RemoveAllFightSoldiers();
        store.RemoveAllSoldiers();
        // AddSoldier creates the record first, and its new id is what ties the soldier to the
        // board position from the copy.
        for (const SaveCopy::Stack& s : copy.stacks)
            store.UpdateFightSoldier(s.position, store.AddSoldier(s.kind, s.lv)->Id);
        player->CurrentLevel = copy.level;
        player->CurrentChapter = copy.chapter;
        player->Coins = copy.coins;
        player->Save();
        IdleRewardsManager* idle = IdleRewardsManager::Instance();
        idle->coinRemain = copy.idleRemain;
        idle->lastClaimTimestamp = copy.idleClaim;
        idle->Update();
        KVStorage::SetInt(ProgressKeys::TotalRecruitNum, copy.recruits);
        KVStorage::SetBool(ProgressKeys::RecruitInit, copy.recruitInit);
        // The key is deleted when the copy's campaign is unfinished, so that a mark from the
        // progress being replaced does not carry over.
        if (copy.campaignComplete)
            LevelManager::MarkCampaignComplete();
        else
            KVStorage::DeleteKey(ProgressKeys::CampaignComplete);
        // The coin counter may already show the balance of the save just begun.
        Db::SaveTransaction::AfterCommit([] {
            Core::Events::EventDispatcherExtension::DispatchEvent(Core::Reg::EventDispatcher(),
                                                                  Core::Events::AppEventType::UPDATE_CURRENCY, 0.0f);
        });
    });
}

// The steps run from harmless to lasting: read, check, keep aside, write. The outcome starts as
// Waiting, and a step that fails overwrites it and says why.
SaveArchive::Staged SaveArchive::Stage(const fs::path& file, const std::string& label, const std::string& why) {
    Staged staged;
    const engine::FileRead read = engine::FileReader::Read(file, engine::FileLimit::SaveCopy);
    const std::optional<std::string>& text = read.bytes;
    std::string error;
    if (!text || !Read(*text, error)) {
        staged.outcome = Staged::Outcome::BadCopy;
        // Without text the file itself could not be read; with text, its content was refused and
        // Read has given the reason.
        staged.problem = text ? error : "it cannot be read: " + read.Problem();
        return staged;
    }
    try {
        // With no save present, `kept` stays an empty path, which SaveCopyFiles::Settle takes to
        // mean that there is nothing to put back.
        if (!Db::SaveFiles::Present().empty()) staged.kept = Db::SaveFiles::KeepAside(label, why);
    } catch (const std::exception& e) {
        staged.outcome = Staged::Outcome::NotKeptAside;
        staged.problem = std::string("the present save could not be kept aside: ") + e.what();
        return staged;
    }
    // Writes the text that was just checked instead of copying the file, so a change to the file
    // in the meantime cannot slip in.
    if (!engine::AtomicFile::Write(PendingPath(), *text, &error, /*ownerOnly=*/true)) {
        staged.outcome = Staged::Outcome::NotWritten;
        staged.problem = error;
    }
    return staged;
}

fs::path SaveArchive::PendingPath() {
    return engine::Application::persistentDataPath() / PendingName;
}

bool SaveArchive::ApplyPending() {
    const auto text = engine::FileReader::Read(PendingPath(), engine::FileLimit::SaveCopy).bytes;
    // No text to bring in is the ordinary start and counts as success.
    if (!text) return true;
    std::string error;
    const std::optional<SaveCopy> copy = Read(*text, error);
    // The pending file is removed after Restore has succeeded, so a run that ends before that
    // still leaves the copy waiting for the next start.
    if (copy && Restore(*copy)) {
        std::error_code ec;
        fs::remove(PendingPath(), ec);
        engine::Log::Info("the saved copy was brought back: level " + std::to_string(copy->level));
        return true;
    }
    engine::Log::Error("the saved copy could not be brought back" + (error.empty() ? "" : ": " + error));
    // Takes the copy away from the pending name; otherwise the next start would try the same
    // failing copy again.
    engine::AtomicFile::SetAside(PendingPath(), "failed");
    return false;
}
