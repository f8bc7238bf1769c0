/*
 * Supplies the type names that MakeType puts into the descriptions. Plain scalars are named by
 * their kind, while records, undescribed enumerations and other types get their C++ name. A list's
 * name is built from its element's, so a vector of 32-bit integers becomes "List<Int32>".
 */
#include "game/config/reflection/reflection.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Reflect::detail {

std::string KindName(Kind kind) {
    switch (kind) {
        case Kind::Bool:
            return "Boolean";
        case Kind::Char:
            return "Char";
        case Kind::Int8:
            return "SByte";
        case Kind::UInt8:
            return "Byte";
        case Kind::Int16:
            return "Int16";
        case Kind::UInt16:
            return "UInt16";
        case Kind::Int32:
            return "Int32";
        case Kind::UInt32:
            return "UInt32";
        case Kind::Int64:
            return "Int64";
        case Kind::UInt64:
            return "UInt64";
        case Kind::Float:
            return "Single";
        case Kind::Double:
            return "Double";
        case Kind::Decimal:
            return "Decimal";
        case Kind::String:
            return "String";
        case Kind::Enum:
            return "Enum";
        case Kind::List:
            return "List";
        case Kind::Record:
            return "Record";
        case Kind::Other:
            return "Other";
    }
    // Reached only for a number that is no Kind; the switch covers every enumerator.
    return "?";
}

std::string OtherName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates the text with malloc, so it has to be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    // When demangling fails, the raw type name is returned instead.
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace Reflect::detail
