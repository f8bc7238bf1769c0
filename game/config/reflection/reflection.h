#pragma once

// One description per record type, written once next to the record with MF_RECORD, read by the CSV reader,
// the table parser, the database layer and the JSON serializer. A description is an ordered list of fields:
// each has a name, a value type (itself described: number, text, enumeration, list or nested record) and
// markers. The readers work on these descriptions without templates, so their code lives in .cpp files.
//
//     struct Soldier { int Id = 0; std::string Name; float Hp = 0; };
//     MF_RECORD(Soldier, MF_FIELD(Id, PrimaryKey), MF_FIELD(Name), MF_FIELD(Hp));
//
//     enum class AttackPattern : std::int32_t { Ranged = 0, Melee = 1 };
//     MF_ENUM(AttackPattern, Ranged, Melee);
//
// Markers: PrimaryKey, AutoIncrement, NotColumn (no database column), NotJson (left out of JSON),
// CsvHandle::WriteValueAttribute("title") (the CSV column that feeds the field) and
// CsvHandle::NonWriteValueAttribute() (never fed from a CSV file).

#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

namespace Reflect {

enum class Kind : std::uint8_t {
    Bool,
    Char,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    Decimal,
    String,
    Enum,
    List,
    Record,
    Other,  // a type the readers know by its type_index only (vectors of the math library, maps)
};

// The widest decimal number the platform offers; the CSV "decimal" type.
using Decimal = long double;

// A scalar value in transit between a field and a reader (database cell, JSON value).
using Value = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string>;

enum FieldFlag : unsigned {
    NoFlags = 0,
    PrimaryKey = 1u << 0,
    AutoIncrement = 1u << 1,
    NotColumn = 1u << 2,
    NotJson = 1u << 3,
    NonWriteValue = 1u << 4,
};

struct EnumEntry {
    std::string_view name;
    std::int64_t value;
};

struct EnumDesc {
    std::string_view name;
    std::vector<EnumEntry> entries;

    // The entry's name for a value, or empty when no entry has it.
    std::string_view NameOf(std::int64_t value) const {
        for (const auto& e : entries)
            if (e.value == value) return e.name;
        return {};
    }
};

struct RecordDesc;

struct TypeDesc {
    Kind kind = Kind::Other;
    std::string name;  // "Int32", "Single", "String", "AttackPattern", "List<Int32>", "Soldier", ...
    std::type_index type = typeid(void);

    // Scalars and enumerations.
    Value (*get)(const void* value) = nullptr;
    // False when the value cannot be held (a text for a number, a number out of range).
    bool (*set)(void* value, const Value& v) = nullptr;
    // The exact C++ value as std::any (what the CSV converters produce), and the way back.
    std::any (*getAny)(const void* value) = nullptr;
    bool (*setAny)(void* value, const std::any& v) = nullptr;
    // Resets to the value-initialised state (0, false, empty text, empty list).
    void (*clear)(void* value) = nullptr;

    const EnumDesc* (*enumeration)() = nullptr;  // Enum
    // Enum: builds the std::any of the enumeration type from its number.
    std::any (*enumFromNumber)(std::int64_t number) = nullptr;

    const TypeDesc& (*element)() = nullptr;  // List
    std::size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, std::size_t n) = nullptr;
    void* (*at)(void* list, std::size_t i) = nullptr;
    const void* (*cat)(const void* list, std::size_t i) = nullptr;

    const RecordDesc& (*record)() = nullptr;  // Record

    bool IsScalar() const { return kind <= Kind::Enum; }
    bool IsInteger() const { return kind >= Kind::Int8 && kind <= Kind::UInt64; }
    bool IsFloating() const { return kind == Kind::Float || kind == Kind::Double || kind == Kind::Decimal; }
};

struct FieldDesc {
    std::string name;
    std::string csvName;  // the WriteValueAttribute title, empty when the field has none
    unsigned flags = NoFlags;
    const TypeDesc* type = nullptr;
    void* (*ptr)(void* record) = nullptr;
    const void* (*cptr)(const void* record) = nullptr;

    bool Has(FieldFlag f) const { return (flags & f) != 0; }
    bool IsColumn() const { return !Has(NotColumn); }
};

struct RecordDesc {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldDesc> fields;

    const FieldDesc* Find(std::string_view fieldName) const {
        for (const auto& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
    const FieldDesc* PrimaryKeyField() const {
        for (const auto& f : fields)
            if (f.Has(PrimaryKey) && f.IsColumn()) return &f;
        return nullptr;
    }
};

template <class T>
const TypeDesc& TypeOf();

// A type described with MF_RECORD (found by argument-dependent lookup in the record's namespace).
template <class T>
concept Described = requires {
    MfDescribe(static_cast<T*>(nullptr));
};
template <class T>
concept DescribedEnum = std::is_enum_v<T> && requires {
    MfDescribeEnum(static_cast<T*>(nullptr));
};

template <class T>
const RecordDesc& Describe() {
    static_assert(Described<T>, "the type has no MF_RECORD description");
    return MfDescribe(static_cast<T*>(nullptr));
}

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class T>
constexpr Kind KindOf() {
    if constexpr (std::is_same_v<T, bool>)
        return Kind::Bool;
    else if constexpr (std::is_same_v<T, char>)
        return Kind::Char;
    else if constexpr (std::is_same_v<T, signed char>)
        return Kind::Int8;
    else if constexpr (std::is_same_v<T, unsigned char>)
        return Kind::UInt8;
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return Kind::Int16;
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return Kind::UInt16;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return Kind::Int32;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return Kind::UInt32;
    else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, long long>)
        return Kind::Int64;
    else if constexpr (std::is_same_v<T, std::uint64_t> || std::is_same_v<T, unsigned long long>)
        return Kind::UInt64;
    else if constexpr (std::is_same_v<T, float>)
        return Kind::Float;
    else if constexpr (std::is_same_v<T, double>)
        return Kind::Double;
    else if constexpr (std::is_same_v<T, long double>)
        return Kind::Decimal;
    else if constexpr (std::is_same_v<T, std::string>)
        return Kind::String;
    else if constexpr (std::is_enum_v<T>)
        return Kind::Enum;
    else if constexpr (IsVector<T>::value)
        return Kind::List;
    else if constexpr (Described<T>)
        return Kind::Record;
    else
        return Kind::Other;
}

std::string KindName(Kind kind);
std::string OtherName(const std::type_info& type);

// Number conversions with range checks, shared by all scalar fields.
template <class T>
bool FromValue(const Value& v, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (const auto* s = std::get_if<std::string>(&v)) {
            out = *s;
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (const auto* b = std::get_if<bool>(&v))
            out = *b;
        else if (const auto* i = std::get_if<std::int64_t>(&v))
            out = *i != 0;
        else if (const auto* u = std::get_if<std::uint64_t>(&v))
            out = *u != 0;
        else
            return false;
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (const auto* d = std::get_if<double>(&v)) {
            // A finite double beyond the range of a float does not become one: the conversion is undefined.
            if constexpr (std::numeric_limits<T>::max() < std::numeric_limits<double>::max())
                if (std::isfinite(*d) && std::fabs(*d) > static_cast<double>(std::numeric_limits<T>::max()))
                    return false;
            out = static_cast<T>(*d);
        } else if (const auto* i = std::get_if<std::int64_t>(&v))
            out = static_cast<T>(*i);
        else if (const auto* u = std::get_if<std::uint64_t>(&v))
            out = static_cast<T>(*u);
        else
            return false;
        return true;
    } else {
        using U = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                              std::type_identity<T>>::type;
        auto fits = [](auto n) {
            if constexpr (std::is_signed_v<decltype(n)>) {
                if constexpr (std::is_signed_v<U>)
                    return n >= static_cast<std::int64_t>(std::numeric_limits<U>::min()) &&
                           n <= static_cast<std::int64_t>(std::numeric_limits<U>::max());
                else
                    return n >= 0 && static_cast<std::uint64_t>(n) <= std::numeric_limits<U>::max();
            } else {
                return n <= static_cast<std::uint64_t>(std::numeric_limits<U>::max());
            }
        };
        if (const auto* i = std::get_if<std::int64_t>(&v)) {
            if (!fits(*i)) return false;
            out = static_cast<T>(static_cast<U>(*i));
        } else if (const auto* u = std::get_if<std::uint64_t>(&v)) {
            if (!fits(*u)) return false;
            out = static_cast<T>(static_cast<U>(*u));
        } else if (const auto* b = std::get_if<bool>(&v)) {
            out = static_cast<T>(static_cast<U>(*b ? 1 : 0));
        } else {
            return false;
        }
        return true;
    }
}

template <class T>
Value ToValue(const T& v) {
    if constexpr (std::is_same_v<T, std::string>)
        return v;
    else if constexpr (std::is_same_v<T, bool>)
        return v;
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<double>(v);
    else if constexpr (std::is_enum_v<T>)
        return static_cast<std::int64_t>(v);
    else if constexpr (std::is_unsigned_v<T>)
        return static_cast<std::uint64_t>(v);
    else
        return static_cast<std::int64_t>(v);
}

template <class T>
TypeDesc MakeType() {
    TypeDesc d;
    d.kind = KindOf<T>();
    d.type = typeid(T);
    d.clear = [](void* p) { *static_cast<T*>(p) = T{}; };
    d.getAny = [](const void* p) { return std::any(*static_cast<const T*>(p)); };
    d.setAny = [](void* p, const std::any& a) {
        if (const T* v = std::any_cast<T>(&a)) {
            *static_cast<T*>(p) = *v;
            return true;
        }
        return false;
    };
    if constexpr (KindOf<T>() <= Kind::Enum) {
        d.get = [](const void* p) { return ToValue(*static_cast<const T*>(p)); };
        d.set = [](void* p, const Value& v) { return FromValue(v, *static_cast<T*>(p)); };
    }
    if constexpr (std::is_enum_v<T>) {
        d.enumFromNumber = [](std::int64_t n) {
            return std::any(static_cast<T>(static_cast<std::underlying_type_t<T>>(n)));
        };
        if constexpr (DescribedEnum<T>) {
            d.enumeration = [] { return &MfDescribeEnum(static_cast<T*>(nullptr)); };
            d.name = std::string(MfDescribeEnum(static_cast<T*>(nullptr)).name);
        } else {
            d.name = OtherName(typeid(T));
        }
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        d.element = []() -> const TypeDesc& { return TypeOf<E>(); };
        d.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
        d.resize = [](void* p, std::size_t n) { static_cast<T*>(p)->resize(n); };
        if constexpr (!std::is_same_v<E, bool>) {
            d.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
            d.cat = [](const void* p, std::size_t i) -> const void* {
                return &(*static_cast<const T*>(p))[i];
            };
        }
        d.name = "List<" + TypeOf<E>().name + ">";
    } else if constexpr (Described<T>) {
        d.record = []() -> const RecordDesc& { return Describe<T>(); };
        d.name = OtherName(typeid(T));
    } else if constexpr (KindOf<T>() == Kind::Other) {
        d.name = OtherName(typeid(T));
    } else {
        d.name = KindName(d.kind);
    }
    return d;
}

}  // namespace detail

template <class T>
const TypeDesc& TypeOf() {
    static const TypeDesc desc = detail::MakeType<T>();
    return desc;
}

// Markers of a field, collected by MakeField.
struct FieldMarkers {
    unsigned flags = NoFlags;
    std::string csvName;
};

}  // namespace Reflect

namespace CsvHandle {

// The CSV column title that feeds the field it marks. m_property is linked when the record type is
// reflected by the CSV reader.
struct WriteValueAttribute {
    explicit WriteValueAttribute(std::string name) : m_name(std::move(name)) {}
    std::string m_name;
    const Reflect::FieldDesc* m_property = nullptr;
};

// The field is never fed from a CSV file.
struct NonWriteValueAttribute {};

}  // namespace CsvHandle

namespace Reflect {

namespace detail {
inline void AddMarker(FieldMarkers& m, FieldFlag f) {
    m.flags |= f;
}
inline void AddMarker(FieldMarkers& m, const CsvHandle::WriteValueAttribute& w) {
    m.csvName = w.m_name;
}
inline void AddMarker(FieldMarkers& m, CsvHandle::NonWriteValueAttribute) {
    m.flags |= NonWriteValue;
}
}  // namespace detail

template <class Self, auto Member, class... Markers>
FieldDesc MakeField(std::string name, Markers&&... markers) {
    using V = std::remove_cvref_t<decltype(std::declval<Self&>().*Member)>;
    FieldMarkers m;
    (detail::AddMarker(m, std::forward<Markers>(markers)), ...);
    FieldDesc f;
    f.name = std::move(name);
    f.csvName = std::move(m.csvName);
    f.flags = m.flags;
    f.type = &TypeOf<V>();
    f.ptr = [](void* r) -> void* { return &(static_cast<Self*>(r)->*Member); };
    f.cptr = [](const void* r) -> const void* { return &(static_cast<const Self*>(r)->*Member); };
    return f;
}

template <class Self>
RecordDesc MakeRecord(std::string name, std::vector<FieldDesc> fields) {
    RecordDesc r;
    r.name = std::move(name);
    r.type = typeid(Self);
    r.fields = std::move(fields);
    return r;
}

}  // namespace Reflect

// MF_RECORD(Type, fields...): the record's name (its table's name) is the type's name.
// MF_RECORD_AS(Type, "Name", fields...): the same under another name.
#define MF_RECORD(Type, ...) MF_RECORD_AS(Type, #Type, __VA_ARGS__)
#define MF_RECORD_AS(Type, recordName, ...)                                                               \
    inline const ::Reflect::RecordDesc& MfDescribe(Type*) {                                               \
        using Self = Type;                                                                                \
        using namespace ::Reflect;                                                                        \
        using ::CsvHandle::NonWriteValueAttribute;                                                        \
        using ::CsvHandle::WriteValueAttribute;                                                           \
        static const ::Reflect::RecordDesc desc = ::Reflect::MakeRecord<Self>(recordName, {__VA_ARGS__}); \
        return desc;                                                                                      \
    }                                                                                                     \
    static_assert(true)

#define MF_FIELD(name, ...) ::Reflect::MakeField<Self, &Self::name>(#name __VA_OPT__(, ) __VA_ARGS__)

// MF_ENUM(Type, Name1, Name2, ...): the names of an enumeration's values, for reading them by name.
#define MF_REFLECT_PARENS ()
#define MF_REFLECT_EXPAND(...) MF_REFLECT_EXPAND3(MF_REFLECT_EXPAND3(MF_REFLECT_EXPAND3(__VA_ARGS__)))
#define MF_REFLECT_EXPAND3(...) MF_REFLECT_EXPAND2(MF_REFLECT_EXPAND2(MF_REFLECT_EXPAND2(__VA_ARGS__)))
#define MF_REFLECT_EXPAND2(...) MF_REFLECT_EXPAND1(MF_REFLECT_EXPAND1(MF_REFLECT_EXPAND1(__VA_ARGS__)))
#define MF_REFLECT_EXPAND1(...) __VA_ARGS__
#define MF_REFLECT_FOR_EACH(macro, arg, ...) \
    __VA_OPT__(MF_REFLECT_EXPAND(MF_REFLECT_FOR_EACH_HELPER(macro, arg, __VA_ARGS__)))
#define MF_REFLECT_FOR_EACH_HELPER(macro, arg, first, ...) \
    macro(arg, first) __VA_OPT__(MF_REFLECT_FOR_EACH_AGAIN MF_REFLECT_PARENS(macro, arg, __VA_ARGS__))
#define MF_REFLECT_FOR_EACH_AGAIN() MF_REFLECT_FOR_EACH_HELPER
#define MF_REFLECT_ENUM_ENTRY(Type, value) \
    ::Reflect::EnumEntry{#value, static_cast<std::int64_t>(Type::value)},

#define MF_ENUM(Type, ...)                                                           \
    inline const ::Reflect::EnumDesc& MfDescribeEnum(Type*) {                        \
        static const ::Reflect::EnumDesc desc{                                       \
            #Type, {MF_REFLECT_FOR_EACH(MF_REFLECT_ENUM_ENTRY, Type, __VA_ARGS__)}}; \
        return desc;                                                                 \
    }                                                                                \
    static_assert(true)
