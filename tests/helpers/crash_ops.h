#pragma once

// The operations of the crash-safety test, shared by the test and the worker process it kills: a
// deterministic series of soldier-store, coin and key-value operations, and a model of their effect.

#include <iterator>
#include <map>
#include <set>
#include <vector>
#include <string>
#include <utility>

#include "game/config/db/sqlite_connection.h"
#include "game/config/records/soldier_data.h"
#include "game/state/user_data_store.h"

namespace mf::crash {

inline constexpr const char* CounterKey = "crash_counter";

// What the stores hold, as far as the operations below touch it.
struct Snapshot {
    int coins = 10;
    int lastId = 0;                               // the highest record id handed out so far
    std::map<int, std::pair<int, int>> soldiers;  // record id → (kind, level)
    std::map<int, int> placements;                // record id → board position
    int counter = 0;                              // the key-value entry CounterKey
    bool operator==(const Snapshot&) const = default;
};

enum class OpKind { AddSoldier, Place, Upgrade, AddCoins, ReduceCoins, Counter, Unplace, RemoveSoldier };
struct Op {
    OpKind kind;
    int a = 0, b = 0;
};

inline const char* Name(OpKind k) {
    switch (k) {
        case OpKind::AddSoldier:
            return "AddSoldier";
        case OpKind::Place:
            return "Place";
        case OpKind::Upgrade:
            return "Upgrade";
        case OpKind::AddCoins:
            return "AddCoins";
        case OpKind::ReduceCoins:
            return "ReduceCoins";
        case OpKind::Counter:
            return "Counter";
        case OpKind::Unplace:
            return "Unplace";
        case OpKind::RemoveSoldier:
            return "RemoveSoldier";
    }
    return "?";
}

// The operation number `index` for a store in state `s`.
inline Op PlanOp(int index, const Snapshot& s) {
    const Op coins{OpKind::AddCoins, index % 50 + 1};
    switch (index % 8) {
        case 0: {
            static const int kinds[] = {1, 21, 31};
            if (s.soldiers.size() >= 12) return {OpKind::RemoveSoldier, s.soldiers.begin()->first};
            return {OpKind::AddSoldier, kinds[(index / 8) % 3]};
        }
        case 1:
            for (auto it = s.soldiers.rbegin(); it != s.soldiers.rend(); ++it) {
                if (s.placements.count(it->first)) continue;
                for (int position = 0; position < 15; ++position) {
                    bool taken = false;
                    for (const auto& [id, p] : s.placements)
                        taken |= p == position;
                    if (!taken) return {OpKind::Place, position, it->first};
                }
            }
            // Everyone stands: move the oldest placement along.
            if (!s.placements.empty())
                return {OpKind::Place, (s.placements.begin()->second + 1) % 15, s.placements.begin()->first};
            return coins;
        case 2:
            for (const auto& [id, stack] : s.soldiers)
                if (stack.second < 3) return {OpKind::Upgrade, id};
            return coins;
        case 3:
            return coins;
        case 4:
            return {OpKind::ReduceCoins, index % 7 + 1};
        case 5:
            return {OpKind::Counter};
        case 6:
            if (!s.placements.empty()) return {OpKind::Unplace, s.placements.begin()->second};
            return coins;
        default:
            if (s.soldiers.size() > 6) return {OpKind::RemoveSoldier, s.soldiers.begin()->first};
            return coins;
    }
}

// The model: what `op` does to `s`.
inline void Apply(Snapshot& s, const Op& op) {
    switch (op.kind) {
        case OpKind::AddSoldier:
            s.soldiers[++s.lastId] = {op.a, 1};
            break;
        case OpKind::Place:
            s.placements[op.b] = op.a;
            break;
        case OpKind::Upgrade:
            s.soldiers[op.a].second += 1;
            break;
        case OpKind::AddCoins:
            s.coins += op.a;
            break;
        case OpKind::ReduceCoins:
            if (op.a <= s.coins) s.coins -= op.a;  // refused when the balance is short
            break;
        case OpKind::Counter:
            s.counter += 1;
            break;
        case OpKind::Unplace:
            for (auto it = s.placements.begin(); it != s.placements.end(); ++it)
                if (it->second == op.a) {
                    s.placements.erase(it);
                    break;
                }
            break;
        case OpKind::RemoveSoldier:
            s.soldiers.erase(op.a);
            break;
    }
}

// What the next start makes of the stores: the database start-up gives every stack a cell of its own and
// drops the records without one (as the game's repair of older saves does).
inline Snapshot Repaired(Snapshot s) {
    std::set<int> taken;
    std::vector<int> crowded;
    for (auto it = s.placements.begin(); it != s.placements.end();) {
        if (!s.soldiers.count(it->first)) {
            it = s.placements.erase(it);
            continue;
        }
        if (!taken.insert(it->second).second) crowded.push_back(it->first);
        ++it;
    }
    int free = 0;
    for (int id : crowded) {
        while (taken.count(free)) ++free;
        s.placements[id] = free;
        taken.insert(free);
    }
    for (auto it = s.soldiers.begin(); it != s.soldiers.end();)
        it = s.placements.count(it->first) ? std::next(it) : s.soldiers.erase(it);
    return s;
}

// The stores as found in an open database (and the key-value counter read by the caller).
inline Snapshot Read(Db::SQLiteConnection& db, int counter) {
    Snapshot s;
    s.counter = counter;
    if (db.TableExists("UserDataStore"))
        for (const auto& row : db.QueryRows("SELECT \"Coins\" FROM \"UserDataStore\" WHERE \"Id\" = 1"))
            s.coins = static_cast<int>(std::get<std::int64_t>(row[0]));
    if (db.TableExists("sqlite_sequence"))
        for (const auto& row : db.QueryRows("SELECT seq FROM sqlite_sequence WHERE name = 'SoldierData'"))
            s.lastId = static_cast<int>(std::get<std::int64_t>(row[0]));
    if (db.TableExists("SoldierData"))
        for (const auto& r : db.Table<SoldierData>())
            s.soldiers[r.Id] = {r.SoldierId, r.Lv};
    if (db.TableExists("FightSoldierInfo"))
        for (const auto& r : db.Table<FightSoldierInfo>())
            s.placements[r.Id] = r.boardPosition;
    return s;
}

inline std::string Describe(const Snapshot& s) {
    std::string text = "coins " + std::to_string(s.coins) + ", last id " + std::to_string(s.lastId) +
                       ", counter " + std::to_string(s.counter) + ", soldiers";
    for (const auto& [id, st] : s.soldiers)
        text.append(" ")
            .append(std::to_string(id))
            .append(":")
            .append(std::to_string(st.first))
            .append("/")
            .append(std::to_string(st.second));
    text += ", placements";
    for (const auto& [id, p] : s.placements)
        text.append(" ").append(std::to_string(id)).append("@").append(std::to_string(p));
    return text;
}

}  // namespace mf::crash
