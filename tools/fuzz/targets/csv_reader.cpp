// The CSV reader of the configuration tables, with the start-up check's rules over what it read: every
// kind of cell the converters know, quoted cells, escaped array elements, note lines, short lines.
#include <cstdint>
#include <string>
#include <vector>

#include "game/config/csv/csv_helper.h"
#include "game/content/kind_tables.h"
#include "tools/fuzz/fuzz_support.h"

namespace {

enum class Shade : std::int32_t { Dark = 0, Light = 1 };
MF_ENUM(Shade, Dark, Light);

// A record with a field of every kind the converters serve, arrays included.
struct Everything {
    bool Flag = false;
    char Letter = 0;
    signed char Tiny = 0;
    unsigned char Byte = 0;
    std::int16_t Short = 0;
    std::uint16_t UShort = 0;
    std::int32_t Int = 0;
    std::uint32_t UInt = 0;
    std::int64_t Long = 0;
    std::uint64_t ULong = 0;
    float Single = 0;
    double Double = 0;
    long double Decimal = 0;
    std::string Text;
    Shade Colour = Shade::Dark;
    std::vector<int> Numbers;
    std::vector<std::string> Words;
    std::vector<Shade> Shades;
};
MF_RECORD(Everything, MF_FIELD(Flag), MF_FIELD(Letter), MF_FIELD(Tiny), MF_FIELD(Byte), MF_FIELD(Short),
          MF_FIELD(UShort), MF_FIELD(Int), MF_FIELD(UInt), MF_FIELD(Long), MF_FIELD(ULong), MF_FIELD(Single),
          MF_FIELD(Double), MF_FIELD(Decimal), MF_FIELD(Text, WriteValueAttribute("Words and all")),
          MF_FIELD(Colour), MF_FIELD(Numbers), MF_FIELD(Words), MF_FIELD(Shades));

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    const std::string text = Fuzz::Text(data, size);
    const int lines = Fuzz::LineCount(text);

    CsvHandle::CsvReadReport report;
    const std::vector<Everything> rows = CsvHandle::CsvHelper::ReadContent<Everything>(text, '#', &report);
    Fuzz::Require(report.recordLines.size() == rows.size(), "every record has its line");
    for (int line : report.recordLines)
        Fuzz::Require(line > report.titleLine && line <= lines, "a record's line lies after the title line");

    Content::ContentErrors errors;
    Content::CheckSoldierTable("Soldier.csv", text, errors);
    Content::CheckEnemyTable("Enemy.csv", text, errors);
    for (const auto& e : errors)
        Fuzz::Require(e.line >= 0 && e.line <= lines, "an error's line lies in the text");

    CsvHandle::CsvHelper::ReadLines(text);
    CsvHandle::CsvHelper::SpiltArray(text);
    return 0;
}
