/*
 * Wraps one SQLCipher database file and maps described records to its tables. Record descriptions
 * supply the table and column names, Filter trees become WHERE text, and the values travel apart
 * from the SQL as bound parameters. Everything after opening and keying runs through Execute or
 * QueryRows, which prepare, bind, step and finalize one statement per call, apart from the direct
 * call that changes the key. Errors of the library leave as SQLiteException, while a record that
 * cannot be mapped raises a standard logic error. Nested transactions share one depth counter,
 * which names their savepoints.
 */
#include "game/config/db/sqlite_connection.h"

#include <sqlcipher/sqlite3.h>

#include <cstring>
#include <limits>

#ifndef SQLITE_HAS_CODEC
#error "the database layer must be compiled against SQLCipher with SQLITE_HAS_CODEC"
#endif

namespace Db {
namespace {

// Makes an SQL identifier; a quote inside the name is doubled so that it cannot end the identifier
// early: a"b becomes "a""b".
std::string Quote(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

const char* ColumnType(const Reflect::FieldDesc& f, const Reflect::RecordDesc& record) {
    using Reflect::Kind;
    switch (f.type->kind) {
        case Kind::Bool:
        case Kind::Char:
        case Kind::Int8:
        case Kind::UInt8:
        case Kind::Int16:
        case Kind::UInt16:
        case Kind::Int32:
        case Kind::UInt32:
        case Kind::Int64:
        case Kind::UInt64:
        case Kind::Enum:
            // SQLite accepts autoincrement only on a column declared exactly integer primary key,
            // so this word matters to CreateTable.
            return "integer";
        case Kind::Float:
        case Kind::Double:
        case Kind::Decimal:
            return "float";
        case Kind::String:
            return "varchar";
        default:
            throw std::logic_error("field " + f.name + " of " + record.name + " (" + f.type->name +
                                   ") cannot be a column; mark it NotColumn");
    }
}

// Keeps the order of the description, which Read relies on to match cell i with column i. The
// pointers lead into `record`, so it must outlive the result.
std::vector<const Reflect::FieldDesc*> Columns(const Reflect::RecordDesc& record) {
    std::vector<const Reflect::FieldDesc*> cols;
    for (const auto& f : record.fields)
        if (f.IsColumn()) {
            ColumnType(f, record);  // rejects fields that cannot be stored
            cols.push_back(&f);
        }
    return cols;
}

// Update and Delete find their row by this field alone, so a record without a key is refused
// before any SQL runs.
const Reflect::FieldDesc& KeyOf(const Reflect::RecordDesc& record) {
    const Reflect::FieldDesc* key = record.PrimaryKeyField();
    if (!key) throw std::logic_error("record " + record.name + " has no primary key");
    return *key;
}

// A prepared statement that finalizes itself.
class Statement {
public:
    // Does not throw: the caller must check prepareResult() before binding or stepping. After a
    // failed prepare stmt_ is null, which sqlite3_finalize accepts.
    Statement(sqlite3* db, const std::string& sql) {
        rc_ = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int prepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

    int Bind(const std::vector<DbValue>& params) {
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite counts parameters from 1, so params[0] fills the first question mark.
            int index = static_cast<int>(i) + 1;
            int rc = SQLITE_OK;
            const DbValue& v = params[i];
            // An unsigned value keeps its 64 bits but is stored as signed: 2^64 - 1 is stored as
            // -1. SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive this
            // call.
            if (std::holds_alternative<std::monostate>(v))
                rc = sqlite3_bind_null(stmt_, index);
            else if (const bool* b = std::get_if<bool>(&v))
                rc = sqlite3_bind_int64(stmt_, index, *b ? 1 : 0);
            else if (const auto* n = std::get_if<std::int64_t>(&v))
                rc = sqlite3_bind_int64(stmt_, index, *n);
            else if (const auto* u = std::get_if<std::uint64_t>(&v))
                rc = sqlite3_bind_int64(stmt_, index, static_cast<sqlite3_int64>(*u));
            else if (const double* d = std::get_if<double>(&v))
                rc = sqlite3_bind_double(stmt_, index, *d);
            else if (const auto* s = std::get_if<std::string>(&v))
                rc =
                    sqlite3_bind_text(stmt_, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }

    // Goes by what the cell holds, not by the declared column type. A bool bound as 1 therefore
    // comes back as the integer 1, and the field's own setter has to convert it.
    DbValue ColumnValue(int i) const {
        switch (sqlite3_column_type(stmt_, i)) {
            case SQLITE_INTEGER:
                return static_cast<std::int64_t>(sqlite3_column_int64(stmt_, i));
            case SQLITE_FLOAT:
                return sqlite3_column_double(stmt_, i);
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                // The pointer is fetched before the size, so that the size belongs to the same
                // form of the data. With an explicit size, text containing zero bytes stays whole.
                const void* data = sqlite3_column_blob(stmt_, i);
                int size = sqlite3_column_bytes(stmt_, i);
                return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
            }
            default:
                return std::monostate{};
        }
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

}  // namespace

// ---- filters

Filter Filter::operator!() const {
    Filter f;
    f.node = Node::Not;
    f.children.push_back(*this);
    return f;
}

Filter Filter::Join(const char* joiner, const Filter& other) const {
    Filter f;
    f.node = Node::Junction;
    f.op = joiner;
    // Both operands are copied, so a filter owns its whole tree and may outlive the temporaries it
    // was built from.
    f.children = {*this, other};
    return f;
}

// Walks the tree and adds values in the order of their question marks. SoldierId == 7 && Lv >= 2
// gives (("SoldierId" = ?) AND ("Lv" >= ?)) with 7 and 2 in `params`. The parentheses around each
// node keep the tree's grouping whatever SQL's precedence is.
std::string Filter::Sql(const Reflect::RecordDesc& record, std::vector<DbValue>& params) const {
    auto checked = [&](const std::string& name) {
        const Reflect::FieldDesc* f = record.Find(name);
        // Names cannot be bound, so only a name found in the description gets into the SQL text.
        if (!f || !f->IsColumn()) throw std::invalid_argument(record.name + " has no column " + name);
        return Quote(f->name);
    };
    switch (node) {
        case Node::Compare:
            params.push_back(value);
            return "(" + checked(column) + " " + op + " ?)";
        case Node::IsNull:
            return "(" + checked(column) + " IS NULL)";
        case Node::Not:
            return "(NOT " + children[0].Sql(record, params) + ")";
        case Node::Junction: {
            // Two separate statements fix the order: inside one expression the right side could be
            // evaluated first, and its values would land on the left side's question marks.
            std::string left = children[0].Sql(record, params);
            std::string right = children[1].Sql(record, params);
            return "(" + left + " " + op + " " + right + ")";
        }
    }
    return {};
}

// `op` goes into the SQL text as it is and must be a fixed operator; `v` only ever becomes a bound
// value.
Filter Column::Make(const char* op, DbValue v) const {
    Filter f;
    f.node = Filter::Node::Compare;
    f.column = name_;
    f.op = op;
    f.value = std::move(v);
    return f;
}

// Needs its own node because in SQL a comparison with NULL is never true, not even NULL = NULL.
Filter Column::IsNull() const {
    Filter f;
    f.node = Filter::Node::IsNull;
    f.column = name_;
    return f;
}

// ---- connection

SQLiteConnection::SQLiteConnection(const std::filesystem::path& path, const std::optional<std::string>& key,
                                   Access access)
    : path_(path) {
    const int flags =
        access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    // A failed open usually still yields a handle, which holds the message and has to be closed.
    // It is null only when SQLite could not allocate it, and then the code's general text must do.
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SQLiteException(rc, "cannot open " + path.string() + ": " + message);
    }
    try {
        if (key) {
            // The key has to be set before anything reads the file, since the first page is
            // already encrypted.
            rc = sqlite3_key(db_, key->data(), static_cast<int>(key->size()));
            if (rc != SQLITE_OK) Fail(rc, "cannot set the key of " + path.string());
        }
        // A plain SQLite library accepts the key above and ignores it; only SQLCipher knows this pragma.
        if (CipherVersion().empty())
            throw SQLiteException(SQLITE_MISUSE, "the database library is not SQLCipher; refusing to open " +
                                                     path.string() + " unencrypted");
        // A wrong key shows only at the first read of the file.
        QueryRows("SELECT count(*) FROM sqlite_master");
        // Switching the journal mode can write to the file, so a read-only connection stops before
        // it.
        if (access == Access::ReadOnly) return;
        // The write-ahead log with syncs only at checkpoints: a commit is a write to the log, so a process
        // killed at any moment keeps every committed transaction and the file is never torn; a power cut
        // may lose the last commits before a checkpoint, never the file.
        if (access == Access::Unsynced) SetSynced(false);
        // Unsynced turns syncs off before this switch, because the switch itself may already write
        // and sync.
        QueryRows("PRAGMA journal_mode = WAL");
        if (access != Access::Unsynced) SetSynced(true);
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the handle is
        // closed here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SQLiteConnection::~SQLiteConnection() {
    // Statements live only inside Execute and QueryRows, so none is left open to make
    // sqlite3_close refuse.
    if (db_) sqlite3_close(db_);
}

// Call it right after the failing call: sqlite3_errmsg describes the latest one on the connection,
// and another call in between would replace the text.
void SQLiteConnection::Fail(int code, const std::string& what) {
    std::string message = what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    throw SQLiteException(code, message);
}

std::string SQLiteConnection::CipherVersion() {
    auto rows = QueryRows("PRAGMA cipher_version");
    if (rows.empty() || rows[0].empty()) return {};
    const auto* text = std::get_if<std::string>(&rows[0][0]);
    return text ? *text : std::string();
}

std::string SQLiteConnection::IntegrityCheck() {
    std::string result;
    for (const auto& row : QueryRows("PRAGMA integrity_check")) {
        if (row.empty()) continue;
        if (const auto* text = std::get_if<std::string>(&row[0])) {
            if (!result.empty()) result += "\n";
            result += *text;
        }
    }
    return result;
}

// The setting belongs to this connection and is not stored in the file. SQLite refuses to change
// it inside a transaction, so do not call this from RunInTransaction work.
void SQLiteConnection::SetSynced(bool synced) {
    Execute(synced ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = OFF");
}

// Must not run inside RunInTransaction, since the journal mode cannot leave or enter WAL while a
// transaction is open.
void SQLiteConnection::Rekey(const std::string& key) {
    // SQLCipher re-encrypts inside a rollback-journal transaction only: out of the log and back.
    QueryRows("PRAGMA journal_mode = DELETE");
    const int rc = sqlite3_rekey(db_, key.data(), static_cast<int>(key.size()));
    if (rc != SQLITE_OK) Fail(rc, "cannot re-key " + path_.string());
    QueryRows("PRAGMA journal_mode = WAL");
}

// Takes one statement; text after the first is not run. The result counts the rows of the latest
// INSERT, UPDATE or DELETE, so it means nothing after a CREATE or a SAVEPOINT.
int SQLiteConnection::Execute(const std::string& sql, const std::vector<DbValue>& params) {
    Statement st(db_, sql);
    if (st.prepareResult() != SQLITE_OK) Fail(st.prepareResult(), "cannot prepare \"" + sql + "\"");
    if (int rc = st.Bind(params); rc != SQLITE_OK) Fail(rc, "cannot bind the values of \"" + sql + "\"");
    int rc;
    // Rows are dropped, but stepping must go on until SQLite reports the end, or the statement
    // would not be complete.
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(rc, "\"" + sql + "\" failed");
    return sqlite3_changes(db_);
}

// Collects the whole result before returning. The statement is finalized by then, so callers can
// run other SQL while they walk the rows; an error midway throws and yields no partial result.
std::vector<std::vector<DbValue>> SQLiteConnection::QueryRows(const std::string& sql,
                                                              const std::vector<DbValue>& params) {
    Statement st(db_, sql);
    if (st.prepareResult() != SQLITE_OK) Fail(st.prepareResult(), "cannot prepare \"" + sql + "\"");
    if (int rc = st.Bind(params); rc != SQLITE_OK) Fail(rc, "cannot bind the values of \"" + sql + "\"");
    std::vector<std::vector<DbValue>> rows;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        int n = sqlite3_column_count(st.get());
        auto& row = rows.emplace_back();
        row.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            row.push_back(st.ColumnValue(i));
    }
    if (rc != SQLITE_DONE) Fail(rc, "\"" + sql + "\" failed");
    return rows;
}

bool SQLiteConnection::TableExists(const std::string& table) {
    return !QueryRows("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {table}).empty();
}

// The second cell of each table_info row is the column name. A table that does not exist gives no
// rows and so an empty list.
std::vector<std::string> SQLiteConnection::ColumnsOf(const std::string& table) {
    std::vector<std::string> names;
    // PRAGMA arguments cannot be bound; the name is quoted as an identifier.
    for (const auto& row : QueryRows("PRAGMA table_info(" + Quote(table) + ")"))
        if (row.size() > 1)
            if (const auto* name = std::get_if<std::string>(&row[1])) names.push_back(*name);
    return names;
}

// The outermost savepoint opens a transaction and its release commits. An inner one, mf_sp2 within
// mf_sp1, can roll back alone, but its release stores nothing until mf_sp1 is released.
void SQLiteConnection::RunInTransaction(const std::function<void()>& work) {
    const std::string name = "mf_sp" + std::to_string(++savepoints_);
    try {
        Execute("SAVEPOINT " + name);
    } catch (...) {
        --savepoints_;
        throw;
    }
    try {
        work();
        // Stands inside the try so that a failed commit is rolled back like a failure of `work`.
        Execute("RELEASE " + name);
        --savepoints_;
    } catch (...) {
        try {
            // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE removes
            // it. Errors here are swallowed so that the caller receives the original exception, as
            // SQLite may already have ended the transaction itself.
            Execute("ROLLBACK TO " + name);
            Execute("RELEASE " + name);
        } catch (...) {
        }
        --savepoints_;
        throw;
    }
}

void SQLiteConnection::CreateTable(const Reflect::RecordDesc& record) {
    // Checks every column first, so a field that cannot be stored throws before the database is
    // touched.
    auto cols = Columns(record);
    if (!TableExists(record.name)) {
        std::string sql = "CREATE TABLE " + Quote(record.name) + " (";
        for (std::size_t i = 0; i < cols.size(); ++i) {
            const auto& f = *cols[i];
            if (i) sql += ", ";
            sql += Quote(f.name) + " " + ColumnType(f, record);
            // The order of these words is fixed by the grammar: autoincrement must directly follow
            // primary key, as in "Id" integer primary key autoincrement not null.
            if (f.Has(Reflect::PrimaryKey)) sql += " primary key";
            if (f.Has(Reflect::AutoIncrement)) sql += " autoincrement";
            if (f.Has(Reflect::PrimaryKey)) sql += " not null";
        }
        sql += ")";
        Execute(sql);
        return;
    }
    // Existing columns keep their type and data, and columns unknown to the record stay. Rows
    // stored earlier hold NULL in an added column, which Read turns into a cleared field.
    auto existing = ColumnsOf(record.name);
    for (const auto* f : cols) {
        bool found = false;
        // SQLite ignores ASCII case in column names: with "lv" present, adding "Lv" would fail as
        // a duplicate.
        for (const auto& name : existing)
            if (sqlite3_stricmp(name.c_str(), f->name.c_str()) == 0) found = true;
        if (!found)
            Execute("ALTER TABLE " + Quote(record.name) + " ADD COLUMN " + Quote(f->name) + " " +
                    ColumnType(*f, record));
    }
}

void SQLiteConnection::DropTable(const Reflect::RecordDesc& record) {
    Execute("DROP TABLE IF EXISTS " + Quote(record.name));
}

void SQLiteConnection::Insert(const Reflect::RecordDesc& record, void* object) {
    std::string names, marks;
    std::vector<DbValue> params;
    const Reflect::FieldDesc* generated = nullptr;
    for (const auto* f : Columns(record)) {
        if (f->Has(Reflect::AutoIncrement)) {
            // Leaving the column out makes SQLite choose the key; whatever the object held there
            // is ignored and then overwritten.
            generated = f;
            continue;
        }
        if (!names.empty()) {
            names += ", ";
            marks += ", ";
        }
        names += Quote(f->name);
        marks += "?";
        params.push_back(f->type->get(f->cptr(object)));
    }
    // An empty column list is not valid SQL, so a record whose only column is generated takes the
    // DEFAULT VALUES form.
    std::string sql = names.empty()
                          ? "INSERT INTO " + Quote(record.name) + " DEFAULT VALUES"
                          : "INSERT INTO " + Quote(record.name) + " (" + names + ") VALUES (" + marks + ")";
    Execute(sql, params);
    // An integer primary key is the rowid itself. It must be read before another insert on this
    // connection changes it.
    if (generated)
        generated->type->set(generated->ptr(object),
                             static_cast<std::int64_t>(sqlite3_last_insert_rowid(db_)));
}

int SQLiteConnection::Update(const Reflect::RecordDesc& record, const void* object) {
    const auto& key = KeyOf(record);
    std::string sets;
    std::vector<DbValue> params;
    for (const auto* f : Columns(record)) {
        if (f == &key) continue;
        if (!sets.empty()) sets += ", ";
        sets += Quote(f->name) + " = ?";
        params.push_back(f->type->get(f->cptr(object)));
    }
    // A record with nothing but its key has nothing to set, so 0 comes back even if the row
    // exists.
    if (sets.empty()) return 0;
    // The key goes last because its question mark stands in the WHERE clause, after those of SET.
    params.push_back(key.type->get(key.cptr(object)));
    return Execute("UPDATE " + Quote(record.name) + " SET " + sets + " WHERE " + Quote(key.name) + " = ?",
                   params);
}

// Only the key of `object` is read; its other fields may differ from the stored row. No matching
// row gives 0, not an error.
int SQLiteConnection::Delete(const Reflect::RecordDesc& record, const void* object) {
    const auto& key = KeyOf(record);
    return Execute("DELETE FROM " + Quote(record.name) + " WHERE " + Quote(key.name) + " = ?",
                   {key.type->get(key.cptr(object))});
}

void SQLiteConnection::Read(const Reflect::RecordDesc& record, const Filter* where,
                            const std::function<void*()>& make) {
    auto cols = Columns(record);
    std::string names;
    for (const auto* f : cols) {
        if (!names.empty()) names += ", ";
        names += Quote(f->name);
    }
    std::vector<DbValue> params;
    std::string sql = "SELECT " + names + " FROM " + Quote(record.name);
    if (where) sql += " WHERE " + where->Sql(record, params);
    // Without an explicit order SQL promises none. With an integer primary key this is the order
    // of the keys.
    sql += " ORDER BY rowid";
    for (const auto& row : QueryRows(sql, params)) {
        // The object stays with the caller and is filled before the next make(), so ReadAll may
        // hand out pointers into a vector that moves its elements as it grows.
        void* object = make();
        for (std::size_t i = 0; i < cols.size(); ++i) {
            const auto* f = cols[i];
            void* field = f->ptr(object);
            if (std::holds_alternative<std::monostate>(row[i])) {
                f->type->clear(field);
            } else if (!f->type->set(field, row[i])) {
                // Ends the whole read: objects made so far remain with the caller, the last one
                // only partly filled.
                throw SQLiteException(SQLITE_MISMATCH, "the stored value of " + record.name + "." + f->name +
                                                           " does not fit its type " + f->type->name);
            }
        }
    }
}

}  // namespace Db
