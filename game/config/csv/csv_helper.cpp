/*
 * Turns CSV text into records through their reflected fields. ReadContentInto separates notes,
 * title line and data lines, Cells cuts each data line, and SerializeInto matches titles to fields
 * and has WriteCell convert every cell. RefectType must have run for a record type before
 * SerializeInto, which throws otherwise. The note marker, the field lists, the last notes and the
 * converter table sit in one shared State, so a read also changes what later calls see. A value
 * that does not convert is logged and reading goes on.
 */
#include "game/config/csv/csv_helper.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "engine/core/file_reader.h"
#include "engine/core/log.h"
#include "game/core/run_local.h"

namespace CsvHandle {
namespace {

// The marker and the notes belong to the latest ReadContentInto, while the field lists stay once
// added. FindRefect hands out pointers into refects, which a map keeps valid when other types are
// added.
struct State {
    char noteChar = '#';
    std::map<std::type_index, Refect> refects;
    std::vector<std::string> lastFileTitleNote;
    // The converter table and the registry size it was built from.
    std::map<std::type_index, std::shared_ptr<ICustomConvert>> converters;
    // Holds the entry ids in registry order, so exchanging one converter for another is noticed
    // even when the count stays the same.
    std::vector<int> builtFrom;
};

State& S() {
    static Core::RunLocal<State> state;
    return *state;
}

constexpr const char* kWhitespace = " \t\r\n\v\f";

std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(kWhitespace);
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(kWhitespace);
    return s.substr(b, e - b + 1);
}

// Keeps empty parts and returns at least one: "a,,b" gives three parts, "a," gives "a" and an
// empty one, and an empty string gives one empty part. Column positions depend on this.
std::vector<std::string> SplitAt(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = s.find(sep, start);
        if (at == std::string::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

std::size_t CountOf(const std::string& s, char c) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), c));
}

bool IsNoteLine(const std::string& line, char note) {
    return (!line.empty() && line[0] == note) || (line.size() > 1 && line[0] == '"' && line[1] == note);
}

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(kWhitespace) == std::string::npos;
}

// The cells of one data line, with quoted cells joined back together.
std::vector<std::string> Cells(const std::string& line) {
    // The line is first cut at every comma, and pieces of a quoted cell wait in open until its
    // closing quote. For 1,"a,b",2 the pieces are 1, "a, b" and 2; the middle two are joined into
    // the cell a,b.
    std::vector<std::string> cells;
    std::deque<std::string> open;
    for (auto& piece : SplitAt(line, ',')) {
        if (!open.empty()) {
            open.push_back(piece);
            // The opening piece had an odd number of quotes, so the next odd piece makes the total
            // even and closes the cell. Pieces with no quotes or only doubled ones stay inside it.
            if (CountOf(piece, '"') % 2 == 1) {
                cells.push_back(CsvHelper::DelESC(CsvHelper::GetStringByQueue(open, ',', true), '"'));
                open.clear();
            }
            continue;
        }
        if (piece.empty() || piece[0] != '"') {
            cells.push_back(piece);
        } else if (CountOf(piece, '"') % 2 == 0) {
            // An even count means the cell opens and closes within this piece: "a""b" loses its
            // outer quotes, then the doubled one becomes single, giving a"b.
            cells.push_back(CsvHelper::DelESC(piece.substr(1, piece.size() - 2), '"'));
        } else {
            open.push_back(piece);
        }
    }
    // A quoted cell still open at the end of the line is dropped: cells never span lines.
    return cells;
}

void LogConversionFailure(const Reflect::TypeDesc& type, const std::string& piece, const std::exception& e) {
    engine::Log::Error(type.name + "\n" + piece + "\n" + e.what());
}

// Rebuilds the table only when the registry's ids differ from the last build. Entries are applied
// in registration order, so a later one takes over a type unless its CanReplace is true. One
// converter object serves all the types its entry lists.
void BuildConverters(State& s) {
    const auto& entries = CustomConvertRegistry::Entries();
    std::vector<int> ids;
    for (const auto& e : entries)
        ids.push_back(e.id);
    if (ids == s.builtFrom) return;
    s.converters.clear();
    s.builtFrom = ids;
    for (const auto& entry : entries) {
        if (!entry.attribute) continue;
        std::shared_ptr<ICustomConvert> converter = entry.factory();
        if (!converter) continue;
        for (const auto& type : entry.attribute->Types) {
            auto it = s.converters.find(type);
            if (it == s.converters.end())
                s.converters.emplace(type, converter);
            else if (!entry.attribute->CanReplace)
                it->second = converter;
        }
    }
}

}  // namespace

char CsvHelper::noteChar() {
    return S().noteChar;
}

// An exact match comes first, so a converter for one enumeration wins over the general AnyEnum
// one. The table owns the result, and a rebuild after a registry change can destroy it, so don't
// keep the pointer.
ICustomConvert* CsvHelper::ConverterFor(const Reflect::TypeDesc& type) {
    State& s = S();
    BuildConverters(s);
    auto it = s.converters.find(type.type);
    if (it != s.converters.end()) return it->second.get();
    if (type.kind == Reflect::Kind::Enum) {
        it = s.converters.find(typeid(AnyEnum));
        if (it != s.converters.end()) return it->second.get();
    }
    return nullptr;
}

std::vector<std::string> CsvHelper::ReadTitle(const std::string& titleStr) {
    // Trimming the whole line takes the carriage return off the last title; spaces beside inner
    // commas stay part of the titles and must match.
    return SplitAt(Trim(titleStr), ',');
}

std::vector<std::vector<std::string>> CsvHelper::ReadValue(const std::vector<std::string>& lines) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& line : lines) {
        // The marker is the one set by the latest read, or '#' before the first.
        if (IsNoteLine(line, S().noteChar) || IsBlank(line)) continue;
        rows.push_back(Cells(line));
    }
    return rows;
}

// Drops each escape character and keeps the one after it as it is, so with a backslash a\,b
// becomes a,b and a double backslash becomes one. An escape at the very end has nothing to protect
// and stays.
std::string CsvHelper::DelESC(const std::string& str, char esc) {
    std::string out;
    out.reserve(str.size());
    for (std::size_t i = 0; i < str.size(); ++i) {
        if (str[i] == esc && i + 1 < str.size()) ++i;
        out += str[i];
    }
    return out;
}

// Here esc is the separator put back between the pieces. With delSide the first and last
// characters go too, and a joined text shorter than two becomes empty. The queue is left filled,
// so Cells clears it itself.
std::string CsvHelper::GetStringByQueue(std::deque<std::string>& queue, char esc, bool delSide) {
    std::string joined;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (i) joined += esc;
        joined += queue[i];
    }
    if (delSide) joined = joined.size() >= 2 ? joined.substr(1, joined.size() - 2) : std::string();
    return joined;
}

std::vector<std::string> CsvHelper::SpiltArray(const std::string& val) {
    auto oddBackslashes = [](const std::string& p) { return CountOf(p, '\\') % 2 == 1; };
    std::vector<std::string> pieces = SplitAt(val, ','), elements;
    for (std::size_t i = 0; i < pieces.size();) {
        std::string element = pieces[i++];
        if (oddBackslashes(element)) {
            // The piece ends with an escaped comma: the element goes on in the next pieces.
            element.pop_back();
            while (i < pieces.size()) {
                const std::string& next = pieces[i++];
                element += ',';
                // This piece was cut at an escaped comma as well, so the loop continues: a\,b\,c
                // ends as the single element a,b,c.
                if (oddBackslashes(next)) {
                    element.append(next, 0, next.size() - 1);
                } else {
                    element += next;
                    break;
                }
            }
        }
        elements.push_back(DelESC(element, '\\'));
    }
    return elements;
}

void CsvHelper::SetValue(const Reflect::FieldDesc* property, void* obj, const std::string& val) {
    WriteCell(property, obj, val);
}

std::vector<std::string> CsvHelper::WriteCell(const Reflect::FieldDesc* property, void* obj,
                                              const std::string& val) {
    std::vector<std::string> failures;
    // A column whose title names no field arrives here as null and is ignored.
    if (!property) return failures;
    const Reflect::TypeDesc& type = *property->type;
    void* field = property->ptr(obj);
    if (type.kind == Reflect::Kind::List) {
        const Reflect::TypeDesc& element = type.element();
        // An empty cell is an empty array rather than one empty element.
        std::vector<std::string> pieces = Trim(val).empty() ? std::vector<std::string>{} : SpiltArray(val);
        // Emptied first so that no earlier element survives. The list then gets its full length
        // before converting, which keeps positions: when the second of three pieces fails, the
        // third is still the third element.
        type.resize(field, 0);
        type.resize(field, pieces.size());
        ICustomConvert* converter = ConverterFor(element);
        // Without an element converter the list keeps its length, its elements are not written and
        // no failure is returned.
        if (!converter || !type.at) return failures;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            std::string piece = Trim(pieces[i]);
            try {
                std::any value = converter->Parse(element, piece);
                if (value.has_value()) element.setAny(type.at(field, i), value);
            } catch (const std::exception& e) {
                LogConversionFailure(element, piece, e);
                failures.push_back("element " + std::to_string(i + 1) + ": " + e.what());
            }
        }
        return failures;
    }
    ICustomConvert* converter = ConverterFor(type);
    if (!converter) return failures;
    // The backslash escapes go before the trim, so white space uncovered at either end is trimmed
    // too.
    std::string text = Trim(DelESC(val, '\\'));
    try {
        std::any value = converter->Parse(type, text);
        // A converter's "no value" and a value the field does not accept both end in the empty
        // value, not in the field's previous one.
        if (!value.has_value() || !type.setAny(field, value)) type.clear(field);
    } catch (const std::exception& e) {
        LogConversionFailure(type, text, e);
        failures.push_back(e.what());
        type.clear(field);
    }
    return failures;
}

std::vector<std::vector<std::string>> CsvHelper::ReadLines(const std::string& content) {
    std::vector<std::vector<std::string>> lines;
    std::size_t start = 0;
    // The bound includes the size, so text ending in a line break yields one more line, holding a
    // single empty cell.
    while (start <= content.size()) {
        std::size_t at = content.find_first_of("\r\n", start);
        std::string line = content.substr(start, at == std::string::npos ? std::string::npos : at - start);
        lines.push_back(SplitAt(line, ','));
        if (at == std::string::npos) break;
        // A carriage return followed by a newline counts as one break; either alone is a break
        // too.
        start = at + ((content[at] == '\r' && at + 1 < content.size() && content[at + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

// The first call for a type decides its list and later ones return early. The list points into
// record.fields, so the description must outlive it.
void CsvHelper::RefectType(const Reflect::RecordDesc& record) {
    auto& refects = S().refects;
    if (refects.count(record.type)) return;
    Refect r;
    for (const auto& f : record.fields) {
        if (f.Has(Reflect::NonWriteValue)) continue;
        r.Property.push_back(&f);
        if (!f.csvName.empty()) {
            WriteValueAttribute attr(f.csvName);
            attr.m_property = &f;
            r.PropertyName.push_back(attr);
        }
    }
    refects.emplace(record.type, std::move(r));
}

void CsvHelper::RefectType(std::initializer_list<const Reflect::RecordDesc*> records) {
    for (const auto* r : records)
        RefectType(*r);
}

const Refect* CsvHelper::FindRefect(std::type_index type) {
    auto& refects = S().refects;
    auto it = refects.find(type);
    return it == refects.end() ? nullptr : &it->second;
}

std::optional<std::vector<std::vector<std::string>>> CsvHelper::LastFileTitleNote() {
    const auto& notes = S().lastFileTitleNote;
    if (notes.empty()) return std::nullopt;
    return ReadValue(notes);
}

void CsvHelper::ReadContentInto(const Reflect::RecordDesc& record, const std::string& content, char note,
                                const std::function<void*()>& make, CsvReadReport* report) {
    State& s = S();
    s.noteChar = note;
    s.lastFileTitleNote.clear();
    std::string text = content;
    // A byte-order mark would otherwise become part of the first title.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::vector<std::string> lines = SplitAt(text, '\n');

    std::size_t i = 0;
    // Only notes above the title are kept; later ones are skipped. A text of nothing but notes
    // ends here with no records and titleLine still 0.
    while (i < lines.size() && IsNoteLine(lines[i], note))
        s.lastFileTitleNote.push_back(lines[i++]);
    if (i >= lines.size()) return;
    if (report) report->titleLine = static_cast<int>(i + 1);
    std::vector<std::string> titles = ReadTitle(lines[i++]);

    std::vector<std::vector<std::string>> rows;
    std::vector<int> lineNumbers;
    for (; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (IsNoteLine(line, note)) continue;
        if (IsBlank(line)) {
            engine::Log::Warning("CSV " + record.name + ": line " + std::to_string(i + 1) +
                                 " is empty; skipped");
            continue;
        }
        rows.push_back(Cells(line));
        lineNumbers.push_back(static_cast<int>(i + 1));
    }
    SerializeInto(record, titles, rows, lineNumbers, make, report);
}

void CsvHelper::SerializeInto(const Reflect::RecordDesc& record, const std::vector<std::string>& names,
                              const std::vector<std::vector<std::string>>& values,
                              const std::vector<int>& lineNumbers, const std::function<void*()>& make,
                              CsvReadReport* report) {
    const Refect* refect = FindRefect(record.type);
    if (!refect) throw std::runtime_error("反射属性失败,字典中不存在");

    // Each title looks for a WriteValueAttribute name first and a field's own name second, so an
    // attribute wins where both match. Doing this once per title spares the search for each row.
    std::vector<const Reflect::FieldDesc*> mapped(names.size(), nullptr);
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (const auto& attr : refect->PropertyName)
            if (attr.m_name == names[i]) {
                mapped[i] = attr.m_property;
                break;
            }
        if (mapped[i]) continue;
        for (const auto* f : refect->Property)
            if (f->name == names[i]) {
                mapped[i] = f;
                break;
            }
    }

    if (report) {
        report->titles = names;
        report->columns = mapped;
    }

    for (std::size_t r = 0; r < values.size(); ++r) {
        const auto& row = values[r];
        // Serialize passes no line numbers, so line is 0 there and the warning names the row
        // instead.
        const int line = r < lineNumbers.size() ? lineNumbers[r] : 0;
        // Checked before make, so a short row leaves no half-filled record. It also keeps
        // names[row.size()] in range: 2 cells for 3 titles reports column 3 and its title. Cells
        // beyond the titles are ignored.
        if (row.size() < names.size()) {
            const std::string count =
                std::to_string(row.size()) + " cells for " + std::to_string(names.size()) + " titles";
            std::string where = line ? "line " + std::to_string(line) : "row " + std::to_string(r + 1);
            engine::Log::Warning("CSV " + record.name + ": " + where + " has " + count + "; skipped");
            if (report)
                report->problems.push_back({line, static_cast<int>(row.size()) + 1, names[row.size()],
                                            "the line has " + count + "; it was left out"});
            continue;
        }
        // For the template callers this points into a growing vector, so it holds only until the
        // next make and must not be stored.
        void* object = make();
        if (report) report->recordLines.push_back(line);
        for (std::size_t i = 0; i < names.size(); ++i)
            for (std::string& failure : WriteCell(mapped[i], object, row[i]))
                if (report)
                    report->problems.push_back({line, static_cast<int>(i) + 1, names[i], std::move(failure)});
    }
}

std::optional<std::string> CsvHelper::ReadWholeFile(const std::filesystem::path& path) {
    engine::FileRead read = engine::FileReader::Read(path, engine::FileLimit::Content);
    // Logged here, since ReadFile just returns no records when the text is absent.
    if (!read) engine::Log::Error("cannot read the CSV file " + path.string() + ": " + read.Problem());
    return std::move(read.bytes);
}

}  // namespace CsvHandle
