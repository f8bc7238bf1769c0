/*
 * Matches stack records with board placements by Id, in one transaction. Placements without a
 * record go first, then stacks sharing a cell are spread out, and finally records without a
 * placement are deleted.
 */
#include "game/config/db/player_tables_repair.h"

#include <set>

#include "game/config/records/soldier_data.h"

namespace Db {

PlayerTablesRepair RepairPlayerTables(SQLiteConnection& connection) {
    PlayerTablesRepair repair;
    connection.RunInTransaction([&] {
        std::set<int> records;
        for (const SoldierData& record : connection.Table<SoldierData>())
            records.insert(record.Id);
        std::vector<FightSoldierInfo> placements = connection.Table<FightSoldierInfo>();

        std::set<int> placed, taken;
        std::vector<FightSoldierInfo> crowded;
        for (const FightSoldierInfo& p : placements) {
            if (!records.count(p.Id)) {
                connection.Delete(p);
                ++repair.orphanPlacementsDeleted;
                continue;
            }
            placed.insert(p.Id);
            // The first placement on a cell keeps it. Later ones wait until all cells are known:
            // with cells 0, 0 and 2, the second stack moves to 1.
            if (!taken.insert(p.boardPosition).second) crowded.push_back(p);
        }
        int free = 0;
        for (FightSoldierInfo& p : crowded) {
            while (taken.count(free)) ++free;
            p.boardPosition = free;
            taken.insert(free);
            connection.Update(p);
            ++repair.placementsMoved;
        }
        for (int id : records) {
            if (placed.count(id)) continue;
            SoldierData record;
            record.Id = id;
            connection.Delete(record);
            ++repair.unplacedRecordsDeleted;
        }
    });
    return repair;
}

}  // namespace Db
