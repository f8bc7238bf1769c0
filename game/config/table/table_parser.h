#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/resources.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/config/reflection/reflection.h"

namespace TableConfig {

// A second, field-based CSV reader with converters for vectors, arrays and maps: the first line names the
// fields, every further line is one record. Cells follow the usual quoting (a quoted cell may hold commas,
// two quotes stand for one). The game's import does not use it.
class TableParser {
public:
    static constexpr char sep_1[] = {','};  // list separator
    static constexpr char sep_2[] = {'|'};  // between the entries of an array of vectors or of a map

    // Which field each column feeds, in column order.
    using ColumnMap = std::vector<std::pair<int, const Reflect::FieldDesc*>>;

    // The resource "CSV/<tableName>".
    template <class T>
    static std::vector<T> Parse(const std::string& tableName) {
        return ParseFromPath<T>("CSV/" + tableName);
    }
    template <class T>
    static std::vector<T> ParseFromPath(const std::string& path) {
        std::optional<std::string> text = engine::Resources::LoadText(path);
        if (!text) return {};
        return ParseText<T>(*text);
    }
    // Throws std::invalid_argument for a line with a badly escaped double quote.
    template <class T>
    static std::vector<T> ParseText(const std::string& text) {
        std::vector<std::string> lines = Lines(text);
        std::vector<T> out;
        if (lines.empty()) return out;
        ColumnMap columns = GetGetPropertyInfos<T>(lines[0]);
        for (std::size_t i = 1; i < lines.size(); ++i)
            out.push_back(ParseObject<T>(lines[i], columns));
        return out;
    }

    static std::vector<std::string> ParseLine(const std::string& line);

    template <class T>
    static T ParseObject(const std::string& line, const ColumnMap& columns) {
        T object{};
        ParseInto(&object, line, columns);
        return object;
    }
    // Writes one cell into `field` of `obj`; throws when the text does not convert.
    static void ParsePropertyValue(void* obj, const Reflect::FieldDesc& field, const std::string& valueStr);
    template <class T>
    static ColumnMap GetGetPropertyInfos(const std::string& memberLine) {
        return MapColumns(Reflect::Describe<T>(), memberLine);
    }

    static engine::Vector2 SplitStringToVector2(const std::string& text, char sep);
    static engine::Vector3 SplitStringToVector3(const std::string& text, char sep);
    static std::vector<int> SplitStringToIntArray(const std::string& text, char sep);
    static std::vector<float> SplitStringToFloatArray(const std::string& text, char sep);
    static std::vector<engine::Vector2> SplitStringToVector2Array(const std::string& text, char sep1,
                                                                  char sep2);
    static std::vector<engine::Vector3> SplitStringToVector3Array(const std::string& text, char sep1,
                                                                  char sep2);
    // Entries separated by `sep1`, key and value by `sep2`.
    static std::map<int, int> SplitStringToDictInt_Int(const std::string& text, char sep1, char sep2);
    static std::map<int, float> SplitStringToDictInt_Float(const std::string& text, char sep1, char sep2);
    static std::map<std::string, int> SplitStringToDictStr_Int(const std::string& text, char sep1, char sep2);
    static std::map<std::string, float> SplitStringToDictStr_Float(const std::string& text, char sep1,
                                                                   char sep2);

private:
    static std::vector<std::string> Lines(const std::string& text);
    static ColumnMap MapColumns(const Reflect::RecordDesc& record, const std::string& memberLine);
    static void ParseInto(void* object, const std::string& line, const ColumnMap& columns);
};

}  // namespace TableConfig
