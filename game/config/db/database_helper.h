#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "game/config/db/sqlite_connection.h"
#include "game/config/records/enemy.h"
#include "game/config/records/soldier.h"
#include "game/config/records/soldier_data.h"
#include "game/core/singleton.h"

// Process-wide access to the database's tables: the cached configuration lists, row operations and table
// reads. It takes its connection from the Database component when it is first used, so it must not be
// used before the start-up routine has opened the file.
class DatabaseHelper : public Core::Singleton<DatabaseHelper> {
public:
    std::shared_ptr<Db::SQLiteConnection> connection;
    // The open connection; throws std::logic_error before the start-up routine has opened the file.
    Db::SQLiteConnection& Connection();

    template <class T>
    void CreateTable() {
        Connection().CreateTable<T>();
    }
    template <class T>
    void DropTable() {
        Connection().DropTable<T>();
    }
    // Inserting gives an AutoIncrement key its value; all three return the object they were given.
    template <class T>
    T& InsertItem(T& item) {
        return Connection().Insert(item);
    }
    template <class T>
    T& UpdateItem(T& item) {
        Connection().Update(item);
        return item;
    }
    template <class T>
    void DeleteItem(const T& item) {
        Connection().Delete(item);
    }
    template <class T>
    std::vector<T> List() {
        return Connection().Table<T>();
    }
    template <class T>
    std::vector<T> List(const Db::Filter& predicate) {
        return Connection().Query<T>(predicate);
    }

    // Read once, on first use, and kept for the process.
    const std::vector<Soldier>& Soldiers();
    const Soldier* GetSoldierById(int soldierId);
    const std::vector<Enemy>& Enemies();
    const Enemy* GetEnemyById(int enemyId);

    // Read afresh on every call.
    std::vector<SoldierData> GetUserSoldierData() { return List<SoldierData>(); }
    std::vector<FightSoldierInfo> GetFightSoldierInfo() { return List<FightSoldierInfo>(); }

private:
    friend class Core::Singleton<DatabaseHelper>;
    DatabaseHelper();

    std::optional<std::vector<Soldier>> soldiers;
    std::optional<std::vector<Enemy>> enemies;
};
