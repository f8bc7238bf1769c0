#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "game/config/csv/custom_convert.h"
#include "game/config/reflection/reflection.h"

namespace CsvHandle {

// The fields of one record type that a CSV file may feed: every field not marked NonWriteValueAttribute,
// in declaration order, and the WriteValueAttribute titles of those that have one.
struct Refect {
    std::vector<const Reflect::FieldDesc*> Property;
    std::vector<WriteValueAttribute> PropertyName;
};

// What a read found, for a caller that refuses bad files (the game's start-up check, the import): where
// each record came from and every cell or line the reader could not take. The reader itself goes on as
// the format says: a cell that does not convert leaves its field empty, a short line is skipped.
struct CsvReadReport {
    struct Problem {
        int line = 0;       // 1-based line of the text
        int column = 0;     // 1-based cell of the line; 0 for the line as a whole
        std::string title;  // the title of that column, when it has one
        std::string message;
    };
    int titleLine = 0;  // 0 when the text has no title line
    std::vector<std::string> titles;
    // The field each title feeds, or null for a title that names none.
    std::vector<const Reflect::FieldDesc*> columns;
    // The line of each record read, in order.
    std::vector<int> recordLines;
    std::vector<Problem> problems;
};

// The reader of the configuration tables. A file has optional note lines (starting with the note marker,
// or with a double quote and the marker), one title line naming a field per column, and one data line per
// record. Cells may be quoted (commas inside, a doubled quote for a quote); array cells separate their
// elements with commas (a backslash escapes a comma). The reader only reads.
//
// Lines the format cannot hold are skipped with a warning: an empty line, and a data line with fewer cells
// than titles.
class CsvHelper {
public:
    template <class T>
    static std::vector<T> ReadContent(const std::string& content, char note = '#',
                                      CsvReadReport* report = nullptr) {
        RefectType<T>();
        std::vector<T> out;
        ReadContentInto(
            Reflect::Describe<T>(), content, note, [&out]() -> void* { return &out.emplace_back(); }, report);
        return out;
    }

    // The whole file, read as UTF-8; nothing read (and an error logged) when it cannot be opened.
    template <class T>
    static std::vector<T> ReadFile(const std::filesystem::path& fullName, char note = '#') {
        std::optional<std::string> text = ReadWholeFile(fullName);
        if (!text) return {};
        return ReadContent<T>(*text, note);
    }

    // Throws std::runtime_error when T was never reflected (ReadContent always reflects it first).
    template <class T>
    static std::vector<T> Serialize(const std::vector<std::string>& names,
                                    const std::vector<std::vector<std::string>>& values) {
        std::vector<T> out;
        SerializeInto(
            Reflect::Describe<T>(), names, values, {}, [&out]() -> void* { return &out.emplace_back(); },
            nullptr);
        return out;
    }

    static std::vector<std::string> ReadTitle(const std::string& titleStr);
    // The cells of each line; note lines and empty lines are left out.
    static std::vector<std::vector<std::string>> ReadValue(const std::vector<std::string>& lines);
    static std::string DelESC(const std::string& str, char esc);
    static std::string GetStringByQueue(std::deque<std::string>& queue, char esc, bool delSide = true);
    static std::vector<std::string> SpiltArray(const std::string& val);
    // Writes one cell into a field of `obj` through its type's converter (see the class comment).
    static void SetValue(const Reflect::FieldDesc* property, void* obj, const std::string& val);
    // Every line cut at every comma, without any quote handling.
    static std::vector<std::vector<std::string>> ReadLines(const std::string& content);

    template <class T>
    static void RefectType() {
        RefectType(Reflect::Describe<T>());
    }
    static void RefectType(const Reflect::RecordDesc& record);
    static void RefectType(std::initializer_list<const Reflect::RecordDesc*> records);
    static const Refect* FindRefect(std::type_index type);

    // The note lines at the top of the last file, run through ReadValue: nothing when it had none.
    static std::optional<std::vector<std::vector<std::string>>> LastFileTitleNote();

    static char noteChar();
    // The converter serving a value type, or null.
    static ICustomConvert* ConverterFor(const Reflect::TypeDesc& type);

private:
    static void ReadContentInto(const Reflect::RecordDesc& record, const std::string& content, char note,
                                const std::function<void*()>& make, CsvReadReport* report);
    static void SerializeInto(const Reflect::RecordDesc& record, const std::vector<std::string>& names,
                              const std::vector<std::vector<std::string>>& values,
                              const std::vector<int>& lineNumbers, const std::function<void*()>& make,
                              CsvReadReport* report);
    // SetValue's work: the reasons of the pieces that did not convert (each field concerned left empty).
    static std::vector<std::string> WriteCell(const Reflect::FieldDesc* property, void* obj,
                                              const std::string& val);
    static std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
};

}  // namespace CsvHandle
