#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/config/reflection/reflection.h"

struct sqlite3;

namespace Db {

// A cell value: NULL (monostate), integer, real or text.
using DbValue = Reflect::Value;

// An error of the database library, with its result code (SQLITE_NOTADB = 26 for a wrong key).
class SQLiteException : public std::runtime_error {
public:
    SQLiteException(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;
};

inline constexpr int SQLITE_NOTADB_CODE = 26;

// A condition on a record's columns, evaluated by the database:
//     connection.Query<SoldierData>(Db::Col("SoldierId") == 7 && Db::Col("Lv") >= 2)
// Column names are checked against the record's description; every value is a bound parameter.
class Filter {
public:
    Filter operator&&(const Filter& other) const { return Join("AND", other); }
    Filter operator||(const Filter& other) const { return Join("OR", other); }
    Filter operator!() const;

    // The SQL text for `record`, appending the values to bind to `params`; throws std::invalid_argument
    // for a column the record does not have.
    std::string Sql(const Reflect::RecordDesc& record, std::vector<DbValue>& params) const;

private:
    friend class Column;
    enum class Node { Compare, Junction, Not, IsNull };
    Filter Join(const char* op, const Filter& other) const;

    Node node = Node::Compare;
    std::string column;
    std::string op;
    DbValue value;
    std::vector<Filter> children;
};

class Column {
public:
    explicit Column(std::string name) : name_(std::move(name)) {}
    template <class T>
    Filter operator==(const T& v) const {
        return Make("=", Value(v));
    }
    template <class T>
    Filter operator!=(const T& v) const {
        return Make("<>", Value(v));
    }
    template <class T>
    Filter operator<(const T& v) const {
        return Make("<", Value(v));
    }
    template <class T>
    Filter operator<=(const T& v) const {
        return Make("<=", Value(v));
    }
    template <class T>
    Filter operator>(const T& v) const {
        return Make(">", Value(v));
    }
    template <class T>
    Filter operator>=(const T& v) const {
        return Make(">=", Value(v));
    }
    Filter IsNull() const;

private:
    template <class T>
    static DbValue Value(const T& v) {
        if constexpr (std::is_convertible_v<T, std::string>)
            return std::string(v);
        else
            return Reflect::detail::ToValue(v);
    }
    Filter Make(const char* op, DbValue v) const;
    std::string name_;
};

inline Column Col(std::string name) {
    return Column(std::move(name));
}

// One open database file. Tables follow record descriptions: a table per record, named after it, one
// column per field that is not marked NotColumn, the PrimaryKey field as key. SQL is only ever built from
// the described names; values are always bound. Outside RunInTransaction every statement commits at once.
class SQLiteConnection {
public:
    // Opens the file, creating it when missing; with a key the file is encrypted (SQLCipher). Throws
    // SQLiteException when the library is not SQLCipher (an unencrypted library would silently ignore the
    // key) and when the key does not open the file (code SQLITE_NOTADB_CODE).
    //
    // ReadOnly never writes the file nor its log: a look at a save before anything is done to it (the
    // log is read, not replayed into the file, and stays as it is).
    // Unsynced writes without a single sync: for a new file that nothing depends on until its maker has
    // synced it and put it in its place.
    enum class Access { ReadWrite, ReadOnly, Unsynced };
    SQLiteConnection(const std::filesystem::path& path, const std::optional<std::string>& key,
                     Access access = Access::ReadWrite);
    ~SQLiteConnection();
    SQLiteConnection(const SQLiteConnection&) = delete;
    SQLiteConnection& operator=(const SQLiteConnection&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string CipherVersion();
    // "ok" for a sound file, else the library's findings.
    std::string IntegrityCheck();
    // Seals the whole file with another key, in one transaction.
    void Rekey(const std::string& key);
    // Synced (the default): the log synced at each checkpoint and when it starts, the file after each
    // checkpoint. Unsynced: never, not even the log's first write; only for what may be lost in a power cut
    // because it can be made again.
    void SetSynced(bool synced);

    int Execute(const std::string& sql, const std::vector<DbValue>& params = {});
    std::vector<std::vector<DbValue>> QueryRows(const std::string& sql,
                                                const std::vector<DbValue>& params = {});

    bool TableExists(const std::string& table);
    std::vector<std::string> ColumnsOf(const std::string& table);

    // Runs `work` inside a transaction (a savepoint when one is open already): all of it or nothing.
    void RunInTransaction(const std::function<void()>& work);

    // Keeps an existing table and adds the columns it lacks.
    void CreateTable(const Reflect::RecordDesc& record);
    void DropTable(const Reflect::RecordDesc& record);
    // An AutoIncrement key is left to the database and written back into the record.
    void Insert(const Reflect::RecordDesc& record, void* object);
    // By primary key; the number of rows changed.
    int Update(const Reflect::RecordDesc& record, const void* object);
    int Delete(const Reflect::RecordDesc& record, const void* object);
    // Rows in table order, each read into a fresh object made by `make`.
    void Read(const Reflect::RecordDesc& record, const Filter* where, const std::function<void*()>& make);

    template <class T>
    void CreateTable() {
        CreateTable(Reflect::Describe<T>());
    }
    template <class T>
    void DropTable() {
        DropTable(Reflect::Describe<T>());
    }
    template <class T>
    T& Insert(T& object) {
        Insert(Reflect::Describe<T>(), &object);
        return object;
    }
    template <class T>
    int Update(const T& object) {
        return Update(Reflect::Describe<T>(), &object);
    }
    template <class T>
    int Delete(const T& object) {
        return Delete(Reflect::Describe<T>(), &object);
    }
    template <class T>
    std::vector<T> Table() {
        return ReadAll<T>(nullptr);
    }
    template <class T>
    std::vector<T> Query(const Filter& where) {
        return ReadAll<T>(&where);
    }

private:
    template <class T>
    std::vector<T> ReadAll(const Filter* where) {
        std::vector<T> rows;
        Read(Reflect::Describe<T>(), where, [&rows]() -> void* { return &rows.emplace_back(); });
        return rows;
    }
    [[noreturn]] void Fail(int code, const std::string& what);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    int savepoints_ = 0;
};

}  // namespace Db
