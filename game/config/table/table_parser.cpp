/*
 * Reads CSV text into records whose type is known here only through its reflection data. The text
 * is cut into lines, the first line decides which column feeds which field, and every further line
 * is cut into cells that are converted and written through a field pointer into an untyped object.
 * Two layers of splitting are at work: ParseLine respects quotes and keeps empty cells, while
 * Split works inside a single cell and drops empty pieces. Converters report bad text by throwing,
 * and ParseInto catches that per cell, so one bad value costs a log entry and not the record. No
 * state is kept between calls.
 */
#include "game/config/table/table_parser.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/core/log.h"

namespace TableConfig {
namespace {

// Empty pieces are dropped, so positions in the result need not match positions in the text:
// "1,,2," gives {"1", "2"}. Empty text gives an empty list. Pieces are not trimmed.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t at = text.find(sep, start);
        std::string part = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!part.empty()) parts.push_back(part);
        if (at == std::string::npos) break;
        // After a trailing separator start equals text.size(), which find and substr both accept;
        // the last piece is then empty and gets dropped.
        start = at + 1;
    }
    return parts;
}

std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    // Blank text has to leave here, since substr throws when its start is npos.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Accepts a number only if it fills the whole trimmed text and fits N. "12" passes; "12a", "3.5"
// for an integer and "40000" for a 16-bit integer throw. std::from_chars ignores the locale, so
// the decimal sign is always a point.
template <class N>
N Number(const std::string& raw) {
    std::string text = Trim(raw);
    const char* first = text.data();
    // std::from_chars does not accept a leading plus sign, so it is stepped over.
    if (!text.empty() && text[0] == '+') ++first;
    N value{};
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("\"" + raw + "\" is not a number of the wanted type");
    return value;
}

// Adds hexadecimal with a lowercase "0x" prefix to what Number accepts; underscores between the
// digits are ignored, so "0x00_FF" gives 255.
int Int32(const std::string& raw) {
    std::string text = Trim(raw);
    if (text.rfind("0x", 0) == 0) {
        std::string digits;
        for (char c : text.substr(2))
            if (c != '_') digits += c;
        // Parsed as unsigned so that all 32 bits can be used: "0xFFFFFFFF" does not fit a signed
        // int, but converts to -1 in the cast below.
        unsigned int value = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size())
            throw std::invalid_argument("\"" + raw + "\" is not a hexadecimal number");
        return static_cast<int>(value);
    }
    return Number<int>(text);
}

// True for no text at all and for "null" in any letter case. The text is not trimmed, so a cell
// holding only spaces does not count as empty.
bool IsEmptyValue(const std::string& text) {
    if (text.empty()) return true;
    std::string lower = text;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes of non-ASCII text can be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower == "null";
}

// With '|' and ',' the text "1,10|2,20" gives {1: 10, 2: 20}. String keys are taken as written,
// spaces included, while numeric keys and values pass through Number and are trimmed. Pieces after
// the second are ignored.
template <class K, class V>
std::map<K, V> Dict(const std::string& text, char sep1, char sep2) {
    std::map<K, V> dict;
    for (const auto& entry : Split(text, sep1)) {
        auto kv = Split(entry, sep2);
        if (kv.size() < 2) throw std::invalid_argument("\"" + entry + "\" is not a key and a value");
        K key;
        if constexpr (std::is_same_v<K, std::string>)
            key = kv[0];
        else
            key = Number<K>(kv[0]);
        // A repeated key overwrites the earlier entry, so "5,1|5,2" leaves 5 mapped to 2.
        dict[key] = Number<V>(kv[1]);
    }
    return dict;
}

}  // namespace

// Either line-end character ends a line. "\r\n" therefore yields an empty piece in between, which
// is dropped together with blank lines, so the first non-empty line serves as the header.
std::vector<std::string> TableParser::Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t at = text.find_first_of("\r\n", start);
        std::string line = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!line.empty()) lines.push_back(line);
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return lines;
}

// A quote opens a quoted cell only at the cell's start; later in an unquoted cell it is ordinary
// text. For example, a,"b,""c""",d gives three cells: a, then b,"c", then d.
std::vector<std::string> TableParser::ParseLine(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c != '"') {
                cell += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                cell += '"';
                // Steps over the second quote of the pair, which would otherwise be read as a
                // closing one.
                ++i;
            } else if (i + 1 == line.size() || line[i + 1] == ',') {
                // The comma after the closing quote is left for the next round, where the unquoted
                // branch ends the cell.
                quoted = false;
            } else {
                throw std::invalid_argument("[" + std::to_string(i) + "]:格式错误，错误的双引号转义 near [" +
                                            line + "] ");
            }
        } else if (c == ',') {
            cells.push_back(cell);
            cell.clear();
        } else if (c == '"' && cell.empty()) {
            quoted = true;
        } else {
            cell += c;
        }
    }
    // The last cell has no comma after it. This also makes "a," give two cells and an empty line
    // give one empty cell.
    cells.push_back(cell);
    return cells;
}

// Header names without a matching field are skipped. The result points into the record's field
// list, so the record must outlive it.
TableParser::ColumnMap TableParser::MapColumns(const Reflect::RecordDesc& record,
                                               const std::string& memberLine) {
    std::vector<std::string> names = Split(memberLine, sep_1[0]);
    ColumnMap columns;
    for (std::size_t k = 0; k < names.size(); ++k)
        if (const Reflect::FieldDesc* f = record.Find(Trim(names[k])))
            columns.emplace_back(static_cast<int>(k), f);
    // If no name matches at all, columns are assigned to fields by position, in the order the
    // record lists them.
    if (columns.empty())
        for (std::size_t k = 0; k < record.fields.size(); ++k)
            columns.emplace_back(static_cast<int>(k), &record.fields[k]);
    return columns;
}

void TableParser::ParseInto(void* object, const std::string& line, const ColumnMap& columns) {
    // Outside the try block below, so a quoting error reaches the caller instead of being logged
    // as a cell error.
    std::vector<std::string> cells = ParseLine(line);
    for (const auto& [column, field] : columns) {
        // Columns are in ascending order, so once one lies past the end of a short line, all later
        // ones do too. Their fields keep the values the object came with.
        if (static_cast<std::size_t>(column) >= cells.size()) break;
        const std::string& cell = cells[static_cast<std::size_t>(column)];
        try {
            ParsePropertyValue(object, *field, cell);
        } catch (const std::exception& e) {
            engine::Log::Error("ParseError: Column=" + std::to_string(column + 1) + " Name=" + field->name +
                               " Want=" + field->type->name + " Get=" + cell + " Line=" + line + "\n" +
                               e.what());
        }
    }
}

// Picks the converter by the field's exact type, and the casts rely on p pointing to that type.
// Lists and pairs use commas inside the cell, so such cells must be quoted in the CSV.
void TableParser::ParsePropertyValue(void* obj, const Reflect::FieldDesc& field,
                                     const std::string& valueStr) {
    using engine::Vector2;
    using engine::Vector3;
    const Reflect::TypeDesc& type = *field.type;
    void* p = field.ptr(obj);
    // Comes before the type checks, so an empty cell resets a number field instead of failing to
    // convert. It also means a string field cannot receive the text "null".
    if (IsEmptyValue(valueStr)) {
        type.clear(p);
        return;
    }
    const std::type_index t = type.type;
    if (t == typeid(int))
        *static_cast<int*>(p) = Int32(valueStr);
    else if (t == typeid(std::int16_t))
        *static_cast<std::int16_t*>(p) = Number<std::int16_t>(valueStr);
    else if (t == typeid(unsigned char))
        *static_cast<unsigned char*>(p) = Number<unsigned char>(valueStr);
    else if (t == typeid(float))
        *static_cast<float*>(p) = Number<float>(valueStr);
    else if (t == typeid(double))
        *static_cast<double*>(p) = Number<double>(valueStr);
    else if (t == typeid(bool))
        *static_cast<bool*>(p) = Number<int>(valueStr) != 0;
    else if (t == typeid(std::string))
        *static_cast<std::string*>(p) = valueStr;
    else if (t == typeid(Vector2))
        *static_cast<Vector2*>(p) = SplitStringToVector2(valueStr, sep_1[0]);
    else if (t == typeid(Vector3))
        *static_cast<Vector3*>(p) = SplitStringToVector3(valueStr, sep_1[0]);
    else if (t == typeid(std::vector<int>)) {
        auto& out = *static_cast<std::vector<int>*>(p);
        // Hexadecimal lists are recognised by their first element; each piece has its
        // two-character prefix cut off and put back in front before conversion.
        if (Trim(valueStr).rfind("0x", 0) == 0) {
            out.clear();
            for (const auto& piece : Split(valueStr, sep_1[0]))
                out.push_back(Int32("0x" + Trim(piece).substr(2)));
        } else {
            out = SplitStringToIntArray(valueStr, sep_1[0]);
        }
    } else if (t == typeid(std::vector<float>))
        *static_cast<std::vector<float>*>(p) = SplitStringToFloatArray(valueStr, sep_1[0]);
    else if (t == typeid(std::vector<Vector2>))
        *static_cast<std::vector<Vector2>*>(p) = SplitStringToVector2Array(valueStr, sep_2[0], sep_1[0]);
    else if (t == typeid(std::vector<Vector3>))
        *static_cast<std::vector<Vector3>*>(p) = SplitStringToVector3Array(valueStr, sep_2[0], sep_1[0]);
    else if (t == typeid(std::map<int, int>))
        *static_cast<std::map<int, int>*>(p) = SplitStringToDictInt_Int(valueStr, sep_2[0], sep_1[0]);
    else if (t == typeid(std::map<int, float>))
        *static_cast<std::map<int, float>*>(p) = SplitStringToDictInt_Float(valueStr, sep_2[0], sep_1[0]);
    else if (t == typeid(std::map<std::string, int>))
        *static_cast<std::map<std::string, int>*>(p) = SplitStringToDictStr_Int(valueStr, sep_2[0], sep_1[0]);
    else if (t == typeid(std::map<std::string, float>))
        *static_cast<std::map<std::string, float>*>(p) =
            SplitStringToDictStr_Float(valueStr, sep_2[0], sep_1[0]);
    else if (type.kind == Reflect::Kind::Enum) {
        // Enum cells may hold an entry's name, matched exactly and with case, or its number. Names
        // are tried first.
        std::string text = Trim(valueStr);
        if (type.enumeration)
            for (const auto& e : type.enumeration()->entries)
                if (e.name == text) {
                    type.set(p, Reflect::Value(e.value));
                    return;
                }
        // set returns false when it refuses the number, which is turned into an exception so that
        // ParseInto logs it.
        if (!type.set(p, Reflect::Value(static_cast<std::int64_t>(Number<long long>(text)))))
            throw std::invalid_argument("\"" + text + "\" is out of the range of " + type.name);
    } else {
        // A field type with no converter is reset, without an error.
        type.clear(p);
    }
}

// Parts beyond the second are ignored, and too few parts throw: "1.5,2" gives (1.5, 2), "1.5"
// fails.
engine::Vector2 TableParser::SplitStringToVector2(const std::string& text, char sep) {
    auto parts = Split(text, sep);
    if (parts.size() < 2) throw std::invalid_argument("\"" + text + "\" is not a 2-vector");
    return {Number<float>(parts[0]), Number<float>(parts[1])};
}

engine::Vector3 TableParser::SplitStringToVector3(const std::string& text, char sep) {
    auto parts = Split(text, sep);
    if (parts.size() < 3) throw std::invalid_argument("\"" + text + "\" is not a 3-vector");
    return {Number<float>(parts[0]), Number<float>(parts[1]), Number<float>(parts[2])};
}

// Goes through Int32, so elements may mix decimal and "0x" forms.
std::vector<int> TableParser::SplitStringToIntArray(const std::string& text, char sep) {
    std::vector<int> out;
    for (const auto& p : Split(text, sep))
        out.push_back(Int32(p));
    return out;
}

std::vector<float> TableParser::SplitStringToFloatArray(const std::string& text, char sep) {
    std::vector<float> out;
    for (const auto& p : Split(text, sep))
        out.push_back(Number<float>(p));
    return out;
}

// sep1 parts the vectors and sep2 their components: "1,2|3,4" gives (1, 2) and (3, 4). One
// malformed vector makes the whole conversion throw.
std::vector<engine::Vector2> TableParser::SplitStringToVector2Array(const std::string& text, char sep1,
                                                                    char sep2) {
    std::vector<engine::Vector2> out;
    for (const auto& p : Split(text, sep1))
        out.push_back(SplitStringToVector2(p, sep2));
    return out;
}

std::vector<engine::Vector3> TableParser::SplitStringToVector3Array(const std::string& text, char sep1,
                                                                    char sep2) {
    std::vector<engine::Vector3> out;
    for (const auto& p : Split(text, sep1))
        out.push_back(SplitStringToVector3(p, sep2));
    return out;
}

std::map<int, int> TableParser::SplitStringToDictInt_Int(const std::string& text, char sep1, char sep2) {
    return Dict<int, int>(text, sep1, sep2);
}
std::map<int, float> TableParser::SplitStringToDictInt_Float(const std::string& text, char sep1, char sep2) {
    return Dict<int, float>(text, sep1, sep2);
}
std::map<std::string, int> TableParser::SplitStringToDictStr_Int(const std::string& text, char sep1,
                                                                 char sep2) {
    return Dict<std::string, int>(text, sep1, sep2);
}
std::map<std::string, float> TableParser::SplitStringToDictStr_Float(const std::string& text, char sep1,
                                                                     char sep2) {
    return Dict<std::string, float>(text, sep1, sep2);
}

}  // namespace TableConfig
