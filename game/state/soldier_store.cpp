/*
 * Keeps the player's stacks and board placements in two lists of shared records and writes each
 * change through to the database. Single changes write the row first and touch memory after, so a
 * write that throws leaves the lists as they were; the bulk operations repeat the single ones row
 * by row. A placement carries the record id it was placed with, and removing a stack does not
 * remove its placement. Capture gives the function that puts the memory side back when an action
 * rolls back.
 */
#include "game/state/soldier_store.h"

#include <algorithm>
#include <utility>

#include "game/config/db/database_helper.h"

namespace {
DatabaseHelper& Helper() {
    return *DatabaseHelper::Instance();
}
}  // namespace

// Makes new record objects: anyone still holding one from before keeps an object that is no longer
// in the lists.
void SoldierStore::Init() {
    collectedSoldiers.clear();
    fightSoldierInfos.clear();
    for (auto& row : Helper().GetUserSoldierData())
        collectedSoldiers.push_back(std::make_shared<SoldierData>(std::move(row)));
    for (auto& row : Helper().GetFightSoldierInfo())
        fightSoldierInfos.push_back(std::make_shared<FightSoldierInfo>(row));
}

std::shared_ptr<SoldierData> SoldierStore::AddSoldier(int soldierId, int lv) {
    return AddSoldier(std::make_shared<SoldierData>(soldierId, lv));
}

std::shared_ptr<SoldierData> SoldierStore::AddSoldier(std::shared_ptr<SoldierData> soldierData) {
    // Comes before the append, so that a record enters the list with its Id set and its row
    // stored.
    Helper().InsertItem(*soldierData);
    collectedSoldiers.push_back(soldierData);
    return soldierData;
}

void SoldierStore::AddSoldiers(const std::vector<Soldier>& soldiers) {
    for (const auto& kind : soldiers)
        AddSoldier(kind.Id, 1);
}

// A stack at level 2 goes to 3 and gives false; one at level 3 goes through Ascension() and gives
// true.
bool SoldierStore::UpgradeSoldier(SoldierData& soldierData) {
    // The row is written first, so that a failed write leaves memory as it was.
    SoldierData next = soldierData;
    bool ascended = false;
    if (next.Lv < 3) {
        next.Lv += 1;
    } else {
        next.Ascension();
        ascended = true;
    }
    Helper().UpdateItem(next);
    // Assigned into the same object, so that holders of the shared record see the new values.
    soldierData = std::move(next);
    return ascended;
}

void SoldierStore::RemoveCollectedSoldier(const SoldierData& soldierData) {
    // Matches by address: a copy with equal values removes nothing.
    auto it = std::find_if(collectedSoldiers.begin(), collectedSoldiers.end(),
                           [&](const auto& s) { return s.get() == &soldierData; });
    if (it == collectedSoldiers.end()) return;
    Helper().DeleteItem(**it);
    // Last, because this may free the object that `soldierData` refers to.
    collectedSoldiers.erase(it);
}

void SoldierStore::RemoveCollectedSoldier(int soldierId) {
    // Collected first, since each removal erases from the list being searched; the shared pointers
    // keep the records alive meanwhile.
    std::vector<std::shared_ptr<SoldierData>> matching;
    for (const auto& s : collectedSoldiers)
        if (s->Id == soldierId) matching.push_back(s);
    for (const auto& s : matching)
        RemoveCollectedSoldier(*s);
}

void SoldierStore::RemoveAllSoldiers() {
    // Loops over a copy, because the removal changes the list itself.
    auto copy = collectedSoldiers;
    for (const auto& s : copy)
        RemoveCollectedSoldier(*s);
}

void SoldierStore::RemoveFightSoldier(int boardPosition) {
    // An empty cell gives null, which the other overload ignores.
    RemoveFightSoldier(GetFightSoldierInfoByPosition(boardPosition));
}

void SoldierStore::RemoveFightSoldier(const FightSoldierInfo* fightSoldierInfo) {
    if (!fightSoldierInfo) return;
    auto it = std::find_if(fightSoldierInfos.begin(), fightSoldierInfos.end(),
                           [&](const auto& f) { return f.get() == fightSoldierInfo; });
    if (it == fightSoldierInfos.end()) return;
    Helper().DeleteItem(**it);
    fightSoldierInfos.erase(it);
}

void SoldierStore::RemoveAllFightSoldiers() {
    auto copy = fightSoldierInfos;
    for (const auto& f : copy)
        RemoveFightSoldier(f.get());
}

// Does not look at whether the cell is taken. If two placements share one, lookups by position
// find the earlier in the list.
void SoldierStore::UpdateFightSoldier(int boardPosition, int recordId) {
    for (const auto& f : fightSoldierInfos) {
        if (f->Id != recordId) continue;
        FightSoldierInfo moved = *f;
        moved.boardPosition = boardPosition;
        Helper().UpdateItem(moved);
        *f = moved;
        return;
    }
    auto placement = std::make_shared<FightSoldierInfo>(recordId, boardPosition);
    Helper().InsertItem(*placement);
    fightSoldierInfos.push_back(placement);
}

// Keeps pointers and values: the pointers bring back removed records and drop added ones, the
// values undo changes made in place. If one stack rose from level 1 to 2 and another was removed,
// both return as they were, in the same objects. The store must outlive the returned function.
std::function<void()> SoldierStore::Capture() {
    std::vector<SoldierData> soldierValues;
    for (const auto& s : collectedSoldiers)
        soldierValues.push_back(*s);
    std::vector<FightSoldierInfo> placementValues;
    for (const auto& f : fightSoldierInfos)
        placementValues.push_back(*f);
    return [this, soldiers = collectedSoldiers, soldierValues = std::move(soldierValues),
            placements = fightSoldierInfos, placementValues = std::move(placementValues)] {
        for (std::size_t i = 0; i < soldiers.size(); ++i)
            *soldiers[i] = soldierValues[i];
        for (std::size_t i = 0; i < placements.size(); ++i)
            *placements[i] = placementValues[i];
        collectedSoldiers = soldiers;
        fightSoldierInfos = placements;
    };
}

FightSoldierInfo* SoldierStore::GetFightSoldierInfoByPosition(int boardPosition) const {
    for (const auto& f : fightSoldierInfos)
        if (f->boardPosition == boardPosition) return f.get();
    return nullptr;
}

std::shared_ptr<SoldierData> SoldierStore::GetSoldierDataByRecordID(int recordId) const {
    for (const auto& s : collectedSoldiers)
        if (s->Id == recordId) return s;
    return nullptr;
}

// Compares the kind (SoldierId), whereas RemoveCollectedSoldier(int) compares the record's own Id.
bool SoldierStore::IsHaveSoldier(int soldierId) const {
    return std::any_of(collectedSoldiers.begin(), collectedSoldiers.end(),
                       [soldierId](const auto& s) { return s->SoldierId == soldierId; });
}

std::shared_ptr<SoldierData> SoldierStore::StrongestStack() const {
    std::shared_ptr<SoldierData> strongest;
    // Pairs compare tier first: tier 2 at level 1 outranks tier 1 at level 3. The strict
    // comparison below keeps the earlier stack on a tie.
    auto rank = [](const SoldierData& s) { return std::make_pair(s.Soldier()->AscensionLv, s.Lv); };
    for (const auto& stack : collectedSoldiers)
        if (stack && stack->Soldier() && (!strongest || rank(*stack) > rank(*strongest))) strongest = stack;
    return strongest;
}
