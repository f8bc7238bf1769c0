#pragma once

#include <any>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "game/config/reflection/reflection.h"

namespace CsvHandle {

// Turns one CSV cell into a value of a field's type.
class ICustomConvert {
public:
    virtual ~ICustomConvert() = default;
    // The value as std::any of the exact C++ type of `infoPropertyType`; an empty any means "no value" (the
    // field gets its empty value). Throws when the text cannot be converted.
    virtual std::any Parse(const Reflect::TypeDesc& infoPropertyType, const std::string& csvStr) = 0;
};

// Stands for "every enumeration" in a converter's list of types.
struct AnyEnum {};

// Which value types a converter serves, and how it treats a type that has a converter already: with
// CanReplace true it leaves the existing one in place, with CanReplace false it takes its place.
struct CustomConvertAttribute {
    CustomConvertAttribute(std::initializer_list<std::type_index> types) : CanReplace(false), Types(types) {}
    CustomConvertAttribute(bool canReplace, std::initializer_list<std::type_index> types)
        : CanReplace(canReplace), Types(types) {}
    bool CanReplace;
    std::vector<std::type_index> Types;
};

// The converter of every built-in type: the integer types of 8 to 64 bits (signed and unsigned), Single,
// Double, Decimal, String, Char, Boolean ("True"/"False" in any letter case) and every enumeration (a
// value's name in any letter case, or its number). Numbers use a dot as decimal separator.
class BaseTypeConvert : public ICustomConvert {
public:
    static CustomConvertAttribute Attribute();
    std::any Parse(const Reflect::TypeDesc& infoPropertyType, const std::string& csvStr) override;
};

// The program's converters. On a phone the reader would find them by scanning the loaded types; here each
// converter class registers itself with a factory and its attribute (none: it is skipped). BaseTypeConvert
// is registered first. Registration is code, not state: it outlives a restart in the same process.
class CustomConvertRegistry {
public:
    using Factory = std::function<std::unique_ptr<ICustomConvert>()>;
    // An id for Unregister.
    static int Register(Factory factory, std::optional<CustomConvertAttribute> attribute);
    static void Unregister(int id);

    struct Entry {
        int id;
        Factory factory;
        std::optional<CustomConvertAttribute> attribute;
    };
    static const std::vector<Entry>& Entries();
};

}  // namespace CsvHandle
