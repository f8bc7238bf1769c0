/*
 * Turns the text of a CSV cell into a std::any holding the field's C++ type, and keeps the list of
 * converter factories. BaseTypeConvert::Parse picks a branch by the type's kind and leaves numbers
 * to the helpers above it, which accept the text only when it is used up to its last character.
 * Text that does not convert leaves as std::invalid_argument or std::out_of_range with the text
 * quoted, while an empty cell gives an empty any. The registry is one process-wide list, changed
 * by Register and Unregister and read through Entries.
 */
#include "game/config/csv/custom_convert.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace CsvHandle {
namespace {

// std::from_chars takes no leading plus, so one is dropped here: "+5" becomes "5". "+-5" is kept
// whole, since cutting its plus would let it pass as -5; a lone "+" also stays and fails to parse.
std::string_view WithoutPlus(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') return text.substr(1);
    return text;
}

[[noreturn]] void Fail(const std::string& text, const std::string& type) {
    throw std::invalid_argument("\"" + text + "\" is not a valid " + type);
}

template <class N>
N ParseInteger(const std::string& text, const std::string& type) {
    std::string_view digits = WithoutPlus(text);
    N value{};
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range)
        throw std::out_of_range("\"" + text + "\" is out of the range of " + type);
    // from_chars stops at the first character it cannot use and still reports success: for "12abc"
    // it gives 12 with `end` at the "a". Comparing `end` with the end of the text turns that down.
    if (ec != std::errc{} || end != digits.data() + digits.size()) Fail(text, type);
    return value;
}

// Parses at 64 bits, then compares with the limits of N before narrowing, so the cast cannot
// change the value. "300" for an unsigned char is read as 300, exceeds 255 and throws out_of_range
// instead of wrapping to 44.
template <class N>
N Ranged(const std::string& text, const std::string& type) {
    using Wide = std::conditional_t<std::is_signed_v<N>, long long, unsigned long long>;
    Wide wide = ParseInteger<Wide>(text, type);
    if (wide < static_cast<Wide>(std::numeric_limits<N>::min()) ||
        wide > static_cast<Wide>(std::numeric_limits<N>::max()))
        throw std::out_of_range("\"" + text + "\" is out of the range of " + type);
    return static_cast<N>(wide);
}

template <class F>
F ParseFloating(const std::string& text, const std::string& type) {
    std::string_view digits = WithoutPlus(text);
    F value{};
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Out of range is reported only when the whole text is a number: "1e999" for a double gets
    // this message, while "1e999x" falls through to Fail.
    if (ec == std::errc::result_out_of_range && end == digits.data() + digits.size())
        throw std::out_of_range("\"" + text + "\" is out of the range of " + type);
    if (ec != std::errc{} || end != digits.data() + digits.size()) Fail(text, type);
    return value;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal gets no end for `b`. The casts matter too:
    // std::tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Built on first use, so a converter registered during static initialisation in another source
// file still finds BaseTypeConvert at the front with id 1.
std::vector<CustomConvertRegistry::Entry>& Registry() {
    static std::vector<CustomConvertRegistry::Entry> entries = [] {
        std::vector<CustomConvertRegistry::Entry> list;
        list.push_back({1, [] { return std::make_unique<BaseTypeConvert>(); }, BaseTypeConvert::Attribute()});
        return list;
    }();
    return entries;
}

}  // namespace

CustomConvertAttribute BaseTypeConvert::Attribute() {
    // char, signed char and unsigned char are three distinct types in C++, so each needs its own
    // entry.
    return CustomConvertAttribute(
        true, {typeid(std::int32_t), typeid(std::uint32_t), typeid(std::int16_t), typeid(std::uint16_t),
               typeid(std::int64_t), typeid(std::uint64_t), typeid(float), typeid(double),
               typeid(Reflect::Decimal), typeid(std::string), typeid(char), typeid(unsigned char),
               typeid(signed char), typeid(bool), typeid(AnyEnum)});
}

std::any BaseTypeConvert::Parse(const Reflect::TypeDesc& type, const std::string& text) {
    using Reflect::Kind;
    // Comes before the switch, so it holds for strings too: an empty cell gives no value, not an
    // empty string.
    if (text.empty()) return {};
    switch (type.kind) {
        case Kind::String:
            return text;
        case Kind::Int32:
            return Ranged<std::int32_t>(text, type.name);
        case Kind::UInt32:
            return Ranged<std::uint32_t>(text, type.name);
        case Kind::Int16:
            return Ranged<std::int16_t>(text, type.name);
        case Kind::UInt16:
            return Ranged<std::uint16_t>(text, type.name);
        case Kind::Int64:
            // std::int64_t may be long, a type distinct from long long even at the same width, and
            // std::any_cast matches only the exact type. The any is therefore built from whichever
            // of the two the field declares; UInt64 does the same.
            if (type.type == typeid(long long)) return ParseInteger<long long>(text, type.name);
            return static_cast<std::int64_t>(ParseInteger<long long>(text, type.name));
        case Kind::UInt64:
            if (type.type == typeid(unsigned long long))
                return ParseInteger<unsigned long long>(text, type.name);
            return static_cast<std::uint64_t>(ParseInteger<unsigned long long>(text, type.name));
        case Kind::Int8:
            // The 8-bit kinds read a number, so "65" gives 65; Kind::Char below takes the single
            // character itself.
            return Ranged<signed char>(text, type.name);
        case Kind::UInt8:
            return Ranged<unsigned char>(text, type.name);
        case Kind::Float:
            return ParseFloating<float>(text, type.name);
        case Kind::Double:
            return ParseFloating<double>(text, type.name);
        case Kind::Decimal:
            return ParseFloating<long double>(text, type.name);
        case Kind::Char:
            if (text.size() != 1)
                throw std::invalid_argument("\"" + text + "\" is not exactly one character");
            return text[0];
        case Kind::Bool:
            if (EqualsIgnoreCase(text, "true")) return true;
            if (EqualsIgnoreCase(text, "false")) return false;
            // Fail is [[noreturn]], so control cannot run on into the Enum case.
            Fail(text, type.name);
        case Kind::Enum: {
            // Names are tried before numbers, and the first entry that matches wins. A number is
            // passed to enumFromNumber without being looked up among the entries.
            if (type.enumeration)
                for (const auto& e : type.enumeration()->entries)
                    if (EqualsIgnoreCase(e.name, text)) return type.enumFromNumber(e.value);
            long long number = 0;
            std::string_view digits = WithoutPlus(text);
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
            if (ec == std::errc{} && end == digits.data() + digits.size()) return type.enumFromNumber(number);
            throw std::invalid_argument("\"" + text + "\" names no value of " + type.name);
        }
        default:
            return {};
    }
}

int CustomConvertRegistry::Register(Factory factory, std::optional<CustomConvertAttribute> attribute) {
    static int lastId = 1;
    auto& entries = Registry();
    // The first call yields 2, as 1 belongs to BaseTypeConvert.
    int id = ++lastId;  // never reused, so that a changed registry is always seen as changed
    entries.push_back({id, std::move(factory), std::move(attribute)});
    return id;
}

void CustomConvertRegistry::Unregister(int id) {
    auto& entries = Registry();
    // An unknown id changes nothing, and id 1 is kept even when asked for.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [id](const Entry& e) { return e.id == id && id != 1; }),
                  entries.end());
}

// This is the live list, not a copy: Register or Unregister can invalidate references and
// iterators into it.
const std::vector<CustomConvertRegistry::Entry>& CustomConvertRegistry::Entries() {
    return Registry();
}

}  // namespace CsvHandle
