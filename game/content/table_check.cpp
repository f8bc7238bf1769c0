/*
 * Holds the rules shared by tables read from CSV, working from a record's field descriptions
 * instead of a fixed row type. CheckRows passes on the reader's own problems, then checks the
 * title line, and then goes through the rows for bad values, numbers out of range, repeated ids,
 * and empty or repeated names. Cells that could not be read and fields without a column are noted
 * first, so that the value and range rules pass over them. CellError and NumberText give the
 * errors their place and their wording.
 */
#include "game/content/table_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <variant>

namespace Content {
namespace {

// Brings the signed, unsigned and floating values of a field to one type so that a single range
// test serves them all. Nothing for a field that has no getter or holds something else, such as
// text.
std::optional<double> NumberOf(const Reflect::FieldDesc& field, const void* row) {
    if (!field.type->get) return std::nullopt;
    const Reflect::Value v = field.type->get(field.cptr(row));
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (const auto* u = std::get_if<std::uint64_t>(&v)) return static_cast<double>(*u);
    return std::nullopt;
}

// For least 0 excluded and most 100 this reads "above 0 and at most 100"; with least 1 included,
// "at least 1 and at most 100".
std::string RangeText(const FieldRange& r) {
    return std::string(r.leastExcluded ? "above " : "at least ") + NumberText(r.least) + " and at most " +
           NumberText(r.most);
}

std::string EnumNames(const Reflect::EnumDesc& e) {
    std::string names;
    for (const auto& entry : e.entries)
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return names;
}

// Compares titles and fields both ways: a title that matched no field is told at its column, and a
// field that no column feeds is told on the title line with column 0. Fields marked NonWriteValue
// are not expected to have a column.
void CheckColumns(const Reflect::RecordDesc& record, const std::string& file,
                  const CsvHandle::CsvReadReport& report, ContentErrors& errors) {
    for (std::size_t i = 0; i < report.titles.size(); ++i)
        if (i >= report.columns.size() || !report.columns[i])
            errors.push_back({file, report.titleLine, static_cast<int>(i) + 1, report.titles[i],
                              "the title names no field of " + record.name});
    for (const auto& field : record.fields) {
        if (field.Has(Reflect::NonWriteValue)) continue;
        bool fed = false;
        for (const auto* column : report.columns)
            fed = fed || column == &field;
        if (!fed)
            errors.push_back({file, report.titleLine, 0, field.name, "the title line has no column for it"});
    }
}

// The value rules every field has, whatever its table: a number is finite, an enumeration names a value.
void CheckValue(const Reflect::FieldDesc& field, const void* row, const std::string& file,
                const CsvHandle::CsvReadReport& report, int line, ContentErrors& errors) {
    const Reflect::TypeDesc& type = *field.type;
    if (type.IsFloating()) {
        if (std::optional<double> n = NumberOf(field, row); n && !std::isfinite(*n))
            errors.push_back(
                CellError(file, report, line, field.name, NumberText(*n) + " is not a finite number"));
    } else if (type.kind == Reflect::Kind::Enum && type.enumeration) {
        const std::optional<double> n = NumberOf(field, row);
        // NameOf takes an integer, so the number goes back from double; an empty name means that
        // no entry has this value.
        if (n && type.enumeration()->NameOf(static_cast<std::int64_t>(*n)).empty())
            errors.push_back(CellError(file, report, line, field.name,
                                       NumberText(*n) + " is not a value of " + type.name + " (" +
                                           EnumNames(*type.enumeration()) + ")"));
    }
}

}  // namespace

// Whole numbers are written without a fraction, so 3.0 reads "3" and 2.5 stays "2.5". The 1e15
// bound keeps the cast within long long; larger values go through to_chars.
std::string NumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (std::fabs(value) < 1e15 && std::trunc(value) == value)
        return std::to_string(static_cast<long long>(value));
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc{} ? std::string(buf, end) : std::string("?");
}

// Finds the cell's column by the field it feeds and reports the title as the file spells it. When
// no column feeds the field, the error keeps the line, with column 0 and the field's own name.
ContentError CellError(const std::string& file, const CsvHandle::CsvReadReport& report, int line,
                       const std::string& field, std::string message) {
    for (std::size_t i = 0; i < report.columns.size(); ++i)
        if (report.columns[i] && report.columns[i]->name == field)
            return {file, line, static_cast<int>(i) + 1, report.titles[i], std::move(message)};
    return {file, line, 0, field, std::move(message)};
}

void CheckRows(const Reflect::RecordDesc& record, const std::string& file,
               const CsvHandle::CsvReadReport& report, const std::vector<const void*>& rows,
               const std::vector<FieldRange>& ranges, ContentErrors& errors) {
    // A cell the reader could not take is told once, not again by the rules of the value it was left with;
    // so is a field without a column, line by line.
    std::set<std::pair<int, std::string>> unread;
    // Columns point at the record's own field descriptions, so a field has a column only if its
    // address is among them; equal names are not compared.
    std::set<std::string> noColumn;
    for (const auto& field : record.fields)
        if (std::find(report.columns.begin(), report.columns.end(), &field) == report.columns.end())
            noColumn.insert(field.name);
    for (const auto& p : report.problems) {
        errors.push_back({file, p.line, p.column, p.title, p.message});
        // Problem columns count from 1, with 0 for none, hence the bounds test and the - 1 below.
        // A problem in a column that feeds no field marks nothing as unread.
        if (p.column > 0 && static_cast<std::size_t>(p.column) <= report.columns.size() &&
            report.columns[p.column - 1])
            unread.emplace(p.line, report.columns[p.column - 1]->name);
    }
    // Comes after the reader's problems, so they are still told, and before the column check,
    // which needs a title line to point at.
    if (report.titleLine == 0) {
        errors.push_back({file, 0, 0, "", "the file has no title line"});
        return;
    }
    CheckColumns(record, file, report, errors);
    if (rows.empty()) errors.push_back({file, report.titleLine, 0, "", "the table has no rows"});

    const Reflect::FieldDesc* id = record.Find("Id");
    const Reflect::FieldDesc* name = record.Find("Name");
    std::map<double, int> idLines;
    std::map<std::string, int> nameLines;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const void* row = rows[r];
        const int line = r < report.recordLines.size() ? report.recordLines[r] : 0;
        for (const auto& field : record.fields)
            if (!unread.count({line, field.name}) && !noColumn.count(field.name))
                CheckValue(field, row, file, report, line, errors);
        for (const FieldRange& range : ranges) {
            if (unread.count({line, range.field}) || noColumn.count(range.field)) continue;
            const Reflect::FieldDesc* field = record.Find(range.field);
            const std::optional<double> n = field ? NumberOf(*field, row) : std::nullopt;
            // A number that is not finite is left to CheckValue, so that it is not told a second
            // time as out of range.
            if (!n || !std::isfinite(*n)) continue;
            // The upper bound is always allowed, the lower one unless leastExcluded is set: with
            // least 0 excluded and most 100, 0 fails while 0.5 and 100 pass.
            if (*n < range.least || (range.leastExcluded && *n == range.least) || *n > range.most)
                errors.push_back(
                    CellError(file, report, line, range.field,
                              NumberText(*n) + " is out of range: it must be " + RangeText(range)));
        }
        if (id)
            if (std::optional<double> n = NumberOf(*id, row)) {
                auto [at, first] = idLines.emplace(*n, line);
                if (!first)
                    errors.push_back(CellError(file, report, line, "Id",
                                               "Id " + NumberText(*n) + " is used again (first on line " +
                                                   std::to_string(at->second) + ")"));
            }
        // The cast below is only valid for a string field, so the kind is tested first; a record
        // without a Name field skips these rules.
        if (name && name->type->kind == Reflect::Kind::String) {
            const auto& text = *static_cast<const std::string*>(name->cptr(row));
            if (text.empty()) {
                errors.push_back(CellError(file, report, line, "Name", "a kind needs a name"));
            } else if (auto [at, first] = nameLines.emplace(text, line); !first) {
                // Names are compared exactly, so a difference in case or spaces makes another
                // name.
                errors.push_back(CellError(file, report, line, "Name",
                                           "the name " + text + " is used again (first on line " +
                                               std::to_string(at->second) + ")"));
            }
        }
    }
}

}  // namespace Content
