#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Trees in the cache index's tagged byte form, written out by hand so that the tests say exactly which bytes
// the reader meets.
namespace mf::test::IndexBytes {

inline std::string Int32(std::int32_t value) {
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    return out;
}

inline std::string Name(const std::string& name) {
    std::string out;
    std::uint64_t length = name.size();
    do {
        std::uint8_t group = length & 0x7F;
        length >>= 7;
        out += static_cast<char>(length ? group | 0x80 : group);
    } while (length);
    return out + name;
}

inline std::string Number(double value) {
    std::string out(1, '\x04');
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((bits >> (8 * i)) & 0xFF);
    return out;
}

// An object of members given as (name, node bytes), with the count they make or `count` when given.
inline std::string Object(const std::vector<std::pair<std::string, std::string>>& members,
                          std::optional<std::int32_t> count = std::nullopt) {
    std::string out = "\x02" + Int32(count.value_or(static_cast<std::int32_t>(members.size())));
    for (const auto& [name, node] : members)
        out += Name(name) + node;
    return out;
}

inline std::string Index(const std::vector<std::pair<std::string, double>>& entries) {
    std::vector<std::pair<std::string, std::string>> members;
    for (const auto& [key, expiry] : entries)
        members.emplace_back(key, Number(expiry));
    return Object({{"caches", Object(members)}});
}

}  // namespace mf::test::IndexBytes
