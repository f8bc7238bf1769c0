#pragma once

#include "game/config/db/sqlite_connection.h"

namespace Db {

// What the repair of the player's soldier tables changed.
struct PlayerTablesRepair {
    int unplacedRecordsDeleted = 0;   // stacks merged away (older versions kept their records)
    int orphanPlacementsDeleted = 0;  // placements whose stack is gone
    int placementsMoved = 0;          // a second stack on one cell, moved to a free one
    bool Changed() const { return unplacedRecordsDeleted + orphanPlacementsDeleted + placementsMoved > 0; }
};

// Puts the soldier tables right where saves of older versions left them wrong, in one transaction: every
// stack the player owns stands on a cell of its own. Older versions kept the record of a stack merged
// away (which a later army simulation brought back), and a save torn in the middle of a merge or an
// exchange could leave a placement without its stack or two stacks on one cell.
PlayerTablesRepair RepairPlayerTables(SQLiteConnection& connection);

}  // namespace Db
