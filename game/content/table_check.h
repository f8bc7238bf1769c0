#pragma once

#include <string>
#include <vector>

#include "game/config/csv/csv_helper.h"
#include "game/content/content_error.h"

namespace Content {

// The range a number field of a table must keep. Outside it the battle formulas overflow, a unit never
// acts, or a battle never ends.
struct FieldRange {
    const char* field;
    double least, most;
    bool leastExcluded = false;  // the least value itself is not allowed
};

// A configuration table as the import would read it, with the line each row came from.
template <class T>
struct CheckedTable {
    std::vector<T> rows;
    std::vector<int> lines;
};

// Reads a CSV table the way the import does and adds an error for everything the import would otherwise
// take without a word: a cell that does not convert, a short line, a title that feeds no field, a field
// without a column, a number that is not finite or is out of its range, an enumeration number that names
// no value, an Id used twice, a kind without a name. No rows at all is an error too.
// `report` is what the reader found, for a table's own further rules.
template <class T>
CheckedTable<T> ReadCheckedTable(const std::string& file, const std::string& text,
                                 const std::vector<FieldRange>& ranges, ContentErrors& errors,
                                 CsvHandle::CsvReadReport& report) {
    CheckedTable<T> table;
    table.rows = CsvHandle::CsvHelper::ReadContent<T>(text, '#', &report);
    table.lines = report.recordLines;
    std::vector<const void*> rows;
    for (const T& row : table.rows)
        rows.push_back(&row);
    CheckRows(Reflect::Describe<T>(), file, report, rows, ranges, errors);
    return table;
}

void CheckRows(const Reflect::RecordDesc& record, const std::string& file,
               const CsvHandle::CsvReadReport& report, const std::vector<const void*>& rows,
               const std::vector<FieldRange>& ranges, ContentErrors& errors);

// An error at the cell of `field` in the data line `line` (the field's column found from the titles).
ContentError CellError(const std::string& file, const CsvHandle::CsvReadReport& report, int line,
                       const std::string& field, std::string message);

// A number as the tables write it: 1.5, 40, 1e+06.
std::string NumberText(double value);

}  // namespace Content
