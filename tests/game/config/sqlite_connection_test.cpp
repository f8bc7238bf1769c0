/*
 * Runs SQLiteConnection against real database files, each test in a temporary directory of its
 * own. The records declared here supply the table names and columns that the typed calls work
 * from. Tests that need the file after a connection is done end that connection first, by a block
 * or a reset. Beyond storing and filtering rows, they pin how tables grow, how keys guard the
 * file, how transactions roll back and how unsuitable stored values are reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/config/db/sqlite_connection.h"
#include "game/config/records/config_enums.h"
#include "tests/support/temp_dir.h"

namespace {

// Tests fill this by position and often give only the first fields; the rest take these
// initializers, so a row made from an id and a name has Lv 1 and Attack Single.
struct Unit {
    int Id = 0;
    std::string Name;
    int Lv = 1;
    float Power = 0;
    AttackType Attack = AttackType::Single;
    std::string Scratch = "not stored";
};
// Id is passed as 0 and assigned by the database during Insert.
MF_RECORD(Unit, MF_FIELD(Id, PrimaryKey, AutoIncrement), MF_FIELD(Name), MF_FIELD(Lv), MF_FIELD(Power),
          MF_FIELD(Attack), MF_FIELD(Scratch, NotColumn));

// Two versions of one table: the second has a column more.
struct EvolvingV1 {
    int Id = 0;
    int A = 0;
};
// Both record types use the table name "Evolving", so one can read rows that the other stored.
MF_RECORD_AS(EvolvingV1, "Evolving", MF_FIELD(Id, PrimaryKey), MF_FIELD(A));
struct EvolvingV2 {
    int Id = 0;
    int A = 0;
    std::string B = "default";
};
MF_RECORD_AS(EvolvingV2, "Evolving", MF_FIELD(Id, PrimaryKey), MF_FIELD(A), MF_FIELD(B));

// SQLite integers hold up to 64 bits while Small ends at 32767, so the column can hold values the
// field cannot.
struct Narrow {
    int Id = 0;
    std::int16_t Small = 0;
};
MF_RECORD(Narrow, MF_FIELD(Id, PrimaryKey), MF_FIELD(Small));

class SQLiteConnectionTest : public ::testing::Test {
protected:
    // This must stay declared before the file path, because members initialize in declaration
    // order and the path is built from it.
    mf::test::TempDir dir;
    std::filesystem::path file = dir.path() / "test.db";
    // Each call opens a new connection to the same file; std::nullopt means no key at all.
    std::unique_ptr<Db::SQLiteConnection> Open(const std::optional<std::string>& key = std::string("k3y")) {
        return std::make_unique<Db::SQLiteConnection>(file, key);
    }
    // Returns the first 16 bytes, the length of SQLite's plain file signature with its closing
    // zero byte. Bytes that cannot be read stay zero.
    static std::string Header(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes(16, '\0');
        in.read(bytes.data(), 16);
        return bytes;
    }
};

TEST_F(SQLiteConnectionTest, RowsGoInWithCountingIdsAndComeBackInTableOrder) {
    auto db = Open();
    db->CreateTable<Unit>();
    Unit a{0, "a", 1, 1.5f, AttackType::Aoe, "x"}, b{0, "b", 2}, c{0, "c", 3};
    // Insert writes the new id back into the record, which is why it needs a variable and not a
    // temporary.
    db->Insert(a);
    db->Insert(b);
    EXPECT_EQ(a.Id, 1);
    EXPECT_EQ(b.Id, 2);
    // Removing the row with the highest id makes the next insert telling: without AutoIncrement,
    // SQLite could hand out 2 again.
    EXPECT_EQ(db->Delete(b), 1);
    db->Insert(c);
    EXPECT_EQ(c.Id, 3);  // ids are never reused

    a.Lv = 9;
    EXPECT_EQ(db->Update(a), 1);
    Unit ghost{42, "ghost"};
    // Changing or deleting a row that does not exist reports 0 affected rows and is no error.
    EXPECT_EQ(db->Update(ghost), 0);
    EXPECT_EQ(db->Delete(ghost), 0);

    auto rows = db->Table<Unit>();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Id, 1);
    EXPECT_EQ(rows[0].Lv, 9);
    EXPECT_FLOAT_EQ(rows[0].Power, 1.5f);
    EXPECT_EQ(rows[0].Attack, AttackType::Aoe);
    EXPECT_EQ(rows[0].Scratch, "not stored");  // NotColumn: the constructor's value
    EXPECT_EQ(rows[1].Name, "c");
    EXPECT_EQ(db->ColumnsOf("Unit"), (std::vector<std::string>{"Id", "Name", "Lv", "Power", "Attack"}));
}

TEST_F(SQLiteConnectionTest, FiltersRunInTheDatabaseWithBoundValues) {
    auto db = Open();
    db->CreateTable<Unit>();
    // This name holds quotes and SQL text. It must be stored and compared as an ordinary value,
    // leaving the table and its four rows intact.
    const char* hostile = "x'); DROP TABLE \"Unit\"; --";
    for (auto [name, lv] :
         std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}, {hostile, 3}, {"d", 2}}) {
        Unit u{0, name, lv};
        db->Insert(u);
    }
    auto names = [](const std::vector<Unit>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows)
            out.push_back(r.Name);
        return out;
    };
    using Db::Col;
    EXPECT_EQ(names(db->Query<Unit>(Col("Lv") == 2)), (std::vector<std::string>{"b", "d"}));
    // Lv >= 2 selects b, the long name and d; the negated condition then drops d.
    EXPECT_EQ(names(db->Query<Unit>(Col("Lv") >= 2 && !(Col("Name") == "d"))),
              (std::vector<std::string>{"b", hostile}));
    EXPECT_EQ(names(db->Query<Unit>(Col("Name") == hostile || Col("Lv") < 2)),
              (std::vector<std::string>{"a", hostile}));
    // All four rows have the default Attack, so excluding id 1 leaves three.
    EXPECT_EQ(names(db->Query<Unit>(Col("Attack") == AttackType::Single && Col("Id") != 1)).size(), 3u);
    EXPECT_EQ(db->Table<Unit>().size(), 4u);
    // Only described columns can be named.
    EXPECT_THROW(db->Query<Unit>(Col("Scratch") == "x"), std::invalid_argument);
    EXPECT_THROW(db->Query<Unit>(Col("Lv; DROP TABLE Unit") == 1), std::invalid_argument);
}

TEST_F(SQLiteConnectionTest, CreatingAnExistingTableKeepsItsRowsAndAddsMissingColumns) {
    {
        auto db = Open();
        db->CreateTable<EvolvingV1>();
        EvolvingV1 row{7, 70};
        db->Insert(row);
    }
    auto db = Open();
    // The table already exists with Id and A, so this only adds B; the row 7, 70 survives.
    db->CreateTable<EvolvingV2>();
    auto rows = db->Table<EvolvingV2>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Id, 7);
    EXPECT_EQ(rows[0].A, 70);
    EXPECT_EQ(rows[0].B, "");  // the new column is empty in old rows
    db->DropTable<EvolvingV2>();
    EXPECT_FALSE(db->TableExists("Evolving"));
}

TEST_F(SQLiteConnectionTest, TheFileIsEncryptedAndOnlyItsKeyOpensIt) {
    {
        auto db = Open("right");
        EXPECT_FALSE(db->CipherVersion().empty());
        db->CreateTable<Unit>();
        Unit u{0, "secret name"};
        db->Insert(u);
    }
    // The explicit length keeps the zero byte, which a plain C string conversion would cut off.
    EXPECT_NE(Header(file), std::string("SQLite format 3\0", 16));
    try {
        // Open does nothing but construct the connection, so a wrong key must already show there
        // and not at the first query.
        Open("wrong");
        FAIL() << "a wrong key must not open the file";
    } catch (const Db::SQLiteException& e) {
        EXPECT_EQ(e.code, Db::SQLITE_NOTADB_CODE);
    }
    EXPECT_THROW(Open(std::nullopt), Db::SQLiteException);
    EXPECT_EQ(Open("right")->Table<Unit>().size(), 1u);

    // Without a key the same library writes a plain file, which is how the comparison benchmark runs.
    auto plain = std::make_unique<Db::SQLiteConnection>(dir.path() / "plain.db", std::nullopt);
    plain->CreateTable<Unit>();
    // The connection has to be closed before the file's header is read.
    plain.reset();
    EXPECT_EQ(Header(dir.path() / "plain.db"), std::string("SQLite format 3\0", 16));
}

TEST_F(SQLiteConnectionTest, ATransactionIsAllOrNothing) {
    auto db = Open();
    db->CreateTable<Unit>();
    EXPECT_THROW(db->RunInTransaction([&] {
        Unit u{0, "lost"};
        db->Insert(u);
        // Finishing the inner transaction must not commit by itself: when the outer one throws,
        // both rows disappear and the exception reaches the caller.
        db->RunInTransaction([&] {
            Unit v{0, "nested"};
            db->Insert(v);
        });
        throw std::runtime_error("abort");
    }),
                 std::runtime_error);
    EXPECT_TRUE(db->Table<Unit>().empty());
    // The connection must still accept a new transaction after the rollback.
    db->RunInTransaction([&] {
        Unit u{0, "kept"};
        db->Insert(u);
    });
    EXPECT_EQ(db->Table<Unit>().size(), 1u);
}

TEST_F(SQLiteConnectionTest, StoredValuesThatDoNotFitTheirFieldAreAnError) {
    auto db = Open();
    db->CreateTable<Narrow>();
    // Raw SQL bypasses the record, so 100000 is stored without complaint and the error comes when
    // the row is read.
    db->Execute("INSERT INTO \"Narrow\" (\"Id\", \"Small\") VALUES (1, ?)", {std::int64_t{100000}});
    EXPECT_THROW(db->Table<Narrow>(), Db::SQLiteException);
    db->Execute("UPDATE \"Narrow\" SET \"Small\" = 'text'");
    EXPECT_THROW(db->Table<Narrow>(), Db::SQLiteException);
    // NULL is the exception among unsuitable values: it reads as 0 instead of throwing.
    db->Execute("UPDATE \"Narrow\" SET \"Small\" = NULL");
    ASSERT_EQ(db->Table<Narrow>().size(), 1u);
    EXPECT_EQ(db->Table<Narrow>()[0].Small, 0);
}

}  // namespace
