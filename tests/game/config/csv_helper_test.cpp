#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/config/csv/csv_helper.h"
#include "game/config/records/config_enums.h"
#include "tests/support/engine_fixture.h"

using CsvHandle::CsvHelper;

namespace {

struct Sample {
    int Id = 0;
    std::string Name = "unset";
    ::AttackPattern Pattern = ::AttackPattern::Ranged;
    bool Flag = false;
    float Rate = 0;
    std::vector<int> Numbers;
    std::vector<std::string> Words;
    int Kept = 42;    // no column feeds it in most files
    int Renamed = 0;  // fed by the column titled "Alias"
    int Secret = 7;   // never fed from a file
};
MF_RECORD(Sample, MF_FIELD(Id), MF_FIELD(Name), MF_FIELD(Pattern), MF_FIELD(Flag), MF_FIELD(Rate),
          MF_FIELD(Numbers), MF_FIELD(Words), MF_FIELD(Kept), MF_FIELD(Renamed, WriteValueAttribute("Alias")),
          MF_FIELD(Secret, NonWriteValueAttribute()));

// Every type the base converter serves, once.
struct AllTypes {
    std::int32_t I32 = -1;
    std::uint32_t U32 = 1;
    std::int16_t I16 = -1;
    std::uint16_t U16 = 1;
    std::int64_t I64 = -1;
    std::uint64_t U64 = 1;
    float F = -1;
    double D = -1;
    Reflect::Decimal M = -1;
    std::string S = "x";
    char C = 'x';
    unsigned char B = 1;
    signed char SB = -1;
    bool Bo = true;
    MoveType E = MoveType::Sea;
};
MF_RECORD(AllTypes, MF_FIELD(I32), MF_FIELD(U32), MF_FIELD(I16), MF_FIELD(U16), MF_FIELD(I64), MF_FIELD(U64),
          MF_FIELD(F), MF_FIELD(D), MF_FIELD(M), MF_FIELD(S), MF_FIELD(C), MF_FIELD(B), MF_FIELD(SB),
          MF_FIELD(Bo), MF_FIELD(E));

struct NeverRead {
    int Id = 0;
};
MF_RECORD(NeverRead, MF_FIELD(Id));

class CsvHelperTest : public mf::test::EngineTest {};

TEST_F(CsvHelperTest, NoteLinesAtTheTopAreSetAsideAndTheNextLineIsTheTitle) {
    auto rows =
        CsvHelper::ReadContent<Sample>("#first note\n\"#second note\nId,Name\n1,Sword\n#between\n2,Bow");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Id, 1);
    EXPECT_EQ(rows[1].Name, "Bow");
    // Through ReadValue, which leaves note lines out: an empty list, not nothing.
    auto notes = CsvHelper::LastFileTitleNote();
    ASSERT_TRUE(notes.has_value());
    EXPECT_TRUE(notes->empty());

    CsvHelper::ReadContent<Sample>("Id\n1");
    EXPECT_FALSE(CsvHelper::LastFileTitleNote().has_value());
}

TEST_F(CsvHelperTest, QuotedCellsKeepCommasAndUndoubleQuotes) {
    auto rows = CsvHelper::ReadContent<Sample>("Id,Name,Kept\n1,\"Sir, \"\"the\"\" Brave\",5\n2,\"plain\",6");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Name, "Sir, \"the\" Brave");
    EXPECT_EQ(rows[0].Kept, 5);
    EXPECT_EQ(rows[1].Name, "plain");
}

TEST_F(CsvHelperTest, ColumnsMapByTitleAttributeFirstAndUnknownColumnsAreIgnored) {
    auto rows = CsvHelper::ReadContent<Sample>("Id,Alias,Nonsense,Secret,Renamed\n1,11,zzz,99,22");
    ASSERT_EQ(rows.size(), 1u);
    // "Alias" feeds Renamed, and so does the title "Renamed" (the field's own name) after it.
    EXPECT_EQ(rows[0].Renamed, 22);
    EXPECT_EQ(rows[0].Secret, 7);  // NonWriteValueAttribute: never fed
    EXPECT_EQ(rows[0].Kept, 42);   // no column: keeps its constructor value
    EXPECT_EQ(rows[0].Name, "unset");
}

TEST_F(CsvHelperTest, EnumerationsReadByNameInAnyCaseOrByNumber) {
    auto rows = CsvHelper::ReadContent<Sample>("Id,Pattern\n1,melee\n2,1\n3,MELEE\n4,Ranged\n5,archer");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].Pattern, AttackPattern::Melee);
    EXPECT_EQ(rows[1].Pattern, AttackPattern::Melee);
    EXPECT_EQ(rows[2].Pattern, AttackPattern::Melee);
    EXPECT_EQ(rows[3].Pattern, AttackPattern::Ranged);
    // An unknown name is logged and the field gets its empty value (0, Ranged).
    EXPECT_EQ(rows[4].Pattern, AttackPattern::Ranged);
    EXPECT_TRUE(Logged("AttackPattern\narcher\n"));
}

TEST_F(CsvHelperTest, ShortAndEmptyLinesAreSkippedWithAWarningAndExtraCellsIgnored) {
    auto rows = CsvHelper::ReadContent<Sample>("Id,Name,Kept\n1,a,1\n2,b\n\n3,c,3\r\n4,d,4,extra,cells\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Id, 1);
    EXPECT_EQ(rows[1].Id, 3);
    EXPECT_EQ(rows[1].Kept, 3);  // the carriage return of a CRLF line is trimmed off its last cell
    EXPECT_EQ(rows[2].Kept, 4);
    EXPECT_TRUE(Logged("line 3 has 2 cells for 3 titles; skipped"));
    EXPECT_TRUE(Logged("line 4 is empty; skipped"));
    EXPECT_TRUE(Logged("line 7 is empty; skipped"));  // the line feed at the very end
}

TEST_F(CsvHelperTest, ArrayCellsSplitAtCommasUnlessEscaped) {
    auto rows = CsvHelper::ReadContent<Sample>(
        "Id,Numbers,Words\n1,\"1,2, 3\",\"a\\,b,c\"\n2,7,\n3,\"4,x,6\",\"\\\\,d\"");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rows[0].Words, (std::vector<std::string>{"a,b", "c"}));
    EXPECT_EQ(rows[1].Numbers, (std::vector<int>{7}));
    EXPECT_TRUE(rows[1].Words.empty());
    // A piece that does not convert stays empty, and the rest of the array is read.
    EXPECT_EQ(rows[2].Numbers, (std::vector<int>{4, 0, 6}));
    EXPECT_TRUE(Logged("Int32\nx\n"));
    // An even run of backslashes is an escaped backslash, not an escaped comma.
    EXPECT_EQ(rows[2].Words, (std::vector<std::string>{"\\", "d"}));
}

TEST_F(CsvHelperTest, EveryBaseTypeConvertsAndFailuresLeaveTheEmptyValue) {
    const std::string titles = "I32,U32,I16,U16,I64,U64,F,D,M,S,C,B,SB,Bo,E";
    auto rows = CsvHelper::ReadContent<AllTypes>(
        titles +
        "\n-2147483648,4294967295,-32768,65535,-9000000000,18000000000000000000,"
        "0.5,1e3,2.25,text,q,255,-128,TRUE,air"
        "\n2147483648,-1,32768,1.5,x,-5,abc,,,,qq,256,128,yes,Swim"
        "\n,,,,,,,,,,,,,false,2");
    ASSERT_EQ(rows.size(), 3u);
    const AllTypes& ok = rows[0];
    EXPECT_EQ(ok.I32, INT32_MIN);
    EXPECT_EQ(ok.U32, UINT32_MAX);
    EXPECT_EQ(ok.I16, INT16_MIN);
    EXPECT_EQ(ok.U16, 65535);
    EXPECT_EQ(ok.I64, -9000000000LL);
    EXPECT_EQ(ok.U64, 18000000000000000000ULL);
    EXPECT_FLOAT_EQ(ok.F, 0.5f);
    EXPECT_DOUBLE_EQ(ok.D, 1000.0);
    EXPECT_EQ(ok.M, 2.25L);
    EXPECT_EQ(ok.S, "text");
    EXPECT_EQ(ok.C, 'q');
    EXPECT_EQ(ok.B, 255);
    EXPECT_EQ(ok.SB, -128);
    EXPECT_TRUE(ok.Bo);
    EXPECT_EQ(ok.E, MoveType::Air);

    // Out of range, malformed or unknown: every field falls to its empty value.
    const AllTypes& bad = rows[1];
    EXPECT_EQ(bad.I32, 0);
    EXPECT_EQ(bad.U32, 0u);
    EXPECT_EQ(bad.I16, 0);
    EXPECT_EQ(bad.U16, 0);
    EXPECT_EQ(bad.I64, 0);
    EXPECT_EQ(bad.U64, 0u);
    EXPECT_EQ(bad.F, 0.0f);
    EXPECT_EQ(bad.C, '\0');
    EXPECT_EQ(bad.B, 0);
    EXPECT_EQ(bad.SB, 0);
    EXPECT_FALSE(bad.Bo);
    EXPECT_EQ(bad.E, MoveType::Land);
    EXPECT_TRUE(Logged("Int32\n2147483648\n"));
    EXPECT_TRUE(Logged("Boolean\nyes\n"));

    // Empty cells give empty values without a complaint; an enumeration also reads by number.
    const AllTypes& empty = rows[2];
    EXPECT_EQ(empty.I32, 0);
    EXPECT_EQ(empty.S, "");
    EXPECT_EQ(empty.D, 0.0);
    EXPECT_EQ(empty.E, MoveType::Sea);
}

TEST_F(CsvHelperTest, SerializeOfATypeNeverReflectedFails) {
    try {
        CsvHelper::Serialize<NeverRead>({"Id"}, {{"1"}});
        FAIL() << "expected the reflection error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "反射属性失败,字典中不存在");
    }
    CsvHelper::RefectType<NeverRead>();
    auto rows = CsvHelper::Serialize<NeverRead>({"Id"}, {{"5"}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Id, 5);
}

TEST_F(CsvHelperTest, TextHelpers) {
    EXPECT_EQ(CsvHelper::DelESC("a\\,b\\\\c", '\\'), "a,b\\c");
    EXPECT_EQ(CsvHelper::DelESC("say \"\"hi\"\"", '"'), "say \"hi\"");
    std::deque<std::string> queue{"\"a", "b", "c\""};
    EXPECT_EQ(CsvHelper::GetStringByQueue(queue, ','), "a,b,c");
    EXPECT_EQ(CsvHelper::GetStringByQueue(queue, '|', false), "\"a|b|c\"");
    std::deque<std::string> none;
    EXPECT_EQ(CsvHelper::GetStringByQueue(none, ',', false), "");
    EXPECT_EQ(CsvHelper::ReadTitle("  Id,Name ,Hp \r"), (std::vector<std::string>{"Id", "Name ", "Hp"}));
    EXPECT_EQ(CsvHelper::ReadLines("a,b\r\nc\rd,\"e,f\""),
              (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}, {"d", "\"e", "f\""}}));
    // A quoted cell still open at the end of its line is dropped.
    EXPECT_EQ(CsvHelper::ReadValue({"1,\"open, never closed"}),
              (std::vector<std::vector<std::string>>{{"1"}}));
}

TEST_F(CsvHelperTest, AByteOrderMarkDoesNotHideTheFirstTitle) {
    auto rows = CsvHelper::ReadContent<Sample>("\xEF\xBB\xBFId,Name\n3,x");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Id, 3);
}

// A converter that reads integers as their number of characters, to see which converter serves a type.
class LengthConvert : public CsvHandle::ICustomConvert {
public:
    std::any Parse(const Reflect::TypeDesc&, const std::string& text) override {
        return static_cast<int>(text.size());
    }
};

TEST_F(CsvHelperTest, ConvertersWithCanReplaceFalseTakeOverAndOthersDoNot) {
    struct Case {
        std::optional<CsvHandle::CustomConvertAttribute> attribute;
        int expected;  // for the cell "12345"
    };
    const Case cases[] = {
        {CsvHandle::CustomConvertAttribute(false, {typeid(int)}), 5},
        {CsvHandle::CustomConvertAttribute({typeid(int)}), 5},  // CanReplace defaults to false
        {CsvHandle::CustomConvertAttribute(true, {typeid(int)}), 12345},
        {std::nullopt, 12345},  // a converter without attribute is skipped
    };
    for (const auto& c : cases) {
        int id = CsvHandle::CustomConvertRegistry::Register([] { return std::make_unique<LengthConvert>(); },
                                                            c.attribute);
        auto rows = CsvHelper::ReadContent<Sample>("Id\n12345");
        CsvHandle::CustomConvertRegistry::Unregister(id);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Id, c.expected);
    }
    EXPECT_EQ(CsvHelper::ReadContent<Sample>("Id\n12345")[0].Id, 12345);
}

}  // namespace
