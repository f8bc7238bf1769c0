/*
 * Converts reflected records to JSON text and back, guided by their Reflect descriptions instead
 * of code per type. Reading parses the whole text first, then ReadRecord and ReadValue descend
 * through the tree together with the object, carrying the path of the current field for error
 * messages. Writing mirrors this: WriteRecord and WriteValue build a tree, which is then dumped as
 * text. Reading fills the caller's object in place, so an exception halfway leaves the fields read
 * before it already changed.
 */
#include "game/config/db/json_object_serializer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.h"
#include "engine/core/file_reader.h"
#include "engine/core/resources.h"

using nlohmann::ordered_json;

namespace {

using Reflect::Kind;

const char* JsonTypeName(const ordered_json& j) {
    switch (j.type()) {
        case ordered_json::value_t::object:
            return "an object";
        case ordered_json::value_t::array:
            return "an array";
        case ordered_json::value_t::string:
            return "a string";
        case ordered_json::value_t::boolean:
            return "a boolean";
        case ordered_json::value_t::number_integer:
        case ordered_json::value_t::number_unsigned:
            return "an integer";
        case ordered_json::value_t::number_float:
            return "a number";
        default:
            return "null";
    }
}

// Knows only the path of the field; ReadText catches the exception and throws it again with the
// name of the source added.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw JsonException(where, what);
}

[[noreturn]] void Mismatch(const std::string& where, const char* wanted, const ordered_json& j) {
    Fail(where, std::string("expected ") + wanted + ", found " + JsonTypeName(j));
}

// A whole number written with a fraction or an exponent ("3.0", "3e29"), as a 64-bit integer. Its range is
// checked first: converting a double beyond the 64-bit range to an integer is undefined.
std::int64_t WholeNumber(const ordered_json& j, const Reflect::TypeDesc& type, const std::string& where) {
    const double d = j.get<double>();
    // 2.5 stops here, while 3.0 goes on and becomes 3.
    if (std::trunc(d) != d) Mismatch(where, "an integer", j);
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // The lower bound is included and the upper one is not, because -2^63 fits a signed 64-bit
    // integer and 2^63 is one too many.
    if (!(d >= -kLimit && d < kLimit)) Fail(where, j.dump() + " does not fit " + type.name);
    return static_cast<std::int64_t>(d);
}

// The outermost record has an empty path, so its fields are named without a leading dot: "a", then
// "a.b" below it.
std::string Join(const std::string& where, const std::string& field) {
    return where.empty() ? field : where + "." + field;
}

void ReadValue(const Reflect::TypeDesc& type, void* p, const ordered_json& j, const std::string& where);

// Names match whatever their case, over their full length, and the first matching entry wins. The
// casts to unsigned char are needed because tolower is undefined for negative char values.
std::int64_t EnumByName(const Reflect::TypeDesc& type, const std::string& name, const std::string& where) {
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    if (type.enumeration)
        for (const auto& e : type.enumeration()->entries)
            if (std::equal(name.begin(), name.end(), e.name.begin(), e.name.end(), same)) return e.value;
    Fail(where, "\"" + name + "\" names no value of " + type.name);
}

// The loop follows the record's fields, not the document's keys: a key the record does not know is
// ignored, and a field absent from the document keeps the value it had.
void ReadRecord(const Reflect::RecordDesc& record, void* object, const ordered_json& j,
                const std::string& where) {
    if (!j.is_object()) Mismatch(where, "an object", j);
    for (const auto& field : record.fields) {
        if (field.Has(Reflect::NotJson)) continue;
        auto it = j.find(field.name);
        if (it == j.end()) continue;
        ReadValue(*field.type, field.ptr(object), *it, Join(where, field.name));
    }
}

void ReadValue(const Reflect::TypeDesc& type, void* p, const ordered_json& j, const std::string& where) {
    // A null counts as an absent value: the target keeps what it holds, whatever its kind.
    if (j.is_null()) return;
    bool ok = true;
    switch (type.kind) {
        case Kind::Bool:
            // Integers are taken too, 0 as false and others as true; 1.0 is refused.
            if (j.is_boolean())
                ok = type.set(p, j.get<bool>());
            else if (j.is_number_integer())
                ok = type.set(p, j.get<std::int64_t>() != 0);
            else
                Mismatch(where, "a boolean", j);
            break;
        case Kind::String:
            if (!j.is_string()) Mismatch(where, "a string", j);
            ok = type.set(p, j.get<std::string>());
            break;
        case Kind::Char:
            // The size is counted in UTF-8 bytes, so a single accented letter, two bytes long, is
            // refused.
            if (!j.is_string() || j.get_ref<const std::string&>().size() != 1)
                Mismatch(where, "a one-character string", j);
            ok = type.set(p, static_cast<std::int64_t>(j.get_ref<const std::string&>()[0]));
            break;
        case Kind::Float:
        case Kind::Double:
        case Kind::Decimal:
            if (!j.is_number()) Mismatch(where, "a number", j);
            ok = type.set(p, j.get<double>());
            break;
        case Kind::Enum:
            // A string is looked up by name; anything else falls through and is read like a plain
            // integer.
            if (j.is_string()) {
                ok = type.set(p, EnumByName(type, j.get_ref<const std::string&>(), where));
                break;
            }
            [[fallthrough]];
        case Kind::Int8:
        case Kind::UInt8:
        case Kind::Int16:
        case Kind::UInt16:
        case Kind::Int32:
        case Kind::UInt32:
        case Kind::Int64:
        case Kind::UInt64:
            // Unsigned has to be asked first, since is_number_integer is true for unsigned values
            // as well. Read as signed, 18446744073709551615 would turn into -1.
            if (j.is_number_unsigned())
                ok = type.set(p, j.get<std::uint64_t>());
            else if (j.is_number_integer())
                ok = type.set(p, j.get<std::int64_t>());
            else if (j.is_number_float())
                ok = type.set(p, WholeNumber(j, type, where));
            else
                Mismatch(where, "an integer", j);
            break;
        case Kind::List: {
            if (!j.is_array()) Mismatch(where, "an array", j);
            const Reflect::TypeDesc& element = type.element();
            // Checked before the resize, so a list that cannot be read keeps its contents.
            if (!type.at) Fail(where, "lists of " + element.name + " cannot be read");
            // Emptied first so that each element starts fresh. Resized directly, old elements
            // would survive and show through wherever the document leaves out a field.
            type.resize(p, 0);
            type.resize(p, j.size());
            for (std::size_t i = 0; i < j.size(); ++i)
                ReadValue(element, type.at(p, i), j[i], where + "[" + std::to_string(i) + "]");
            break;
        }
        case Kind::Record:
            ReadRecord(type.record(), p, j, where);
            break;
        case Kind::Other:
            break;
    }
    // Reached with ok false when type.set refused a value whose JSON type was acceptable.
    if (!ok) Fail(where, j.dump() + " does not fit " + type.name);
}

double Shortest(float f) {
    // The float's shortest decimal form, so that 0.6f is written 0.6 and not 0.60000002384.
    char buf[32];
    // Without a precision, to_chars gives the fewest digits that read back as the same float;
    // parsing those as a double yields the number that dump prints equally short.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

ordered_json WriteValue(const Reflect::TypeDesc& type, const void* p);

ordered_json WriteRecord(const Reflect::RecordDesc& record, const void* object) {
    ordered_json j = ordered_json::object();
    for (const auto& field : record.fields) {
        if (field.Has(Reflect::NotJson)) continue;
        // ordered_json keeps insertion order, so the keys appear in the order of the record's
        // fields.
        j[field.name] = WriteValue(*field.type, field.cptr(object));
    }
    return j;
}

ordered_json WriteValue(const Reflect::TypeDesc& type, const void* p) {
    switch (type.kind) {
        case Kind::List: {
            ordered_json a = ordered_json::array();
            if (type.cat)
                for (std::size_t i = 0, n = type.size(p); i < n; ++i)
                    a.push_back(WriteValue(type.element(), type.cat(p, i)));
            return a;
        }
        case Kind::Record:
            return WriteRecord(type.record(), p);
        case Kind::Other:
            // ReadValue skips nulls, so reading this back leaves the field alone.
            return nullptr;
        case Kind::Float:
            return Shortest(*static_cast<const float*>(p));
        case Kind::Char:
            // Written as a one-character string, the form ReadValue demands for this kind.
            return std::string(1, *static_cast<const char*>(p));
        default:
            break;
    }
    Reflect::Value v = type.get(p);
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto* u = std::get_if<std::uint64_t>(&v)) return *u;
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return nullptr;
}

}  // namespace

// Builds "<where>: <field>: <reason>", leaving out empty parts. "the document: " stands in for the
// field only when there is no offset either. The base class is initialised first, so field and
// reason are still intact when the message is put together, before they are moved into the
// members.
JsonException::JsonException(std::string field, std::string reason, std::size_t offset,
                             std::string_view where)
    : std::runtime_error((where.empty() ? std::string() : std::string(where) + ": ") +
                         (!field.empty() ? field + ": "
                          : offset == 0  ? std::string("the document: ")
                                         : std::string()) +
                         reason),
      field_(std::move(field)),
      reason_(std::move(reason)),
      offset_(offset) {}

// Returns false, with the object untouched, for blank text or a document that is just null; bad
// JSON or an unsuitable value throws JsonException.
bool JsonObjectSerializer::ReadText(const Reflect::RecordDesc& record, void* object, const std::string& text,
                                    std::string_view where) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return false;
    ordered_json j;
    try {
        j = ordered_json::parse(text);
    } catch (const ordered_json::parse_error& e) {
        throw JsonException({}, std::string("not valid JSON (") + e.what() + ")", e.byte, where);
    } catch (const ordered_json::exception& e) {
        // Errors other than syntax, such as a number too large for a double, carry no byte
        // position, hence the 0.
        throw JsonException({}, std::string("not valid JSON (") + e.what() + ")", 0, where);
    }
    if (j.is_null()) return false;
    try {
        ReadRecord(record, object, j, "");
    } catch (const JsonException& e) {
        throw JsonException(e.field(), e.reason(), e.offset(), where);
    }
    return true;
}

bool JsonObjectSerializer::ReadResource(const Reflect::RecordDesc& record, void* object,
                                        std::string_view path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return false;
    return ReadText(record, object, *text, path);
}

bool JsonObjectSerializer::ReadFile(const Reflect::RecordDesc& record, void* object,
                                    const std::filesystem::path& path) {
    std::optional<std::string> text = engine::FileReader::Read(path, engine::FileLimit::Content).bytes;
    if (!text) return false;
    return ReadText(record, object, *text, path.string());
}

std::string JsonObjectSerializer::Write(const Reflect::RecordDesc& record, const void* object,
                                        bool isCompressed) {
    // An indent of -1 makes dump put everything on one line; 4 gives one member per line, indented
    // by four spaces.
    return WriteRecord(record, object).dump(isCompressed ? -1 : 4);
}

std::string JsonObjectSerializer::Save(const Reflect::RecordDesc& record, const void* object,
                                       const std::filesystem::path& path, bool isCompressed) {
    // The text is complete before the file is touched, so a failure while building it leaves the
    // old file alone. The returned string lacks the final newline that the file gets.
    std::string json = Write(record, object, isCompressed);
    std::string error;
    if (!engine::AtomicFile::Write(path, json + "\n", &error)) throw std::runtime_error(error);
    return json;
}
