// The field-based table parser: quoted cells, hexadecimal numbers, vectors, arrays and maps.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/config/records/config_enums.h"
#include "game/config/table/table_parser.h"
#include "tools/fuzz/fuzz_support.h"

namespace {

using TableConfig::TableParser;

// A field of every type the parser converts.
struct Row {
    int Id = 0;
    std::int16_t Small = 0;
    unsigned char Byte = 0;
    float Single = 0;
    double Double = 0;
    bool Flag = false;
    std::string Name;
    engine::Vector2 Flat;
    engine::Vector3 Pos;
    std::vector<int> Ids;
    std::vector<float> Weights;
    std::vector<engine::Vector2> Path;
    std::vector<engine::Vector3> Points;
    std::map<int, int> Drops;
    std::map<int, float> Chances;
    std::map<std::string, int> Counts;
    std::map<std::string, float> Shares;
    MoveType Move = MoveType::Land;
};
MF_RECORD(Row, MF_FIELD(Id), MF_FIELD(Small), MF_FIELD(Byte), MF_FIELD(Single), MF_FIELD(Double),
          MF_FIELD(Flag), MF_FIELD(Name), MF_FIELD(Flat), MF_FIELD(Pos), MF_FIELD(Ids), MF_FIELD(Weights),
          MF_FIELD(Path), MF_FIELD(Points), MF_FIELD(Drops), MF_FIELD(Chances), MF_FIELD(Counts),
          MF_FIELD(Shares), MF_FIELD(Move));

// The splitters throw std::invalid_argument for text that does not convert; nothing else may escape.
template <class F>
void Split(F split) {
    try {
        split();
    } catch (const std::invalid_argument&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    const std::string text = Fuzz::Text(data, size);
    try {
        TableParser::ParseText<Row>(text);
    } catch (const std::invalid_argument&) {
        // A badly escaped double quote: the one failure ParseText reports by throwing.
    }
    Split([&] { TableParser::SplitStringToVector3Array(text, '|', ','); });
    Split([&] { TableParser::SplitStringToIntArray(text, ','); });
    Split([&] { TableParser::SplitStringToDictStr_Float(text, '|', ','); });
    Split([&] { TableParser::SplitStringToDictInt_Int(text, '|', ','); });
    return 0;
}
