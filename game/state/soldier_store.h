#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/config/records/soldier.h"
#include "game/config/records/soldier_data.h"

// The player's soldier stacks and their board placements, in memory and in the tables "SoldierData" and
// "FightSoldierInfo". Every change is written to its table before the operation returns; the store is the
// only writer of the two tables. Records are shared objects, so the board and the battle units can hold on
// to the ones they show.
class SoldierStore {
public:
    SoldierStore() { Init(); }

    // Every owned stack, in table order, then in the order added.
    std::vector<std::shared_ptr<SoldierData>> collectedSoldiers;
    // Every placement, in table order, then in the order added.
    std::vector<std::shared_ptr<FightSoldierInfo>> fightSoldierInfos;

    // Reads both tables.
    void Init();

    std::shared_ptr<SoldierData> AddSoldier(int soldierId, int lv);
    // Inserts the record (which gives it its Id) and appends it.
    std::shared_ptr<SoldierData> AddSoldier(std::shared_ptr<SoldierData> soldierData);
    // A level-1 stack of each kind, in order.
    void AddSoldiers(const std::vector<Soldier>& soldiers);
    // Below level 3 the level rises (false); at level 3 the stack ascends (true). Saved either way. The
    // caller makes sure the stack is below its cap.
    bool UpgradeSoldier(SoldierData& soldierData);
    void RemoveCollectedSoldier(const SoldierData& soldierData);
    // Every record whose record id is `soldierId`.
    void RemoveCollectedSoldier(int soldierId);
    void RemoveAllSoldiers();
    // The first placement at that board position, if any.
    void RemoveFightSoldier(int boardPosition);
    void RemoveFightSoldier(const FightSoldierInfo* fightSoldierInfo);
    void RemoveAllFightSoldiers();
    // Moves the record's placement to `boardPosition`, or places it there.
    void UpdateFightSoldier(int boardPosition, int recordId);
    FightSoldierInfo* GetFightSoldierInfoByPosition(int boardPosition) const;
    std::shared_ptr<SoldierData> GetSoldierDataByRecordID(int recordId) const;
    // Some stack is of that kind.
    bool IsHaveSoldier(int soldierId) const;
    // The strongest stack owned: the highest ascension tier, then the highest level, the first such in
    // table order; null when there is none (or no stack's kind is in the table).
    std::shared_ptr<SoldierData> StrongestStack() const;

    // What puts both lists, and every record and placement in them, back as they are now (for an action
    // that rolls back: the board keeps the same record objects).
    std::function<void()> Capture();
};
