/*
 * Checks how CSV text becomes records and how the loaded rows are then found by key. The title
 * line decides which column fills which field, and each cell is converted by the type of its
 * field. A cell that fails to convert is logged and leaves the default, while broken quoting
 * throws. The last test loads a file through the table singleton, so its resource root has to be
 * set up first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "game/config/records/config_enums.h"
#include "game/config/table/table.h"
#include "game/config/table/table_parser.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/resource_root.h"

using TableConfig::TableParser;

namespace {

// Each field stands for a different cell conversion, from plain numbers to lists, points and maps.
struct Row {
    int Id = 0;
    std::string Name;
    engine::Vector3 Pos;
    std::vector<int> Ids;
    std::vector<engine::Vector2> Path;
    std::map<int, int> Drops;
    std::map<std::string, float> Weights;
    bool Flag = false;
    MoveType Move = MoveType::Land;
    std::int16_t Small = 0;
};
MF_RECORD(Row, MF_FIELD(Id), MF_FIELD(Name), MF_FIELD(Pos), MF_FIELD(Ids), MF_FIELD(Path), MF_FIELD(Drops),
          MF_FIELD(Weights), MF_FIELD(Flag), MF_FIELD(Move), MF_FIELD(Small));

class TableParserTest : public mf::test::EngineTest {};

TEST_F(TableParserTest, CellsConvertIntoVectorsArraysMapsAndEnumerations) {
    // Inside a quoted cell, commas separate parts and bars separate groups: "1,2|3,4" gives two
    // points, and "1,10|2,20" maps 1 to 10 and 2 to 20. The last line has no line break and still
    // counts as a row.
    auto rows = TableParser::ParseText<Row>(
        "Id,Name,Pos,Ids,Path,Drops,Weights,Flag,Move,Small\r\n"
        "0x1_F,\"Sir, \"\"Knight\"\"\",\"1,2,3\",\"4,5\",\"1,2|3,4\",\"1,10|2,20\",\"a,0.5|b,2\",2,Air,-7\r\n"
        "\r\n"
        "7,,NULL,\"0x10,0x1_1\",,,,0,Sea,");
    ASSERT_EQ(rows.size(), 2u);  // empty lines are dropped
    const Row& a = rows[0];
    // Hexadecimal cells may contain underscores: 0x1_F is 0x1F, which is 31.
    EXPECT_EQ(a.Id, 31);
    EXPECT_EQ(a.Name, "Sir, \"Knight\"");
    EXPECT_EQ(a.Pos, engine::Vector3(1, 2, 3));
    EXPECT_EQ(a.Ids, (std::vector<int>{4, 5}));
    EXPECT_EQ(a.Path, (std::vector<engine::Vector2>{{1, 2}, {3, 4}}));
    EXPECT_EQ(a.Drops, (std::map<int, int>{{1, 10}, {2, 20}}));
    EXPECT_EQ(a.Weights, (std::map<std::string, float>{{"a", 0.5f}, {"b", 2.0f}}));
    // The cell holds 2, so a flag is not limited to 0 and 1.
    EXPECT_TRUE(a.Flag);
    EXPECT_EQ(a.Move, MoveType::Air);
    EXPECT_EQ(a.Small, -7);
    const Row& b = rows[1];
    EXPECT_EQ(b.Id, 7);
    EXPECT_EQ(b.Pos, engine::Vector3());  // "null" in any case is the empty value
    EXPECT_EQ(b.Ids, (std::vector<int>{16, 17}));
    EXPECT_FALSE(b.Flag);
    EXPECT_EQ(b.Move, MoveType::Sea);
}

TEST_F(TableParserTest, AFailedCellIsLoggedAndTheLineGoesOn) {
    auto rows = TableParser::ParseText<Row>("Id,Move,Name\n12x,air,after\n3");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Id, 0);
    EXPECT_EQ(rows[0].Move, MoveType::Land);  // enumeration names are case-sensitive here
    EXPECT_EQ(rows[0].Name, "after");
    // Logged columns count from 1, and the entry quotes the complete line.
    EXPECT_TRUE(Logged("ParseError: Column=1 Name=Id Want=Int32 Get=12x Line=12x,air,after"));
    EXPECT_TRUE(Logged("ParseError: Column=2 Name=Move Want=MoveType Get=air"));
    // A line with fewer cells stops at its last cell.
    EXPECT_EQ(rows[1].Id, 3);
    EXPECT_EQ(rows[1].Name, "");
}

TEST_F(TableParserTest, WithoutKnownTitlesColumnsFollowTheFieldOrder) {
    // Neither title names a field, so the first column fills Id and the second Name. The title
    // line is still consumed and gives no row.
    auto rows = TableParser::ParseText<Row>("a,b\n5,five");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Id, 5);
    EXPECT_EQ(rows[0].Name, "five");
}

TEST_F(TableParserTest, ParseLineQuoting) {
    // A doubled quote inside a quoted cell yields one quote, a quote in the middle of an unquoted
    // cell is ordinary text, and a trailing comma adds an empty last cell.
    EXPECT_EQ(TableParser::ParseLine("a,\"b,c\",\"d\"\"e\",f\"g,"),
              (std::vector<std::string>{"a", "b,c", "d\"e", "f\"g", ""}));
    try {
        TableParser::ParseLine("1,\"bad\"x,2");
        FAIL() << "expected a format error";
    } catch (const std::invalid_argument& e) {
        // The 6 is the zero-based position of the quote that closes bad, after which only a comma
        // or the end may follow. The text is compared exactly, including its final space.
        EXPECT_EQ(std::string(e.what()), "[6]:格式错误，错误的双引号转义 near [1,\"bad\"x,2] ");
    }
}

struct Keyed : Quist::Table::ITable {
    int Id = 0;
    std::string Name;
    // Keys are 64-bit integers here, so the lookups below spell out std::int64_t to match.
    Quist::Table::TableKey Key() const override { return static_cast<std::int64_t>(Id); }
};
MF_RECORD(Keyed, MF_FIELD(Id), MF_FIELD(Name));

TEST_F(TableParserTest, TableKeepsSingleKeysApartFromRepeatedOnes) {
    mf::test::TempDir resources;
    std::filesystem::create_directories(resources.path() / "CSV");
    std::ofstream(resources.path() / "CSV" / "Keyed.csv") << "Id,Name\n1,one\n2,two\n2,deux\n3,three";
    mf::test::ScopedResourceRoot root(resources.path());

    // The scoped root must already be active, because the single instance reads CSV/Keyed.csv from
    // it and is kept afterwards.
    Quist::Table::Table<Keyed>& table = Quist::Table::Table<Keyed>::Ins();
    ASSERT_EQ(table.Data.size(), 4u);
    ASSERT_NE(table.GetModel(std::int64_t{1}), nullptr);
    EXPECT_EQ(table.GetModel(std::int64_t{1})->Name, "one");
    // Key 2 occurs twice, so the single lookup refuses it and only GetAllModel finds its rows; for
    // the unique key 1 it is the other way round.
    EXPECT_EQ(table.GetModel(std::int64_t{2}), nullptr);
    EXPECT_FALSE(table.GetAllModel(std::int64_t{1}).has_value());
    auto twos = table.GetAllModel(std::int64_t{2});
    ASSERT_TRUE(twos.has_value());
    ASSERT_EQ(twos->size(), 2u);
    EXPECT_EQ((*twos)[0]->Name, "two");
    EXPECT_EQ((*twos)[1]->Name, "deux");
    std::vector<std::string> all;
    for (const Keyed* k : table.GetAllModel())
        all.push_back(k->Name);
    // Rows with unique keys come first and repeated ones after them, so three precedes two despite
    // the file's order.
    EXPECT_EQ(all, (std::vector<std::string>{"one", "three", "two", "deux"}));
    EXPECT_EQ(&Quist::Table::Table<Keyed>::Ins(), &table);  // one instance per type
}

}  // namespace
