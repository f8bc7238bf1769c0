/*
 * Keeps one copy of each configuration list, read whole on first use through a connection borrowed
 * from the start-up component. The lookups scan that copy and return a pointer into it, or null
 * for an unknown Id. Nothing here empties the copy, so rows imported after the first read do not
 * appear in it.
 */
#include "game/config/db/database_helper.h"

#include "game/config/db/database.h"

DatabaseHelper::DatabaseHelper() {
    if (Database* db = Database::instance()) connection = db->connection;
}

Db::SQLiteConnection& DatabaseHelper::Connection() {
    if (!connection) {
        // Made before the database was opened: try again, the start-up routine may have run since.
        if (Database* db = Database::instance()) connection = db->connection;
        if (!connection) throw std::logic_error("the database is used before the start-up routine opened it");
    }
    return *connection;
}

const std::vector<Soldier>& DatabaseHelper::Soldiers() {
    if (!soldiers) soldiers = List<Soldier>();
    return *soldiers;
}

const Soldier* DatabaseHelper::GetSoldierById(int soldierId) {
    for (const auto& s : Soldiers())
        if (s.Id == soldierId) return &s;
    return nullptr;
}

const std::vector<Enemy>& DatabaseHelper::Enemies() {
    if (!enemies) enemies = List<Enemy>();
    return *enemies;
}

const Enemy* DatabaseHelper::GetEnemyById(int enemyId) {
    for (const auto& e : Enemies())
        if (e.Id == enemyId) return &e;
    return nullptr;
}
